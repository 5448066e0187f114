#pragma once

#include <QString>

namespace velinor::tools {

// Tab-separated records carry texts with tabs and line breaks (notes) as
// backslash escapes: \t, \n, \r and \\.
QString escapeTabField(const QString& text);
QString unescapeTabField(const QString& text);

}  // namespace velinor::tools
