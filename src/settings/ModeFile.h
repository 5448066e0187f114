#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "OperatingMode.h"

namespace velinor::settings {

// The mode is kept between runs in rezim.dat in the data folder.

// The first field of the mode file's content: leading blanks and line breaks
// skipped; a field that begins with a double quote runs to the next one and is
// taken without the quotes; an unquoted one ends at a comma or the line's end.
// Nothing there (an empty file) gives no field.
std::optional<QString> firstField(const QByteArray& content);

// Reads the first field of <folder>/rezim.dat; no field when the file is
// missing, empty or unreadable. Anything but a plain file of at most 4 KiB
// (a pipe, a device, a huge file) is read as a damaged file: an empty field.
std::optional<QString> readModeFile(const QString& folder);

// The mode the program starts in: the mode file's, or for technicians when
// the file gives none.
ModeSetting readMode(const QString& folder);

// Writes the mode between double quotes followed by CR LF, replacing the whole
// file in one step (a crash leaves the old file or the new one, never half).
bool writeModeFile(const QString& folder, OperatingMode mode);

}  // namespace velinor::settings
