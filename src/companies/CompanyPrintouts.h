#pragma once

class frmPodniky;

// The card of the current company and the list of the companies shown.
void printCompanyCard(frmPodniky& list);
void printCompanyList(frmPodniky& list);
