#include "Sheet.h"

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <thread>

#include "RowPipe.h"
#include "SheetText.h"
#include "Writers.h"
#include "data/DataError.h"
#include "data/OutOfSpace.h"

namespace velinor::spreadsheet {

namespace {

QString failedMessage(const QString& path) {
    return QStringLiteral("Tabulku se nepodařilo uložit do souboru %1.")
        .arg(QDir::toNativeSeparators(path));
}

// What the user can do about a file that could not be made or replaced.
QString reasonOfErrno(int error, const QString& folder) {
    if (data::isOutOfSpace(error)) return QStringLiteral("disk je plný");
    switch (error) {
        case EACCES:
        case EPERM:
            return QStringLiteral("do složky %1 nelze zapisovat").arg(folder);
        case EROFS:
            return QStringLiteral("složka %1 je jen pro čtení").arg(folder);
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("složka %1 neexistuje").arg(folder);
        case EISDIR:
            return QStringLiteral("pod tímto jménem je složka");
        default:
            return QString::fromLocal8Bit(std::strerror(error));
    }
}

// A workbook's rows are read here, where the records live, and written on a
// thread of its own: the reading and the workbook's formatting overlap. CSV's
// formatting costs less than handing the rows over would.
WriteEnd writeBesideReading(const QString& temporary, SheetFormat format,
                            const SheetSource& sheet) {
    if (format == SheetFormat::Csv) return detail::writeCsv(temporary, sheet);
    detail::RowPipe pipe(sheet);
    WriteEnd end = WriteEnd::Written;
    std::exception_ptr failure;
    std::thread writer([&] {
        try {
            end = detail::writeXlsx(temporary, pipe.written());
        } catch (const detail::PipeStopped&) {
            end = WriteEnd::Stopped;
        } catch (...) {
            failure = std::current_exception();
        }
        // A writer that gave up stops the reading.
        pipe.stop();
    });
    bool read = false;
    try {
        read = pipe.readAll();
    } catch (...) {
        pipe.stop();
        writer.join();
        throw;
    }
    writer.join();
    if (failure) std::rethrow_exception(failure);
    return read ? end : WriteEnd::Stopped;
}

}  // namespace

SheetFormat formatOfFile(const QString& path) {
    return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? SheetFormat::Csv
                                                                      : SheetFormat::Xlsx;
}

QString tooManyRowsMessage(int rowCount) {
    if (qint64(rowCount) + 1 <= kMaxSheetRows) return {};
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    return QStringLiteral(
               "Seznam má %1 záznamů, list tabulky jich pojme nejvýše %2 (pod řádkem záhlaví).\n"
               "Zužte výběr, například hledáním podle datumů, a uložte jej po částech.")
        .arg(czech.toString(rowCount), czech.toString(kMaxSheetRows - 1));
}

WriteEnd writeSheet(const QString& path, SheetFormat format, const SheetSource& sheet) {
    if (const QString refusal = tooManyRowsMessage(sheet.rowCount); !refusal.isEmpty())
        throw data::DataError(refusal);
    const QFileInfo target(path);
    const QString folder = QDir::toNativeSeparators(target.absolutePath());
    if (target.isDir()) throw data::DataError(failedMessage(path), reasonOfErrno(EISDIR, folder));
    // The new file is written beside the target under a name of its own and
    // takes the target's name only when complete: a failure leaves no half file.
    QTemporaryFile temporary(
        target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.part").arg(target.fileName())));
    errno = 0;
    if (!temporary.open()) {
        const int error = errno != 0 ? errno : EACCES;
        if (!target.absoluteDir().exists())
            throw data::DataError(failedMessage(path), reasonOfErrno(ENOENT, folder));
        throw data::DataError(failedMessage(path), reasonOfErrno(error, folder));
    }
    temporary.close();
    // The temporary file is the owner's alone; the saved one is as any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(temporary.fileName()).constData(), 0666 & ~mask);
    WriteEnd end = WriteEnd::Written;
    try {
        end = writeBesideReading(temporary.fileName(), format, sheet);
    } catch (const data::DataError& e) {
        throw data::DataError(failedMessage(path) + u'\n' + e.message(), e.reason());
    }
    if (end == WriteEnd::Stopped) return end;
    // rename() replaces an existing file in one step.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw data::DataError(failedMessage(path), reasonOfErrno(errno, folder));
    temporary.setAutoRemove(false);
    return end;
}

// What both writers share ------------------------------------------------

namespace text {

QString moneyForSheet(data::Money money) {
    const qint64 halere = money.halere;
    const quint64 magnitude = halere < 0 ? quint64(0) - quint64(halere) : quint64(halere);
    return QStringLiteral("%1%2,%3")
        .arg(halere < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

int shownLength(const data::Value& value) {
    if (value.isMoney()) return int(moneyForSheet(value.money()).size()) + 3;  // " Kč"
    if (!value.isText()) return int(value.toText().size());
    int longest = 0;
    for (const QStringView line : QStringView(value.text()).split(u'\n'))
        longest = std::max(longest, int(line.size()));
    return longest;
}

double ColumnWidths::width(int column) const {
    constexpr int kNarrowest = 6;
    constexpr int kWidest = 60;
    return std::clamp(widths_[size_t(column)], kNarrowest, kWidest) + 2.0;
}

}  // namespace text

}  // namespace velinor::spreadsheet
