#include "OrderLook.h"

#include "kinds/Orders.h"

namespace velinor::orders {

namespace order = kinds::orders;

const ui::ModeLook& orderLook(settings::OperatingMode mode) {
    static const ui::ModeLook technicians;
    static const ui::ModeLook general{
        .renamed = {{.field = order::kSubject,
                     .column = QStringLiteral("Zakázka"),
                     .caption = QStringLiteral("Zakázka :"),
                     .printed = QStringLiteral("Zakázka:   ")}},
        .hiddenFields = {order::kPrevious, order::kNextRevision},
        // The selection sorts by the next revision, which this mode does not show.
        .offCommands = {QStringLiteral("mnublížící")},
    };
    // A damaged mode file: the designed look on screen, and on paper neither
    // mode's subject line nor the revision dates.
    static const ui::ModeLook unknown{
        .unprintedFields = {order::kSubject, order::kPrevious, order::kNextRevision}};
    switch (mode) {
        case settings::OperatingMode::Technicians:
            break;
        case settings::OperatingMode::General:
            return general;
        case settings::OperatingMode::Unknown:
            return unknown;
    }
    return technicians;
}

}  // namespace velinor::orders
