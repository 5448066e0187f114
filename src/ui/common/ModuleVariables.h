#pragma once

#include <QString>

// Values that outlive a dialog, global for the run of the program.
namespace velinor {

// Dates of the orders and diary date searches at their last closing, in the
// short date form; "0" = none yet.
inline QString zakazkyDatumOd = QStringLiteral("0");
inline QString zakazkyDatumDo = QStringLiteral("0");
inline QString diarDatumOd = QStringLiteral("0");
inline QString diarDatumDo = QStringLiteral("0");

}  // namespace velinor
