#pragma once

#include "ui/common/DetailPanel.h"

// A company shown field by field: the companies list's detail tab, and the
// orders list's tab of the current order's company, which names its caption
// labels otherwise.
enum class CompanyDetailIn { CompaniesList, OrdersList };
std::vector<velinor::ui::DetailItem> companyDetailItems(CompanyDetailIn where);
velinor::ui::DetailNote companyDetailNote(CompanyDetailIn where);
