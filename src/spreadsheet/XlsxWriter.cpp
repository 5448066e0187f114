#include <xlsxwriter.h>

#include <QDateTime>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "SheetText.h"
#include "Writers.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/OutOfSpace.h"

namespace velinor::spreadsheet::detail {

namespace {

// The longest text a cell holds.
constexpr qsizetype kMaxCellText = 32767;

// A sheet's name: at most 31 characters, none of those a workbook forbids.
QByteArray sheetName(const QString& title) {
    QString name = title.isEmpty() ? QStringLiteral("List1") : title.left(31);
    for (QChar& c : name)
        if (QStringLiteral("[]:*?/\\").contains(c)) c = u' ';
    return name.toUtf8();
}

struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

// The library's own words are English; a full disk is what the user can act on.
QString reasonOf(lxw_error error) {
    if (error == LXW_NO_ERROR) return {};
    if (data::isOutOfSpace(errno)) return QStringLiteral("disk je plný");
    return QStringLiteral("zápis souboru selhal (%1)").arg(QString::fromUtf8(lxw_strerror(error)));
}

[[noreturn]] void fail(const QString& message, lxw_error error = LXW_NO_ERROR) {
    throw data::DataError(message, reasonOf(error));
}

}  // namespace

WriteEnd writeXlsx(const QString& temporary, const SheetSource& sheet) {
    const QByteArray file = temporary.toLocal8Bit();
    // Rows go to disk as they are written, so memory stays flat at any length.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // The rows wait in a temporary file of the library's until the workbook is
    // packed; beside the target, they need the room the workbook will need,
    // not the room of a /tmp that may be a small memory disk.
    QByteArray folder = QFileInfo(temporary).absolutePath().toLocal8Bit();
    options.tmpdir = folder.data();
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(
        workbook_new_opt(file.constData(), &options));
    if (!workbook) fail(QStringLiteral("Sešit tabulky nelze založit."));

    const QByteArray title = sheet.title.toUtf8();
    lxw_doc_properties properties{};
    properties.title = const_cast<char*>(title.constData());
    QByteArray program = QByteArrayLiteral("Velinor");
    properties.comments = program.data();
    // The date of the file is the program's today, so that it follows the clock.
    properties.created =
        QDateTime(data::Clock::today(), QDateTime::currentDateTime().time()).toSecsSinceEpoch();
    workbook_set_properties(workbook.get(), &properties);

    lxw_worksheet* worksheet = workbook_add_worksheet(workbook.get(), sheetName(sheet.title));
    if (!worksheet) fail(QStringLiteral("List tabulky nelze založit."));
    lxw_format* header = workbook_add_format(workbook.get());
    format_set_bold(header);
    lxw_format* date = workbook_add_format(workbook.get());
    format_set_num_format(date, "d.m.yyyy");
    lxw_format* money = workbook_add_format(workbook.get());
    format_set_num_format(money, "#,##0.00\\ \"Kč\"");
    // A decimal as a number shown to its places ("0.00"), one format per places.
    std::map<int, lxw_format*> decimals;
    const auto decimalFormat = [&](int places) {
        lxw_format*& format = decimals[places];
        if (!format) {
            format = workbook_add_format(workbook.get());
            const std::string shown =
                places == 0 ? std::string("0") : "0." + std::string(size_t(places), '0');
            format_set_num_format(format, shown.c_str());
        }
        return format;
    };
    lxw_format* wrapped = workbook_add_format(workbook.get());
    format_set_text_wrap(wrapped);
    format_set_align(wrapped, LXW_ALIGN_VERTICAL_TOP);

    const int columns = int(sheet.columns.size());
    text::ColumnWidths widths(columns);
    const auto check = [](lxw_error error) {
        if (error != LXW_NO_ERROR) fail(QStringLiteral("Buňku tabulky nelze zapsat."), error);
    };
    for (int c = 0; c < columns; ++c) {
        check(worksheet_write_string(worksheet, 0, lxw_col_t(c),
                                     sheet.columns[size_t(c)].caption.toUtf8().constData(),
                                     header));
        widths.see(c, int(sheet.columns[size_t(c)].caption.size()));
    }
    worksheet_freeze_panes(worksheet, 1, 0);

    for (int row = 0; row < sheet.rowCount; ++row) {
        if (!goOn(sheet, row)) return WriteEnd::Stopped;
        const auto at = lxw_row_t(row + 1);
        for (int c = 0; c < columns; ++c) {
            const data::Value value = sheet.value(row, c);
            const auto col = lxw_col_t(c);
            widths.see(c, text::shownLength(value));
            if (value.isDate()) {
                const QDate d = value.date();
                // A workbook counts days from 1900; an older date stays a text.
                if (d.year() < 1900) {
                    check(worksheet_write_string(worksheet, at, col,
                                                 value.toText().toUtf8().constData(), nullptr));
                    continue;
                }
                lxw_datetime when{d.year(), d.month(), d.day(), 0, 0, 0.0};
                check(worksheet_write_datetime(worksheet, at, col, &when, date));
            } else if (value.isMoney()) {
                check(worksheet_write_number(worksheet, at, col,
                                             double(value.money().halere) / 100.0, money));
            } else if (value.isInteger()) {
                check(worksheet_write_number(worksheet, at, col, double(value.integer()), nullptr));
            } else if (value.isDecimal()) {
                const data::Decimal d = value.decimal();
                check(worksheet_write_number(worksheet, at, col,
                                             double(d.units) / std::pow(10.0, d.places),
                                             decimalFormat(d.places)));
            } else if (value.isText() && !value.text().isEmpty()) {
                if (value.text().size() > kMaxCellText)
                    fail(QStringLiteral("Záznam č. %1 má v poli „%2“ text delší než %3 znaků, "
                                        "který buňka tabulky neunese.\nUložte seznam jako CSV.")
                             .arg(row + 1)
                             .arg(sheet.columns[size_t(c)].caption)
                             .arg(kMaxCellText));
                const bool lines = value.text().contains(u'\n');
                check(worksheet_write_string(worksheet, at, col, value.text().toUtf8().constData(),
                                             lines ? wrapped : nullptr));
            }
        }
    }
    for (int c = 0; c < columns; ++c)
        worksheet_set_column(worksheet, lxw_col_t(c), lxw_col_t(c), widths.width(c), nullptr);

    // The library does not check its writes of that file: a disk that filled up
    // there would give a workbook cut short, saved as if whole. (The last row
    // goes there at closing; a disk full by then fails the closing's own writes
    // of the workbook beside it.)
    errno = 0;
    if (worksheet->file && (std::fflush(worksheet->file) != 0 || std::ferror(worksheet->file)))
        fail(QStringLiteral("Sešit tabulky nelze dokončit."), LXW_ERROR_CREATING_TMPFILE);
    errno = 0;
    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR) fail(QStringLiteral("Sešit tabulky nelze dokončit."), closed);
    return WriteEnd::Written;
}

}  // namespace velinor::spreadsheet::detail
