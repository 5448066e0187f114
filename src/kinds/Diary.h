#pragma once

#include <QString>

#include "Kind.h"

// The diary (Diář): what is to be done on a day, and whether it is.
namespace velinor::kinds::diary {

inline const QString kTable = QStringLiteral("Diář");
inline const QString kDone = QStringLiteral("Vyřízeno");
inline const QString kDate = QStringLiteral("Datum");
inline const QString kTime = QStringLiteral("Čas");
inline const QString kSubject = QStringLiteral("Předmět");
inline const QString kNote = QStringLiteral("Poznámka");
inline const QString kKey = QStringLiteral("ID");

Kind declaration();

}  // namespace velinor::kinds::diary
