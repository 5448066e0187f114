#pragma once

#include <QSize>
#include <QString>
#include <optional>
#include <vector>

namespace velinor::ui {

// A list window as the user left it: its size, whether it was maximised,
// and its columns' widths.
struct ListLayout {
    QSize size;
    bool maximised = false;
    std::vector<int> widths;
};

// Lists are remembered in a file of the user's own configuration, not in the
// data folder, which a whole office may share. Until the program names that
// file (the tests do not) nothing is remembered; an empty name stops it.
void keepListLayoutsIn(const QString& file);
std::optional<ListLayout> rememberedLayout(const QString& list);
void rememberLayout(const QString& list, const ListLayout& layout);

}  // namespace velinor::ui
