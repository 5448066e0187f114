#pragma once

#include <QString>
#include <optional>

namespace velinor::settings {

// The operating mode: for revision technicians (the default) or for general
// use. A mode file whose first field is neither "1" nor "0" (a damaged file)
// gives Unknown: the orders windows then show neither mode's own look, and
// the mode switch leaves it alone.
enum class OperatingMode { Technicians, General, Unknown };

// The mode as the program holds it for the run.
struct ModeSetting {
    OperatingMode mode = OperatingMode::Technicians;
    // The first field of the mode file it came from.
    QString text = QStringLiteral("1");
    // The mode the main window's caption names. A number decides it (non-zero
    // for technicians, zero for general use, so "00" names general use while
    // the mode is Unknown); a text that is no number names none, and the
    // caption stays as it was.
    std::optional<OperatingMode> caption = OperatingMode::Technicians;
};

// The setting a first field of the mode file gives.
ModeSetting modeFromText(const QString& firstField);
// The setting of one of the two modes, as the switch makes it.
ModeSetting modeSetting(OperatingMode mode);
// What the mode file holds for one of the two modes: "1" or "0".
QString modeText(OperatingMode mode);

}  // namespace velinor::settings
