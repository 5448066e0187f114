/*
 * Supplies the search dialog with its caption and the two halves of a condition on the note's
 * subject.
 */
#include "NoteSearch.h"

namespace velinor::notebook {

namespace {
// With "rev" between them the halves read WHERE (([Zápisník]![Předmět] Like "*rev*")); the second
// closes the quote and both brackets.
const ui::SearchValues kNoteSearch{
    .dialog = QStringLiteral("frmHledejZápis"),
    .caption = QStringLiteral("Hledej  (podle předmětu)"),
    .txtdot1 = QStringLiteral(" WHERE (([Zápisník]![Předmět] Like \"*"),
    .txtdot2 = QStringLiteral("*\"))"),
};
}  // namespace

NoteSearch::NoteSearch(ui::ListWindow& notebook) : SearchDialog(kNoteSearch, &notebook) {}

}  // namespace velinor::notebook
