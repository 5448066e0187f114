/*
 * Shows the deleted records of one list's table and puts the chosen ones back through the record
 * bin. fill() reads the bin into shown_ and draws one grid row for each element, in the same
 * order; restoreChosen() turns the selected rows back into bin entries by that position. After
 * each attempt, successful or refused, fill() runs again, so the grid follows the bin.
 */
#include "DeletedRecordsDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

#include "data/Bin.h"
#include "data/DataError.h"
#include "data/Recordset.h"
#include "data/TranslatedQuery.h"
#include "kinds/Companies.h"
#include "ui/controls/RowTable.h"
#include "ui/services/Busy.h"
#include "ui/services/ErrorBox.h"
#include "ui/services/MessageBox.h"

namespace velinor::ui {

namespace {
// Upper limit of rows read into the grid at once; a fuller bin is announced in the note above it.
constexpr int kShownAtMost = 10000;
const QString kTitle = QStringLiteral("Obnovit smazané");

QString oneLine(QString text) {
    // A grid cell has one line, so breaks become spaces; a carriage return with a line feed gives
    // two.
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    // The result has at most 80 characters: a text of 80 stays whole, one of 81 becomes its first
    // 79 and the ellipsis.
    return text.size() > 80 ? text.left(79) + u'…' : text;
}
}  // namespace

DeletedRecordsDialog::DeletedRecordsDialog(ListWindow& list)
    : QDialog(&list),
      list_(list),
      table_(list.recordset().query().table->name),
      bin_(list.database()) {
    setObjectName(QStringLiteral("frmKoš"));
    setWindowTitle(kTitle + QStringLiteral(" – ") + list.windowTitle());
    auto* layout = new QVBoxLayout(this);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("lblKoš"));
    note_->setWordWrap(true);
    layout->addWidget(note_);
    grid_ = newRowTable(this, QStringLiteral("gridKoš"), QAbstractItemView::ExtendedSelection);
    grid_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid_, 1);
    auto* buttons = new QDialogButtonBox(this);
    restore_ = buttons->addButton(QStringLiteral("&Obnovit"), QDialogButtonBox::AcceptRole);
    restore_->setObjectName(QStringLiteral("cmdobnovit"));
    restore_->setDefault(true);
    QPushButton* close =
        buttons->addButton(QStringLiteral("&Zavřít"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("cmdzavřít"));
    layout->addWidget(buttons);
    connect(restore_, &QPushButton::clicked, this, [this] { restoreChosen(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 420);
    // Called last, because it writes to the note, the grid and the restore button made above.
    fill();
}

void DeletedRecordsDialog::fill() {
    shown_ = bin_.deleted(table_, kShownAtMost);
    // Fewer rows than the limit means the whole bin was read, so its size is the total and no
    // counting query is needed. With exactly 10000 rows there may be more, and the bin is asked: a
    // count of 12000 adds the sentence "10000 z 12000", a count of 10000 adds nothing.
    const qint64 all =
        shown_.size() < size_t(kShownAtMost) ? qint64(shown_.size()) : bin_.count(table_);
    if (shown_.empty())
        note_->setText(QStringLiteral("V koši tohoto seznamu nic není. Smazané záznamy v něm "
                                      "zůstávají %1 dní.")
                           .arg(data::kBinDays));
    else
        note_->setText(
            QStringLiteral("Smazané záznamy zůstávají v koši %1 dní, nejnovější nahoře. "
                           "Vyberte, které se mají vrátit do seznamu (Ctrl nebo Shift přidá "
                           "další), a stiskněte Obnovit.%2")
                .arg(data::kBinDays)
                .arg(all > qint64(shown_.size())
                         ? QStringLiteral(" Zobrazeno nejnovějších %1 z %2.")
                               .arg(shown_.size())
                               .arg(all)
                         : QString()));
    std::vector<GridColumn> columns;
    // Columns without a caption are left out of the headers and the cells alike; both loops use
    // this filtered list, which keeps them aligned after the two leading columns.
    for (const GridColumn& c : list_.values().columns)
        if (!c.caption.isEmpty()) columns.push_back(c);
    QStringList headers{QStringLiteral("Smazáno"), QStringLiteral("Smazal")};
    for (const GridColumn& c : columns) headers << c.caption;
    // Removes the old items and headers with the selection, since fill() also runs on a grid
    // already filled.
    grid_->clear();
    grid_->setColumnCount(int(headers.size()));
    grid_->setHorizontalHeaderLabels(headers);
    grid_->setRowCount(int(shown_.size()));
    for (int row = 0; row < int(shown_.size()); ++row) {
        const records::DeletedRecord& r = shown_[size_t(row)];
        QStringList cells{data::regional::formatDate(r.deletedAt.date()) + u' ' +
                              r.deletedAt.time().toString(QStringLiteral("H:mm")),
                          r.deletedBy};
        for (const GridColumn& c : columns) cells << oneLine(r.field(c.field).toText());
        // The table takes ownership of each item and deletes it on the next clear().
        for (int column = 0; column < int(cells.size()); ++column)
            grid_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    grid_->resizeColumnsToContents();
    // Enter right after opening therefore restores the newest record, the restore button being the
    // default one.
    if (!shown_.empty()) grid_->selectRow(0);
    restore_->setEnabled(!shown_.empty());
    grid_->setFocus();
}

bool DeletedRecordsDialog::restoreChosen() {
    // The set puts the rows in grid order and holds each once, whatever order the user clicked
    // them in.
    std::set<int> rows;
    for (const QModelIndex& index : grid_->selectionModel()->selectedRows())
        rows.insert(index.row());
    if (rows.empty()) return false;
    std::vector<qint64> entries;
    // Works only while grid row n is shown_[n]; sorting the grid by itself would restore other
    // records than those selected.
    for (int row : rows) entries.push_back(shown_[size_t(row)].entry);
    records::RecordBin::Restored restored;
    hourglass(this);
    try {
        // The chosen entries go to the bin in a single call, not one by one, so one refusal
        // concerns the whole choice.
        restored = bin_.restore(entries);
    } catch (const data::DataError& error) {
        defaultPointer(this);
        // A refusal is an expected answer and is only shown to the user; other data errors are
        // logged as well.
        if (error.problem() != data::DataError::Problem::Refused)
            logError(this, QStringLiteral("restore deleted records"), error);
        messageBox(this, error.message(), kTitle, BoxIcon::Warning);
        // The bin may differ from what the grid showed when the restore failed, so it is read
        // again; the user's selection is lost with it.
        fill();
        return false;
    }
    defaultPointer(this);
    QString text = QStringLiteral("Obnoveno záznamů: %1.").arg(restored.records);
    QStringList companies, others;
    // Records that came back without being chosen are sorted by table: companies get a sentence of
    // their own, the rest share another, and an empty group adds none.
    for (const auto& [table, name] : restored.broughtAlong)
        (table == kinds::companies::kTable ? companies : others) << name;
    if (!companies.isEmpty())
        text += QStringLiteral("\nSe zakázkami se z koše vrátily i jejich podniky: %1.")
                    .arg(companies.join(QStringLiteral(", ")));
    if (!others.isEmpty())
        text += QStringLiteral("\nZ koše se vrátily i záznamy, které obnovené uvádějí: %1.")
                    .arg(others.join(QStringLiteral(", ")));
    messageBox(this, text, kTitle, BoxIcon::Information);
    fill();
    return true;
}

MenuEntry restoreDeletedEntry(ListWindow& list, const QString& menu, const QString& menuName) {
    return {.menu = menu,
            .menuName = menuName,
            .item = QStringLiteral("Obnovit smazané…"),
            .itemName = QStringLiteral("mnuobnovsmazané"),
            .handler = [&list] {
                // Building the dialog already reads the bin, so a failure there is reported under
                // this action and no dialog opens.
                guarded(&list, QStringLiteral("open the bin"), [&list] {
                    DeletedRecordsDialog dialog(list);
                    execModal(dialog);
                });
            }};
}

}  // namespace velinor::ui
