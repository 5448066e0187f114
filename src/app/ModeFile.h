#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace velinor::app {

// The mode is kept between runs in rezim.dat in the application folder.

// The first field of the mode file's content: leading blanks and line breaks
// skipped; a field that begins with a double quote runs to the next one and is
// taken without the quotes; an unquoted one ends at a comma or the line's end.
// Nothing there (an empty file) gives no field.
std::optional<QString> firstField(const QByteArray& content);

// Reads the first field of <folder>/rezim.dat; no field when the file is
// missing, empty or unreadable.
std::optional<QString> readModeFile(const QString& folder);

// Writes the mode between double quotes followed by CR LF, replacing the whole
// file in one step (a crash leaves the old file or the new one, never half).
bool writeModeFile(const QString& folder, const QString& mode);

// The main window's caption for a mode text; no caption when the text is not a number.
std::optional<QString> captionForMode(const QString& modeText);

}  // namespace velinor::app
