#pragma once

#include <QString>

#include "data/Value.h"

// What the writers of both formats share: how values read as text and how
// wide their columns are.
namespace velinor::spreadsheet::text {

// A price with two decimals and a decimal comma, without group separators,
// so that a spreadsheet reads it as a number: "-1234,50".
QString moneyForSheet(data::Money money);

// The characters a value takes when shown: its longest line for a text.
int shownLength(const data::Value& value);

// Column widths, in characters, that fit the caption and the widest value
// seen, within limits that keep a long note from taking the whole screen.
class ColumnWidths {
  public:
    explicit ColumnWidths(int columns) : widths_(size_t(columns), 0) {}
    void see(int column, int length) {
        if (length > widths_[size_t(column)]) widths_[size_t(column)] = length;
    }
    double width(int column) const;

  private:
    std::vector<int> widths_;
};

}  // namespace velinor::spreadsheet::text
