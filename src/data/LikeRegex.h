#pragma once

#include <QString>

namespace velinor::data {

// The dialect's Like pattern as a regular expression of PostgreSQL (an ARE,
// matched case-sensitively under the "C" collation), matching exactly what
// LikePattern matches: every character of the pattern stands for the
// characters that fold to it, so letter case is ignored as LikePattern folds
// it; a range [a-f] stands for every character that falls between its ends
// in Czech order, as the collator puts them; the whole value must match.
QString likeRegex(const QString& pattern);

}  // namespace velinor::data
