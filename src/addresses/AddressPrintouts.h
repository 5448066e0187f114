#pragma once

class frmAdresář;

// The card of the current contact and the list of the contacts shown.
void printContactCard(frmAdresář& list);
void printContactList(frmAdresář& list);
