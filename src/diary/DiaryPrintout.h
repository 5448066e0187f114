#pragma once

class frmDiář;

// The entries shown, one line each: done state, date, time and subject.
void printDiary(frmDiář& list);
