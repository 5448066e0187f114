/*
 * Sets up the search by subject and ties it to the notebook form, which loadForm supplies when the
 * dialog is constructed.
 */
#include "frmHledejZápis.h"

#include "frmZápisník.h"
#include "ui/common/Forms.h"

using namespace velinor;

namespace {
// Searching for "rev" is meant to give Like "*rev*": the asterisks on both sides match the string
// anywhere in the subject.
const ui::SearchValues kNoteSearch{
    .dialog = QStringLiteral("frmHledejZápis"),
    .caption = QStringLiteral("Hledej  (podle předmětu)"),
    .txtdot1 = QStringLiteral(" WHERE (([Zápisník]![Předmět] Like \"*"),
    .txtdot2 = QStringLiteral("*\"))"),
};
}  // namespace

frmHledejZápis::frmHledejZápis() : SearchDialog(kNoteSearch, &ui::loadForm<frmZápisník>()) {}
