#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace velinor::data {
class Recordset;
}

namespace velinor::ui {

class ListWindow;
class Printer;

inline const QString kPrintFont = QStringLiteral("Arial Narrow CE");

// One line of a printout's layout table: a fixed text, or a label followed by
// a field of the current record; its size, x and y (on a card the page's y,
// in a list the offset from the record's base line).
struct PrintItem {
    QString text;
    QString field;  // empty: the text alone
    int size;
    int x;
    int y;
    bool setsFontName = false;  // the layout sets the font name again here
};

// Prints the items of the current record, their y relative to `baseLine`.
void printItems(Printer& printer, data::Recordset& recordset, const std::vector<PrintItem>& layout,
                int baseLine = 0);

// A card of the current record. `printRecord` prints its items (most
// printouts: printItems with their layout table).
void printCard(ListWindow& list, const std::function<void(Printer&)>& printRecord);

struct ListPrintoutValues {
    int recordsPerPage;
    int baseLineStep;  // twips
};

// Every record the list shows, in list order, several to a page.
void printList(ListWindow& list, const ListPrintoutValues& values,
               const std::function<void(Printer&, int baseLine)>& printRecord);

}  // namespace velinor::ui
