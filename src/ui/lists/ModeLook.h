#pragma once

#include <QString>
#include <algorithm>
#include <vector>

namespace velinor::ui {

// A field an operating mode calls by another name, in each place that names it.
struct RenamedField {
    QString field;
    QString column = {};   // the grid's header
    QString caption = {};  // a detail line's and an edit box's caption ("Zakázka :")
    QString printed = {};  // a printout's caption ("Zakázka:   ")
};

// How a list looks in one operating mode, written as one table per list:
// the fields it calls otherwise, the fields it leaves out (grid column,
// detail line, edit box, printout line), those it only leaves out of print,
// and the menu commands it does not offer. The look of the mode a list was
// made for is empty.
struct ModeLook {
    std::vector<RenamedField> renamed = {};
    std::vector<QString> hiddenFields = {};
    std::vector<QString> offCommands = {};
    std::vector<QString> unprintedFields = {};

    bool hides(const QString& field) const { return holds(hiddenFields, field); }
    bool prints(const QString& field) const {
        return !hides(field) && !holds(unprintedFields, field);
    }
    const RenamedField* renaming(const QString& field) const {
        const auto it = std::find_if(renamed.begin(), renamed.end(),
                                     [&](const RenamedField& r) { return r.field == field; });
        return it == renamed.end() ? nullptr : &*it;
    }

  private:
    static bool holds(const std::vector<QString>& fields, const QString& field) {
        return std::find(fields.begin(), fields.end(), field) != fields.end();
    }
};

}  // namespace velinor::ui
