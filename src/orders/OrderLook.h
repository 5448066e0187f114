#pragma once

#include "settings/OperatingMode.h"
#include "ui/lists/ModeLook.h"

namespace velinor::orders {

// How the orders look in an operating mode: for general use an order is a
// job ("Zakázka") without revisions, so the dates of the previous and the
// next revision and the revisions coming due are left out everywhere (list,
// detail, dialog, searches, printouts). For technicians nothing changes.
const ui::ModeLook& orderLook(settings::OperatingMode mode);

}  // namespace velinor::orders
