/*
 * Translates between the mode file's first field and the mode held for the run. modeSetting() goes
 * through the stored text, so a switched mode equals one read back from the file.
 */
#include "OperatingMode.h"

namespace velinor::settings {

ModeSetting modeFromText(const QString& firstField) {
    ModeSetting setting;
    setting.text = firstField;
    setting.mode = firstField == QStringLiteral("1")   ? OperatingMode::Technicians
                   : firstField == QStringLiteral("0") ? OperatingMode::General
                                                       : OperatingMode::Unknown;
    // Read more loosely than the mode: " 1,5 " becomes 1.5, so the caption names technicians while
    // the mode is Unknown.
    bool number = false;
    const double value = QString(firstField).trimmed().replace(u',', u'.').toDouble(&number);
    setting.caption =
        number ? std::optional(value != 0 ? OperatingMode::Technicians : OperatingMode::General)
               : std::nullopt;
    return setting;
}

ModeSetting modeSetting(OperatingMode mode) {
    return modeFromText(modeText(mode));
}

// Unknown also gives "1".
QString modeText(OperatingMode mode) {
    return mode == OperatingMode::General ? QStringLiteral("0") : QStringLiteral("1");
}

}  // namespace velinor::settings
