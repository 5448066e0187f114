/*
 * Searches the diary by subject: it supplies the two halves of a WHERE clause, and SearchDialog
 * does the rest on the diary window.
 */
#include "frmHledejDi1.h"

#include "frmDiář.h"
#include "ui/common/Forms.h"

using namespace velinor;

namespace {
// The halves fit around the searched text: "abc" between them gives Like "*abc*", a match anywhere
// in the subject.
const ui::SearchValues kSubjectSearch{
    .dialog = QStringLiteral("frmHledejDi1"),
    .caption = QStringLiteral("Hledej     ( podle PŘEDMĚTU )"),
    .icon = QStringLiteral("diary"),
    .txtdot1 = QStringLiteral(" WHERE (([Diář]![Předmět] Like \"*"),
    .txtdot2 = QStringLiteral("*\"))"),
};
}  // namespace

frmHledejDi1::frmHledejDi1() : SearchDialog(kSubjectSearch, &ui::loadForm<frmDiář>()) {}
