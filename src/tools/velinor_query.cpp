// Runs a query text of the program's dialect against a database file or a
// server (printing the result, or saving it as a workbook), appends tab-separated records to a
// table through the same recordset the windows use, writes a backup file, or copies a file onto a
// server.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "TabText.h"
#include "backups/BackupFolder.h"
#include "backups/BackupSettings.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/DatabaseCopy.h"
#include "data/OutOfSpace.h"
#include "data/RecordSource.h"
#include "data/Transaction.h"
#include "kinds/Catalogue.h"
#include "records/AddingRules.h"
#include "records/Records.h"
#include "settings/CommandLine.h"
#include "spreadsheet/RecordsetSheet.h"

using namespace velinor::data;
using velinor::records::AddingRules;
using velinor::records::Records;
using velinor::tools::escapeTabField;
using velinor::tools::readTabText;
using velinor::tools::TabTable;
using velinor::tools::TabTextError;

namespace {

// The text goes out as UTF-8 bytes whatever the terminal's locale, and by byte count, so a zero
// byte inside it would not cut the line short.
void printLine(const QString& line) {
    const QByteArray utf8 = line.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fputc('\n', stdout);
}

// Errors go to stderr so that stdout carries only results a script may read. The return value is
// the exit code, which lets a command end with "return fail(...)" and main pass it on.
int fail(const QString& message) {
    std::fprintf(stderr, "velinor-query: %s\n", message.toUtf8().constData());
    return 1;
}

// Prints one line of field names, then one line for each record. A result without records still
// prints the names, which tells it from a failed run. A DataError is not caught here; main turns
// it into a message and the exit code.
int runQuery(Records& database, const QString& query) {
    RecordSource source;
    source.setDatabase(database.connection());
    source.setRecordSource(query);
    source.Refresh();
    Recordset& rs = source.recordset();
    QStringList names;
    // The names head the output in the form append expects of its first input line, though append
    // refuses a key field among them.
    for (int c = 0; c < rs.fieldCount(); ++c) names << rs.fieldName(c);
    printLine(names.join(u'\t'));
    for (int row = 0; row < rs.RecordCount(); ++row) {
        QStringList values;
        // Each value is escaped before the join; otherwise a tab or line end inside a value would
        // look like a boundary between fields or records.
        for (int c = 0; c < rs.fieldCount(); ++c)
            values << escapeTabField(rs.valueAt(row, c).toText());
        printLine(values.join(u'\t'));
    }
    return 0;
}

// The result as a workbook, its fields under their own names, titled by the query.
int saveQuery(Records& database, const QString& query, const QString& file) {
    RecordSource source;
    source.setDatabase(database.connection());
    source.setRecordSource(query);
    source.Refresh();
    namespace sheets = velinor::spreadsheet;
    // The workbook takes the place of the listing: nothing is printed, and success shows only in
    // exit code 0.
    sheets::writeSheet(file, sheets::SheetFormat::Xlsx,
                       sheets::recordsetSheet(source.recordset(), QStringLiteral("Velinor")));
    return 0;
}

// Appends of this many records or more are followed by new statistics.
constexpr size_t kBulkAppend = 1000;

// Reads the whole input, matches its first line to the table's fields, converts and checks the
// values in memory, and only then opens the transaction. Failures found before that point leave
// nothing to undo; refusals found later return before commit().
int append(Records& database, const QString& table, const QString& encoding) {
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return fail(QStringLiteral("nelze číst standardní vstup"));
    TabTable input;
    try {
        input = readTabText(in.readAll(), encoding);
    } catch (const TabTextError& e) {
        // A line() above 0 names the input line at fault and is put before the message; otherwise
        // the message is printed alone.
        return fail(e.line() > 0 ? QStringLiteral("řádek %1: %2").arg(e.line()).arg(e.message())
                                 : e.message());
    }

    RecordSource source;
    source.setDatabase(database.connection());
    // The table's name serves as the record source. The recordset supplies the field kinds and,
    // through query(), the table and its column numbers.
    source.setRecordSource(table);
    source.Refresh();
    Recordset& rs = source.recordset();
    const auto db = database.connection();

    // fields[k] is the recordset index of the k-th input column. The values of each record, and
    // names and columns further down, keep this same order, so a change to one must be made in all
    // of them.
    std::vector<int> fields;
    for (const QString& name : input.names) {
        const int index = rs.fieldIndex(name);
        if (index < 0) return fail(QStringLiteral("pole „%1“ v tabulce %2 není").arg(name, table));
        // Duplicates are found by field index, not by text, so two spellings that fieldIndex
        // resolves to the same field are caught as well.
        if (std::find(fields.begin(), fields.end(), index) != fields.end())
            return fail(QStringLiteral("pole „%1“ je v prvním řádku dvakrát").arg(name));
        // A key value comes from the database, so an input that carries one is refused instead of
        // having the column silently dropped.
        if (rs.fieldIsKey(index))
            return fail(QStringLiteral("pole %1 přiděluje databáze, nelze jej zapsat").arg(name));
        fields.push_back(index);
    }

    // Every line is checked before the first is appended.
    std::vector<std::vector<Value>> records;
    for (size_t n = 0; n < input.records.size(); ++n) {
        std::vector<Value> record;
        for (qsizetype k = 0; k < input.names.size(); ++k) {
            // The price test below counts the characters after the first comma: "12,5" leaves "5"
            // and passes, "12,345" leaves "345" and is refused, "12" leaves nothing and passes. A
            // text without a comma, such as "12.345", gets past it and is judged by
            // convertForField alone.
            const QString& text = input.records[n][k];
            // Only what the tool can print back: a price of at most two decimals.
            if (rs.fieldKind(fields[size_t(k)]) == FieldKind::Money &&
                text.section(u',', 1).trimmed().size() > 2)
                return fail(QStringLiteral("řádek %1: cena „%2“ má víc než dvě desetinná místa")
                                .arg(n + 2)
                                .arg(text));
            // An empty text becomes a null Value without any conversion. The DataError is caught
            // here and not left to main, because only this loop knows the line number to put
            // before it.
            try {
                record.push_back(text.isEmpty()
                                     ? Value()
                                     : convertForField(text, rs.fieldKind(fields[size_t(k)]),
                                                       input.names[k],
                                                       rs.fieldPlaces(fields[size_t(k)])));
            } catch (const DataError& e) {
                return fail(QStringLiteral("řádek %1: %2").arg(n + 2).arg(e.message()));
            }
            // Two translations in a row: input column k to recordset field, then recordset field
            // to the table's own column number, which is what refusalToStore takes. The value is
            // checked as converted, not as typed.
            const int column = rs.query().columns[size_t(fields[size_t(k)])].tableColumn;
            if (const QString why = db->refusalToStore(*rs.query().table, column, record.back());
                !why.isEmpty())
                return fail(QStringLiteral("řádek %1: %2; nic nebylo přidáno").arg(n + 2).arg(why));
        }
        records.push_back(std::move(record));
    }

    // All records or none: one transaction.
    Transaction transaction(*db);
    // The names come from the recordset and not from the input, so the rules get the table's
    // spelling of each field.
    std::vector<QString> names;
    for (const int index : fields) names.push_back(rs.fieldName(index));
    // The rules of the kind's declaration: what a record names exists, a
    // unique name is not taken.
    const velinor::kinds::Kind* kind = velinor::kinds::findKind(rs.query().table->name);
    // A table for which findKind gives no kind has no declared rules: rules stays empty, and
    // refused() then lets each record pass.
    std::optional<AddingRules> rules;
    if (kind) rules.emplace(db, *kind, names);
    // Gives an empty string for a record that may be added, otherwise the finished message with
    // its line number. Both ways of writing below use it, so they refuse in the same words.
    const auto refused = [&](size_t n) {
        const QString why = rules ? rules->refusal(records[n]) : QString();
        return why.isEmpty()
                   ? why
                   : QStringLiteral("řádek %1: %2; nic nebylo přidáno").arg(n + 2).arg(why);
    };
    // The rules decide how the records are written. When a verdict can depend on records earlier
    // in the same input, checking and writing must alternate; when it cannot, all records are
    // checked first and written in one go, which spares a statement for each.
    if (rules && rules->seesEarlierRecords()) {
        // Each record one statement, checked with those appended before it.
        for (size_t n = 0; n < records.size(); ++n) {
            // A refusal of the fifth record comes when four have already been written. Returning
            // here leaves the transaction without its commit(), which is what keeps the promise
            // that nothing was added.
            if (const QString why = refused(n); !why.isEmpty()) return fail(why);
            rs.AddNew();
            // A null value is not set at all, so the field keeps whatever AddNew gave it.
            for (size_t k = 0; k < records[n].size(); ++k)
                if (!records[n][k].isNull()) rs.Fields(fields[k]).setValue(records[n][k]);
            rs.Update();
        }
    } else {
        // This loop must finish before writeRows starts: the rules do not look at earlier records
        // here, so the verdicts are the same as if they were asked one by one.
        for (size_t n = 0; n < records.size(); ++n)
            if (const QString why = refused(n); !why.isEmpty()) return fail(why);
        // One bulk write: the database's own rules (Převzato) run over all
        // records at once, not record by record.
        std::vector<int> columns;
        // writeRows takes the table's column numbers, not recordset indexes. columns[k] belongs to
        // the k-th value of each record.
        for (const int index : fields)
            columns.push_back(rs.query().columns[size_t(index)].tableColumn);
        // writeRows hands over a sink and the lambda feeds it the records in input order, so they
        // need not be copied into another container first.
        db->writeRows(*rs.query().table, columns, [&](const Database::RowSink& write) {
            for (const auto& record : records) write(record);
        });
    }
    // The count is printed and the statistics are renewed only after the commit, so neither speaks
    // of records that could still be lost. With the limit of 1000, an input of 1000 records renews
    // the statistics and one of 999 does not.
    transaction.commit();
    printLine(QStringLiteral("Přidáno záznamů: %1").arg(records.size()));
    // Lists of a table filled in bulk are planned for what it holds now.
    if (records.size() >= kBulkAppend) db->renewStatistics(*rs.query().table);
    return 0;
}

// Works over the connection main has already opened. The path is printed only once backupTo has
// returned, so a DataError leaves no line claiming a saved backup.
int backup(Records& database, const QString& target) {
    database.database().backupTo(target);
    printLine(QStringLiteral("Záloha uložena: %1").arg(target));
    return 0;
}

int dailyBackup(const DatabaseAddress& database, const QString& folder, bool dateConfirmed) {
    // The administrator says the date is right (after a long break, say):
    // thinning goes on from it, as after the program's question.
    if (dateConfirmed)
        velinor::backups::believeClock(QFileInfo(folder).absoluteFilePath(),
                                       velinor::data::Clock::today());
    // The confirmation of the date has to come before this call, because makeBackup is what judges
    // the date and decides about thinning.
    const velinor::backups::BackupDone done =
        velinor::backups::makeBackup(database, folder, velinor::data::Clock::today());
    // An empty path means that today's backup was already in the folder. That counts as success,
    // so the command can be run several times a day.
    printLine(done.path.isEmpty() ? QStringLiteral("Dnešní záloha už ve složce je.")
                                  : QStringLiteral("Záloha uložena: %1").arg(done.path));
    for (const QString& removed : done.removed)
        printLine(QStringLiteral("Odstraněno: %1").arg(removed));
    // A doubtful clock is a warning, not a failure: it goes to stderr while the exit code stays 0,
    // since today's backup exists either way.
    if (!done.clockWarning.isEmpty())
        std::fprintf(stderr,
                     "velinor-query: %s Je-li datum správné, spusťte zálohu jednou s volbou "
                     "--confirm-date.\n",
                     qUtf8Printable(done.clockWarning));
    return 0;
}

// The window's restore, for an administrator or a script: the records as
// they are kept aside in the folder the program backs the file up to.
int restore(const QString& file, const QString& backup) {
    // The generic location is used because it does not contain the application name. Here that
    // name is velinor-query, so a location built from it would miss the settings the program
    // itself writes. On Linux the path normally starts at ~/.config.
    const QString settings =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/Kvarton/Velinor/zalohy.ini");
    const QString folder = velinor::backups::backupFolderFor(settings, file);
    // restoreBackup returns the path of the file in which the replaced records were kept. It is
    // printed below because that file is the way back if the wrong backup was chosen.
    const QString aside =
        velinor::backups::restoreBackup(file, backup, folder, velinor::data::Clock::now());
    printLine(QStringLiteral("Záznamy jsou obnoveny ze zálohy %1.").arg(backup));
    printLine(QStringLiteral("Záznamy z doby před obnovou jsou uloženy v souboru %1.").arg(aside));
    return 0;
}

// The source is a plain file path and only the target is an address, which is why main turns down
// --copy-to together with --server.
int copyTo(const QString& file, const DatabaseAddress& server) {
    const qint64 records = copyFileToServer(file, server);
    printLine(QStringLiteral("Zkopírováno záznamů: %1 (server %2)")
                  .arg(records)
                  .arg(server.displayName()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Called before anything else so that it is in force before the first file is written.
    velinor::data::reportFileSizeLimitAsFailedWrites();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velinor-query"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELINOR_VERSION));
    velinor::settings::CommandLine line(
        QStringLiteral("velinor-query DATABÁZE [DOTAZ] [volby]"),
        QStringLiteral(
            "Dotazy na databázi programu Velinor, přidání záznamů ze souboru, záloha a\n"
            "přesun souboru na server.\n\n"
            "  velinor-query SOUBOR DOTAZ [--xlsx VÝSTUP.xlsx]\n"
            "  velinor-query SOUBOR --append TABULKA [--encoding KÓDOVÁNÍ] < záznamy.tsv\n"
            "  velinor-query SOUBOR --backup CÍL\n"
            "  velinor-query --server SPOJENÍ DOTAZ [--xlsx VÝSTUP.xlsx]\n"
            "  velinor-query --server SPOJENÍ --append TABULKA < záznamy.tsv\n"
            "  velinor-query --server SPOJENÍ --backup CÍL\n"
            "  velinor-query SOUBOR|--server SPOJENÍ --daily-backup SLOŽKA\n"
            "  velinor-query SOUBOR --restore ZÁLOHA\n"
            "  velinor-query SOUBOR --copy-to SPOJENÍ\n"
            "  velinor-query SOUBOR|--server SPOJENÍ --schema-version\n\n"
            "SPOJENÍ je popis spojení knihovny libpq se serverem PostgreSQL (klíčová slova\n"
            "jako \"service=kancelar\" nebo \"host=… dbname=… user=…\", nebo adresa\n"
            "postgresql://…); heslo patří do souboru ~/.pgpass. Záloha ze serveru je\n"
            "soubor velinor.mdb s jedním stavem všech záznamů serveru.\n\n"
            "Hodnoty jsou odděleny tabulátorem; tabulátor, konec řádku a zpětné lomítko\n"
            "v hodnotě se píší \\t, \\n, \\r a \\\\, každý jiný řídicí znak jako \\xHH.\n"
            "Tak je vypisuje i dotaz, aby uložené řídicí znaky nemohly ovládat terminál."));
    // The option objects stay local variables because the same ones are passed to isSet() and
    // value() further down. A new option must also join the list given to addOption.
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("Databáze na serveru PostgreSQL místo souboru."),
                                    QStringLiteral("spojení"));
    const QCommandLineOption appendTo(
        QStringLiteral("append"),
        QStringLiteral("Přidá do tabulky záznamy ze standardního vstupu (první řádek názvy polí, "
                       "hodnoty oddělené tabulátorem); všechny, nebo žádný."),
        QStringLiteral("tabulka"));
    const QCommandLineOption encoding(
        QStringLiteral("encoding"),
        QStringLiteral("Kódování vstupu pro --append (výchozí UTF-8), např. cp1250."),
        QStringLiteral("kódování"));
    const QCommandLineOption backupTo(
        QStringLiteral("backup"),
        QStringLiteral("Uloží ucelenou kopii databáze do nového souboru, i když ji právě "
                       "používá jiný program."),
        QStringLiteral("cíl"));
    const QCommandLineOption dailyBackupTo(
        QStringLiteral("daily-backup"),
        QStringLiteral("Uloží do složky dnešní zálohu velinor-RRRR-MM-DD.mdb (když tam ještě "
                       "není), zkontroluje ji a starší zálohy prořídí jako program: všechny "
                       "za 7 dní, jednu týdně za 8 týdnů, jednu měsíčně za 12 měsíců."),
        QStringLiteral("složka"));
    const QCommandLineOption confirmDate(
        QStringLiteral("confirm-date"),
        QStringLiteral("S --daily-backup: dnešní datum je správné, i když se zdá chybné "
                       "(program byl dlouho vypnutý); staré zálohy se pak opět prořeďují."));
    const QCommandLineOption restoreFrom(
        QStringLiteral("restore"),
        QStringLiteral("Nahradí záznamy souboru záznamy zálohy jako okno Zálohy: zálohu nejdřív "
                       "zkontroluje, současné záznamy uloží stranou do složky záloh "
                       "(velinor-pred-obnovou-….mdb) a obnoví v jednom kroku, kdy do souboru "
                       "nic jiného nezapisuje. Zálohy na serveru obnovuje správce serveru."),
        QStringLiteral("záloha"));
    const QCommandLineOption copyToServer(
        QStringLiteral("copy-to"),
        QStringLiteral("Zkopíruje všechny záznamy souboru do prázdné databáze serveru (tabulky "
                       "založí, nemá-li je), v jedné transakci a se stejnými ID."),
        QStringLiteral("spojení"));
    const QCommandLineOption workbook(
        QStringLiteral("xlsx"),
        QStringLiteral("Uloží výsledek dotazu jako sešit .xlsx (datumy jako datumy, ceny jako "
                       "čísla) místo výpisu."),
        QStringLiteral("soubor"));
    const QCommandLineOption schemaVersion(
        QStringLiteral("schema-version"),
        QStringLiteral("Vypíše číslo verze schématu databáze (0: databáze z doby před čísly "
                       "verzí), aniž by ji převedl na verzi tohoto programu nebo cokoli "
                       "zapsal."));
    const QCommandLineOption timeout(
        QStringLiteral("timeout"),
        QStringLiteral("Kolik sekund čekat na server, který neodpovídá (výchozí 30); pak "
                       "nástroj požadavek zruší a skončí chybou. Server, který pracuje na "
                       "dlouhém požadavku, se čeká bez omezení."),
        QStringLiteral("sekundy"));
    for (const QCommandLineOption& option :
         {server, appendTo, encoding, backupTo, dailyBackupTo, confirmDate, restoreFrom,
          copyToServer, schemaVersion, workbook, timeout})
        line.addOption(option);
    // These two entries describe the arguments for the help text. How many are really needed
    // depends on the options and is tested below.
    line.addArgument(QStringLiteral("DATABÁZE"),
                     QStringLiteral("Soubor velinor.mdb (bez --server)."));
    line.addArgument(QStringLiteral("DOTAZ"),
                     QStringLiteral("Dotaz v dialektu programu (bez --append, --backup, "
                                    "--daily-backup a --copy-to)."));
    line.process(QCoreApplication::arguments());
    QStringList args = line.arguments();
    const bool onServer = line.isSet(server);
    // Counts the options that each stand for a whole command. 0 means a query and 1 a command; 2
    // or more fit neither and end in the help text.
    const int commands = int(line.isSet(appendTo)) + int(line.isSet(backupTo)) +
                         int(line.isSet(dailyBackupTo)) + int(line.isSet(copyToServer)) +
                         int(line.isSet(restoreFrom)) + int(line.isSet(schemaVersion));
    // Must stand before the general test, which would accept this pair: one command and no further
    // argument is a valid form with --server. It also gives the reason instead of the bare help.
    if (onServer && line.isSet(restoreFrom))
        return fail(
            QStringLiteral("--restore obnovuje jen soubor; databázi na serveru obnovuje "
                           "správce serveru ze zálohy přes --copy-to (viz README)"));
    // With a file the arguments are the file and the query, so 2; with --server the address is an
    // option value and only the query remains, so 1. A command needs one argument less in each
    // case.
    const bool query = commands == 0 && args.size() == (onServer ? 1 : 2);
    const bool command = commands == 1 && args.size() == (onServer ? 0 : 1) &&
                         !(onServer && line.isSet(copyToServer));
    // --encoding, --confirm-date and --xlsx only modify another action, so given without it they
    // are refused rather than ignored.
    if ((!query && !command) || (line.isSet(encoding) && !line.isSet(appendTo)) ||
        (line.isSet(confirmDate) && !line.isSet(dailyBackupTo)) ||
        (line.isSet(workbook) && !query)) {
        std::fprintf(stderr, "%s", qUtf8Printable(line.helpText()));
        return 1;
    }
    // toInt reports a text that is no number through its flag, so "abc" is refused like 0 or
    // 86401. The upper limit also keeps the product in range: 86400 * 1000 = 86400000 fits an int.
    // The wait is set before any connection is opened.
    if (line.isSet(timeout)) {
        bool number = false;
        const int seconds = line.value(timeout).toInt(&number);
        if (!number || seconds < 1 || seconds > 24 * 3600)
            return fail(QStringLiteral("--timeout chce počet sekund od 1 do 86400, ne „%1“")
                            .arg(line.value(timeout)));
        Database::setAnswerWait(seconds * 1000);
    }
    // takeFirst removes the file from args, so from here on args[0] is the query in both forms.
    const DatabaseAddress database =
        onServer ? DatabaseAddress::server(line.value(server)) : DatabaseAddress(args.takeFirst());
    // A password among the arguments could be read from the process list or the shell's history,
    // so it is refused before anything connects. With --copy-to there are two addresses and both
    // are asked.
    if (database.holdsSecret() || (line.isSet(copyToServer) &&
                                   DatabaseAddress::server(line.value(copyToServer)).holdsSecret()))
        return fail(secretOnTheCommandLine());
    try {
        // The commands down to --schema-version return before the shared Records is created,
        // because they work from the address or the path themselves.
        if (line.isSet(copyToServer))
            return copyTo(database.location(), DatabaseAddress::server(line.value(copyToServer)));
        if (line.isSet(dailyBackupTo))
            return dailyBackup(database, line.value(dailyBackupTo), line.isSet(confirmDate));
        if (line.isSet(restoreFrom)) return restore(database.location(), line.value(restoreFrom));
        if (line.isSet(schemaVersion)) {
            // openAsItIs leaves the schema as it finds it; an opening that converts the database
            // first would report the new version instead of the stored one.
            std::printf("%d\n", Database::openAsItIs(database)->schemaVersion());
            return 0;
        }
        // One connection for the run, as the program has.
        Records records(database);
        // The workbook case has to be asked first, since the plain query test below is true for it
        // as well.
        if (query && line.isSet(workbook)) return saveQuery(records, args[0], line.value(workbook));
        if (query) return runQuery(records, args[0]);
        if (line.isSet(appendTo))
            return append(records, line.value(appendTo), line.value(encoding));
        // Only --backup can be left here: exactly one command is set, and the other five have
        // returned above.
        return backup(records, line.value(backupTo));
    } catch (const DataError& e) {
        // The reason once: most messages say it already.
        if (!e.reason().isEmpty() && !e.message().contains(e.reason(), Qt::CaseInsensitive))
            return fail(QStringLiteral("%1 (%2)").arg(e.message(), e.reason()));
        return fail(e.message());
    }
}
