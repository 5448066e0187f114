#pragma once

class frmZakázky;

// The card of the current order and the list of the orders shown, each with
// its company's details, in the look of the operating mode.
void printOrderCard(frmZakázky& list);
void printOrderList(frmZakázky& list);
