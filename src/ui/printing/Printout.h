#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "ui/lists/ListWalk.h"

class QWidget;

namespace velinor::ui {

class ListWindow;
class Printer;

inline const QString kPrintFont = QStringLiteral("Arial Narrow CE");

// One line of a printout's layout table: a fixed text, or a label followed by
// a field of the current record; its size, x and y (on a card the page's y,
// in a list the offset from the record's base line).
struct PrintItem {
    QString text;
    QString field = {};   // empty: the text alone
    QString joiner = {};  // between the field and a second one ("  ")
    QString field2 = {};  // a second field after the first, or none
    int size;
    int x;
    int y;
    bool setsFontName = false;  // the layout sets the font name again here
};

// Prints the items of a record, their y relative to `baseLine`. A field
// without a value prints its label alone.
void printItems(Printer& printer, const RecordView& record, const std::vector<PrintItem>& layout,
                int baseLine = 0);
// The same with the fields' values taken from elsewhere (a record fetched by name).
void printItems(Printer& printer, const std::function<data::Value(const QString&)>& value,
                const std::vector<PrintItem>& layout, int baseLine = 0);

using PrintRecord = std::function<void(Printer&, const RecordView& record, int baseLine)>;

// A card of the current record at base line 1000. `printRecord` prints its
// items (most printouts: printItems with their layout table). False when the
// list held nothing to print.
bool printCard(ListWindow& list, const PrintRecord& printRecord);

struct ListPrintoutValues {
    int recordsPerPage;
    int baseLineStep;  // twips
};

// Every record the list shows, in list order, several to a page. The list's
// current record does not move.
void printList(ListWindow& list, const ListPrintoutValues& values, const PrintRecord& printRecord);

// A printout of one page from `window` (a chart) that `fillPage` fills after
// the font is set; the printer is chosen and failures told as for the lists.
void printPage(QWidget& window, const QString& document,
               const std::function<void(Printer&)>& fillPage);

}  // namespace velinor::ui
