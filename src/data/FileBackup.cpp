#include "FileBackup.h"

#include <sqlite3.h>

#include <QFile>
#include <QStringList>
#include <QUrl>
#include <cstdio>

#include "DataError.h"
#include "Database.h"
#include "FileVfs.h"
#include "Schema.h"
#include "SqlFunctions.h"

namespace velinor::data {

namespace {
// A read-only connection with the program's collation, on a file that does
// not change while it is open (no -wal or -shm is made beside it).
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(const QString& path) {
        useFileVfs();
        const QByteArray name = QUrl::fromLocalFile(path).toEncoded() + "?immutable=1";
        if (sqlite3_open_v2(name.constData(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            nullptr) != SQLITE_OK)
            fail(QStringLiteral("Zálohu %1 nelze otevřít").arg(path));
        registerSqlFunctions(db_);
    }
    ~ReadOnlyFile() { sqlite3_close(db_); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // The first column of each row; throws when the statement fails.
    std::vector<QString> column(const std::string& sql) const {
        sqlite3_stmt* stmt = nullptr;
        std::vector<QString> out;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            fail(QStringLiteral("Zálohu nelze přečíst"));
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            out.push_back(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) fail(QStringLiteral("Zálohu nelze přečíst"));
        return out;
    }

  private:
    [[noreturn]] void fail(const QString& context) const {
        const QString why = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
        throw DataError(context + QStringLiteral(": ") + why, why);
    }
    sqlite3* db_ = nullptr;
};
}  // namespace

QString fileIntegrityProblem(const QString& path) {
    try {
        // Every page and b-tree of the file, read through; a copy holds the
        // same index entries as its source, so comparing each index with its
        // table as well (integrity_check: 23 s instead of 0.5 s at a million
        // orders) would check the source's logic, not the copy.
        const std::vector<QString> found = ReadOnlyFile(path).column("PRAGMA quick_check");
        if (found.size() == 1 && found.front() == u"ok") return {};
        QStringList problems;
        for (const QString& p : found) problems << p;
        return problems.mid(0, 3).join(QStringLiteral("; "));
    } catch (const DataError& e) {
        return e.reason().isEmpty() ? e.message() : e.reason();
    }
}

std::vector<std::pair<QString, qint64>> backupRecordCounts(const QString& path) {
    const ReadOnlyFile file(path);
    // A backup of an older version lacks the tables added since.
    const std::vector<QString> present =
        file.column("SELECT name FROM sqlite_schema WHERE type = 'table'");
    std::vector<std::pair<QString, qint64>> counts;
    for (const auto& [table, fields] : programTables()) {
        if (std::find(present.begin(), present.end(), table) == present.end()) continue;
        const auto count = file.column("SELECT count(*) FROM " + quoteIdentifier(table));
        counts.emplace_back(table, count.empty() ? 0 : count.front().toLongLong());
    }
    return counts;
}

namespace {
// A failure of the target's write lock or of the copy into it, in words.
[[noreturn]] void failedReplace(int rc, sqlite3* to, const QString& source) {
    const int failure = to ? sqlite3_extended_errcode(to) & 0xFF : SQLITE_ERROR;
    const QString why = to ? QString::fromUtf8(sqlite3_errmsg(to)) : QString();
    if (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB || failure == SQLITE_CORRUPT ||
        failure == SQLITE_NOTADB)
        throw DamagedDatabase(QStringLiteral("Databáze je poškozena: %1").arg(why), why);
    if (rc == SQLITE_FULL || failure == SQLITE_FULL)
        throw DataError(QStringLiteral("Na disku není dost místa; databáze zůstala, jak byla."),
                        fullDiskReason());
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        throw DataError(QStringLiteral("Databázi právě zapisuje jiný program; obnovu zkuste "
                                       "znovu, až skončí. Databáze zůstala, jak byla."),
                        QStringLiteral("databázi zapisuje jiný program"));
    // SQLite's own words are for the log; the user gets what failed.
    std::fprintf(stderr, "velinor: restore from %s: %s\n", qUtf8Printable(source),
                 qUtf8Printable(why));
    const QString reason = QStringLiteral("chyba SQLite %1").arg(rc);
    throw DataError(QStringLiteral("Databázi nelze obnovit ze zálohy %1 (%2); zůstala, jak byla.")
                        .arg(source, reason),
                    reason);
}

// Copies the database `from` reads (its last committed state) into the new file `to`.
void copyInto(sqlite3* from, const QString& to) {
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(to.toUtf8().constData(), &copy,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_backup* backup =
        rc == SQLITE_OK ? sqlite3_backup_init(copy, "main", from, "main") : nullptr;
    rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
    if (backup) sqlite3_backup_finish(backup);
    const int failure = sqlite3_extended_errcode(copy) & 0xFF;
    const int read = sqlite3_extended_errcode(from) & 0xFF;
    const QString why = QString::fromUtf8(sqlite3_errmsg(copy));
    const int closed = sqlite3_close(copy);
    if (rc == SQLITE_DONE && closed == SQLITE_OK) return;
    if (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB || read == SQLITE_CORRUPT ||
        read == SQLITE_NOTADB)
        throw DamagedDatabase(QStringLiteral("Databáze je poškozena: %1").arg(why), why);
    if (rc == SQLITE_FULL || failure == SQLITE_FULL)
        throw DataError(QStringLiteral("Na disku se složkou záloh není dost místa pro uložení "
                                       "současných záznamů stranou; databáze zůstala, jak byla."),
                        fullDiskReason());
    std::fprintf(stderr, "velinor: keeping the records aside in %s: %s\n", qUtf8Printable(to),
                 qUtf8Printable(why));
    throw DataError(QStringLiteral("Současné záznamy nelze uložit stranou do %1 (chyba SQLite %2); "
                                   "databáze zůstala, jak byla.")
                        .arg(to)
                        .arg(rc),
                    QStringLiteral("současné záznamy nelze uložit stranou"));
}
}  // namespace

void matchPageSize(const QString& copy, const QString& target) {
    const auto pageSize = [](const QString& path) {
        try {
            const std::vector<QString> size = ReadOnlyFile(path).column("PRAGMA page_size");
            return size.empty() ? 0 : size.front().toInt();
        } catch (const DataError&) {
            return 0;
        }
    };
    const int wanted = pageSize(target);
    // A target that cannot be read: the replace says why.
    if (wanted <= 0 || pageSize(copy) == wanted) return;
    sqlite3* from = nullptr;
    int rc = sqlite3_open_v2(copy.toUtf8().constData(), &from, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        // Its indexes are rebuilt: the program's collation and functions.
        registerSqlFunctions(from);
        const std::string sql =
            "PRAGMA journal_mode = DELETE; PRAGMA page_size = " + std::to_string(wanted) +
            "; VACUUM";
        rc = sqlite3_exec(from, sql.c_str(), nullptr, nullptr, nullptr);
    }
    const int failure = from ? sqlite3_extended_errcode(from) & 0xFF : rc;
    sqlite3_close(from);
    if (rc == SQLITE_OK && pageSize(copy) == wanted) return;
    if (rc == SQLITE_FULL || failure == SQLITE_FULL)
        throw DataError(QStringLiteral("Na disku se složkou záloh není dost místa pro převod "
                                       "zálohy; databáze zůstala, jak byla."),
                        fullDiskReason());
    throw DataError(QStringLiteral("Zálohu nelze převést na velikost stránky databáze; databáze "
                                   "zůstala, jak byla."),
                    QStringLiteral("zálohu nelze převést na velikost stránky databáze"));
}

void replaceDatabaseContent(const QString& target, const QString& source, const QString& asidePart,
                            const std::function<void(const QString& asidePart)>& keepAside) {
    useFileVfs();
    sqlite3* to = nullptr;
    sqlite3* from = nullptr;
    sqlite3* reader = nullptr;
    sqlite3_backup* copy = nullptr;
    bool partMade = false;
    const auto close = [&] {
        if (copy) sqlite3_backup_finish(copy);  // unfinished: the target's transaction rolls back
        copy = nullptr;
        sqlite3_close(reader);
        sqlite3_close(from);
        sqlite3_close(to);
        reader = from = to = nullptr;
    };
    try {
        int rc = sqlite3_open_v2(target.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_open_v2(
                (QUrl::fromLocalFile(source).toEncoded() + "?immutable=1").constData(), &from,
                SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) failedReplace(rc, to, source);
        // The backup's lock on the target is exclusive: in write-ahead-log
        // mode (the program's) readers still read, the copy aside among them.
        sqlite3_busy_timeout(to, Database::busyWait());
        sqlite3_exec(to, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(to, 0);
        copy = sqlite3_backup_init(to, "main", from, "main");
        if (!copy) failedReplace(SQLITE_ERROR, to, source);
        // No page copied yet: the step only takes the target's write lock,
        // waiting for a writer under way (its readers read on).
        rc = sqlite3_backup_step(copy, 0);
        for (int waited = 0;
             (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waited < Database::busyWait();
             waited += 50) {
            sqlite3_sleep(50);
            rc = sqlite3_backup_step(copy, 0);
        }
        if (rc != SQLITE_OK) failedReplace(rc, to, source);
        // The records as they are now, which no one can change meanwhile.
        rc = sqlite3_open_v2(target.toUtf8().constData(), &reader, SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK) failedReplace(rc, reader, source);
        registerSqlFunctions(reader);
        partMade = true;
        copyInto(reader, asidePart);
        // A sound database copies into a sound file: one that is not was damaged.
        if (const QString problem = fileIntegrityProblem(asidePart); !problem.isEmpty())
            throw DamagedDatabase(QStringLiteral("Databáze je poškozena: %1").arg(problem),
                                  problem);
        keepAside(asidePart);
        partMade = false;  // it has its lasting name
        rc = sqlite3_backup_step(copy, -1);
        if (rc != SQLITE_DONE) failedReplace(rc, to, source);
        sqlite3_backup_finish(copy);
        copy = nullptr;
        close();
    } catch (...) {
        close();
        if (partMade) QFile::remove(asidePart);
        throw;
    }
}

}  // namespace velinor::data
