#pragma once

#include <QString>

// Values that outlive a dialog, global for the run of the program.
namespace velinor {

// The current base text of each list: what it shows, without a sort clause.
inline QString sqlPodniky, sqlSeznam, sqlAdresar, sqlDiar, sqlZapisnik;

// Add-or-edit flags of the edit dialogs: 1 add, 0 edit.
inline qint16 zakazkaNova = 0, adresaNova = 0, diarNovy = 0, zapisNovy = 0;

// Dates of the orders and diary date searches at their last closing, in the
// short date form; "0" = none yet.
inline QString zakazkyDatumOd = QStringLiteral("0");
inline QString zakazkyDatumDo = QStringLiteral("0");
inline QString diarDatumOd = QStringLiteral("0");
inline QString diarDatumDo = QStringLiteral("0");

// Result of the date searches' check step: 1 = the range may be used.
inline qint16 filtrPouzit = 0;

// The order dialog's company box text when the company picker opened.
inline QString puvodniPodnik;

}  // namespace velinor
