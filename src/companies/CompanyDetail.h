#pragma once

#include "ui/controls/DetailPanel.h"

namespace velinor::companies {

// A company shown field by field: the companies list's detail tab, and the
// orders list's tab of the current order's company, which names its caption
// labels otherwise.
enum class CompanyDetailIn { CompaniesList, OrdersList };
std::vector<ui::DetailItem> companyDetailItems(CompanyDetailIn where);
ui::DetailNote companyDetailNote(CompanyDetailIn where);

}  // namespace velinor::companies
