/*
 * Answers the lookups on a declared kind by walking its fields in order, so the first match wins.
 */
#include "Kind.h"

#include <stdexcept>

namespace velinor::kinds {

// Příští_revize without a caption is shown as "Příští revize"; the replacement works on a copy and
// leaves the column's name intact.
QString Field::shownCaption() const {
    if (!caption.isEmpty()) return caption;
    QString shown = name;
    return shown.replace(u'_', u' ');
}

// Null when no field matches. The pointer leads into this kind's own vector, so it must not
// outlive the kind or a change to its fields.
const Field* Kind::field(const QString& wanted) const {
    for (const Field& f : fields)
        if (f.name.compare(wanted, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

// A kind without a key is a mistake in its declaration, hence an exception and no null to test
// for.
const Field& Kind::key() const {
    for (const Field& f : fields)
        if (f.type == FieldType::Key) return f;
    throw std::logic_error("a kind of record without a key");
}

}  // namespace velinor::kinds
