#pragma once

#include <QString>

#include "Kind.h"

// The notebook (Zápisník): notes under a subject.
namespace velinor::kinds::notebook {

inline const QString kTable = QStringLiteral("Zápisník");
inline const QString kSubject = QStringLiteral("Předmět");
inline const QString kNote = QStringLiteral("Poznámka");
inline const QString kKey = QStringLiteral("ID");

Kind declaration();

}  // namespace velinor::kinds::notebook
