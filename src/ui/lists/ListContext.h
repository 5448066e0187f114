#pragma once

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

#include "records/Records.h"
#include "settings/OperatingMode.h"

namespace velinor::ui {

// The dates a date search showed when it last closed; none before its first use.
struct RememberedDates {
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// What a list keeps beyond its window's life, for the rest of the run.
struct ListMemory {
    RememberedDates searchDates;
    // The days ahead the orders' coming revisions were last asked for.
    int dueDays = 30;
};

// What whoever builds a list window hands it: the records of the run, the
// operating mode, and the list's memory for the run (a fresh one unless the
// builder keeps one).
struct ListContext {
    std::shared_ptr<records::Records> records;
    settings::OperatingMode mode = settings::OperatingMode::Technicians;
    std::shared_ptr<ListMemory> memory = std::make_shared<ListMemory>();
};

}  // namespace velinor::ui
