#pragma once

#include "ui/controls/DetailPanel.h"
#include "ui/printing/Printout.h"

namespace velinor::companies {

// A company's block, written once: its fields as the detail tabs show them
// (the companies list's, and the orders list's tab of the current order's
// company, which names its caption labels otherwise) and as the company's
// and the order's printouts print them.
enum class CompanyDetailIn { CompaniesList, OrdersList };
std::vector<ui::DetailItem> companyDetailItems(CompanyDetailIn where);
ui::DetailNote companyDetailNote(CompanyDetailIn where);

// The block printed from `top` down (twips), the name in `nameSize` points
// and the lines under it `belowName` lower than in the companies list (a
// company's card 100, an order's −100).
std::vector<ui::PrintItem> companyPrintBlock(int top, int nameSize, int belowName = 0);

}  // namespace velinor::companies
