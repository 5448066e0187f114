#include "ServerDatabase.h"

#include <libpq-fe.h>
#include <poll.h>
#include <sys/socket.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "Bin.h"
#include "DataError.h"
#include "DatabaseCopy.h"
#include "LikeRegex.h"
#include "Migrations.h"
#include "Schema.h"
#include "SqliteDatabase.h"
#include "Transaction.h"
#include "TranslatedQuery.h"

namespace velinor::data {

namespace {

// Held by whoever makes or changes the program's tables, until it ends: a
// second one waits and then finds them made.
const std::string kSchemaChangeLock =
    "SELECT pg_advisory_xact_lock(hashtextextended('Velinor schéma', 0))";

// Type numbers of the server's built-in types (pg_type.oid); fixed for good.
constexpr Oid kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kNumeric = 1700, kDate = 1082,
              kInt8Array = 1016, kTextArray = 1009;

// Dates travel as ISO texts (the session's DateStyle is ISO), prices as
// decimal texts, exact.
std::string dateText(QDate date) {
    const int year = date.year();
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d%s", std::abs(year),
                                     date.month(), date.day(), year < 0 ? " BC" : "");
    return std::string(buffer, size_t(length));
}

std::optional<qint64> julianDayOf(std::string_view text) {
    int year = 0, month = 0, day = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    auto number = [&](int& out) {
        const auto [next, error] = std::from_chars(p, end, out);
        if (error != std::errc() || next == p) return false;
        p = next;
        return true;
    };
    if (!number(year) || p == end || *p++ != '-' || !number(month) || p == end || *p++ != '-' ||
        !number(day))
        return std::nullopt;
    if (std::string_view(p, size_t(end - p)) == " BC")
        year = -year;
    else if (p != end)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid()) return std::nullopt;
    return date.toJulianDay();
}

std::string moneyText(qint64 halere) {
    const bool negative = halere < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(halere) : quint64(halere);
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%s%llu.%02llu", negative ? "-" : "",
                                     static_cast<unsigned long long>(magnitude / 100),
                                     static_cast<unsigned long long>(magnitude % 100));
    return std::string(buffer, size_t(length));
}

// A decimal as numeric's text: "0.40", every place.
std::string decimalText(Decimal decimal) {
    return regional::formatDecimal(decimal).replace(u',', u'.').toStdString();
}

std::optional<qint64> unitsOf(std::string_view text, int places) {
    const auto decimal =
        regional::parseDecimal(QString::fromLatin1(text.data(), qsizetype(text.size())), places);
    return decimal ? std::optional(decimal->units) : std::nullopt;
}

std::optional<qint64> halereOf(std::string_view text) {
    bool negative = false;
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    qint64 whole = 0, cents = 0;
    int decimals = 0;
    bool digits = false, point = false, roundUp = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        digits = true;
        if (!point) {
            if (__builtin_mul_overflow(whole, 10, &whole) ||
                __builtin_add_overflow(whole, c - '0', &whole))
                return std::nullopt;
        } else if (decimals < 2) {
            cents = cents * 10 + (c - '0');
            ++decimals;
        } else if (decimals++ == 2) {
            roundUp = c >= '5';
        }
    }
    if (!digits) return std::nullopt;
    if (decimals == 1) cents *= 10;
    qint64 halere = 0;
    if (__builtin_mul_overflow(whole, 100, &halere) ||
        __builtin_add_overflow(halere, cents + (roundUp ? 1 : 0), &halere))
        return std::nullopt;
    return negative ? -halere : halere;
}

// Text as the server takes it: UTF-8 without NUL, which no text column holds.
std::string serverText(const QString& text) {
    if (text.contains(QChar(0)))
        throw DataError(QStringLiteral("Hodnota obsahuje znak NUL, který server neuloží."));
    return text.toStdString();
}

class ServerStatement final : public EngineStatement {
  public:
    ServerStatement(const ServerDatabase* db, std::string sql) : db_(db), sql_(std::move(sql)) {}
    ~ServerStatement() override { PQclear(result_); }
    ServerStatement(const ServerStatement&) = delete;
    ServerStatement& operator=(const ServerStatement&) = delete;

    void bind(int index, const Value& value) override {
        if (value.isText())
            bindText(index, serverText(value.text()), kText);
        else if (value.isDate())
            bindText(index, dateText(value.date()), kDate);
        else if (value.isMoney())
            bindText(index, moneyText(value.money().halere), kNumeric);
        else if (value.isInteger())
            bindText(index, std::to_string(value.integer()), kInt8);
        else if (value.isDecimal())
            bindText(index, decimalText(value.decimal()), kNumeric);
        else
            bindNull(index);
    }

    void bindText(int index, std::string text, Oid type) {
        slot(index);
        values_[size_t(index - 1)] = std::move(text);
        isNull_[size_t(index - 1)] = false;
        types_[size_t(index - 1)] = type;
    }

    void bindNull(int index) {
        slot(index);
        isNull_[size_t(index - 1)] = true;
        types_[size_t(index - 1)] = 0;
    }

    // The request as libpq sends it.
    struct Request {
        std::vector<const char*> values;
        std::vector<int> lengths;
    };
    Request request() const {
        Request r;
        for (size_t k = 0; k < values_.size(); ++k) {
            r.values.push_back(isNull_[k] ? nullptr : values_[k].c_str());
            r.lengths.push_back(int(values_[k].size()));
        }
        return r;
    }
    const std::string& sql() const { return sql_; }
    const std::vector<Oid>& types() const { return types_; }

    // A result that came with others (runTogether).
    void setResult(PGresult* result) {
        PQclear(result_);
        result_ = result;
        row_ = -1;
    }

    bool step() override {
        if (!result_) {
            const Request r = request();
            result_ = db_->run(QStringLiteral("Dotaz selhal"), sql_, int(r.values.size()),
                               types_.data(), r.values.data(), r.lengths.data());
            row_ = -1;
        }
        return ++row_ < PQntuples(result_);
    }

    void reset() override {
        PQclear(result_);
        result_ = nullptr;
        row_ = -1;
        values_.clear();
        isNull_.clear();
        types_.clear();
    }

    CellKind columnKind(int index) const override {
        if (PQgetisnull(result_, row_, index)) return CellKind::Null;
        switch (PQftype(result_, index)) {
            case kInt8:
            case kInt4:
            case kInt2:
                return CellKind::Number;
            case kDate:
                // "infinity" and its kin are no dates of a calendar.
                return julianDayOf(columnText(index)) ? CellKind::Number : CellKind::Text;
            case kNumeric:
                return halereOf(columnText(index)) ? CellKind::Number : CellKind::Text;
            default:
                return CellKind::Text;
        }
    }

    qint64 columnNumber(int index) const override {
        const std::string_view text = columnText(index);
        switch (PQftype(result_, index)) {
            case kDate:
                return julianDayOf(text).value_or(0);
            case kNumeric:
                return halereOf(text).value_or(0);
            default: {
                qint64 number = 0;
                std::from_chars(text.data(), text.data() + text.size(), number);
                return number;
            }
        }
    }

    std::string_view columnText(int index) const override {
        return {PQgetvalue(result_, row_, index), size_t(PQgetlength(result_, row_, index))};
    }

    std::optional<qint64> columnScaled(int index, int places) const override {
        return unitsOf(columnText(index), places);
    }

    qint64 affectedRows() const override {
        const char* count = result_ ? PQcmdTuples(result_) : "";
        return *count ? std::atoll(count) : 0;
    }

  private:
    void slot(int index) {
        if (size_t(index) > values_.size()) {
            values_.resize(size_t(index));
            isNull_.resize(size_t(index), true);
            types_.resize(size_t(index), 0);
        }
    }

    const ServerDatabase* db_;
    std::string sql_;
    std::vector<std::string> values_;
    std::vector<bool> isNull_;
    std::vector<Oid> types_;
    PGresult* result_ = nullptr;
    int row_ = -1;
};

QString fromServer(const char* text) {
    return QString::fromUtf8(text ? text : "").trimmed();
}

// Why a connection could not be made, in the words of someone setting it up.
QString connectReason(PGconn* conn, const DatabaseAddress& address) {
    // libpq's words may repeat the description (a database name holding one).
    const QString detail = address.withoutSecrets(fromServer(PQerrorMessage(conn)));
    QString why;
    if (PQconnectionNeedsPassword(conn))
        why = QStringLiteral("server žádá heslo; uložte je do souboru ~/.pgpass");
    else if (detail.contains(u"authentication failed") || detail.contains(u"no pg_hba.conf") ||
             detail.contains(u"role \"") || detail.contains(u"permission denied"))
        why = QStringLiteral("server odmítl přihlášení");
    else if (detail.contains(u"database \"") && detail.contains(u"does not exist"))
        why = QStringLiteral("databáze na serveru neexistuje");
    else if (detail.contains(u"timeout") || detail.contains(u"Connection refused") ||
             detail.contains(u"could not connect") || detail.contains(u"No such file") ||
             detail.contains(u"could not translate host name"))
        why = QStringLiteral("server neodpovídá; běží a je dostupný?");
    else if (detail.contains(u"invalid") || detail.contains(u"missing \"=\""))
        why = QStringLiteral("popis spojení je chybný");
    else
        why = QStringLiteral("spojení selhalo");
    // libpq's own words are for whoever sets the connection up: the log.
    if (!detail.isEmpty()) std::fprintf(stderr, "velinor: libpq: %s\n", qUtf8Printable(detail));
    return why;
}

}  // namespace

ServerDatabase::ServerDatabase(const DatabaseAddress& address, NoSchema) : Database(address) {
    openConnection([] {});
}

ServerDatabase::ServerDatabase(const DatabaseAddress& address, SchemaUse use) : Database(address) {
    openConnection([this, use] {
        loadSchema();
        openSchema(true, use);
    });
}

bool ServerDatabase::holds(const std::string& sql) const {
    Statement answer = prepare(sql);
    return answer.step() && answer.columnText(0) == "t";
}

int ServerDatabase::schemaVersion() const {
    // The function's body is the number, as schemaVersionSql writes it.
    Statement version = prepare(
        "SELECT coalesce((SELECT substring(prosrc FROM '[0-9]+')::int FROM pg_proc WHERE "
        "oid = to_regprocedure(" +
        quoteLiteral(quoteIdentifier(QString::fromUtf8(kServerVersionFunction)) + "()") + ")), 0)");
    return version.step() ? int(version.columnInt64(0)) : 0;
}

std::vector<std::string> ServerDatabase::schemaVersionSql(int version) const {
    return serverSchemaVersionSql(version);
}

void ServerDatabase::lockSchemaChange() const {
    execute(kSchemaChangeLock);
}

void ServerDatabase::requireMayChangeSchema(int version) const {
    // Only the tables' owner may change them; anyone else would only queue
    // a lock on the orders that every reader then waits behind.
    if (holds("SELECT pg_has_role(c.relowner, 'USAGE') FROM pg_class c WHERE c.oid = "
              "to_regclass('\"Zakázky\"')"))
        return;
    const QString reason = QStringLiteral("databáze na serveru je starší verze programu");
    throw DataError(
        QStringLiteral(
            "Databáze na serveru %1 je starší verze (verze schématu %2), než potřebuje tato "
            "verze programu (%3). Převede ji první spuštění programu (nebo velinor-query) pod "
            "účtem vlastníka databáze; do té doby ji tento program neotevře.")
            .arg(name())
            .arg(version)
            .arg(currentSchemaVersion()),
        reason);
}

std::vector<std::string> ServerDatabase::upgradeSql() const {
    std::vector<std::string> sql;
    // The first server version: one lock for all writers of orders.
    if (!holds("SELECT to_regclass(" +
               quoteLiteral(quoteIdentifier(QString::fromUtf8(kServerGroupLocks))) +
               ") IS NOT NULL"))
        sql = upgradeServerSchemaSql();
    if (!holds(hasChangeNoticesSql()))
        for (std::string& statement : changeNoticesSql(1)) sql.push_back(std::move(statement));
    return sql;
}

void ServerDatabase::openConnection(const std::function<void()>& check) {
    // A refused database ends the constructor, and with it the destructor
    // that would close the connection.
    try {
        connect();
        check();
    } catch (...) {
        PQfinish(conn_);
        conn_ = nullptr;
        throw;
    }
}

ServerDatabase::~ServerDatabase() {
    PQfinish(conn_);
}

namespace {
// Seconds a connection may take: a server silent at the start is given up as
// soon as one silent in a request (the tools may shorten that), at most 10.
int connectSeconds(int answerWait) {
    return std::clamp(answerWait / 1000, 2, 10);
}

void dropServerNotices(pg_conn* conn) {
    // The server's notices and warnings ("terminating connection …", "there
    // is no transaction in progress") are English lines for its
    // administrator; what the user must know arrives as the failed
    // request's own error.
    if (conn)
        PQsetNoticeProcessor(
            conn, [](void*, const char*) {}, nullptr);
}

qint64 steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

// Our defaults first; the connection string may override them, except the
// encoding, which the program needs.
struct ServerDatabase::ConnectParameters {
    QByteArray location, timeout;
    const char* keywords[9] = {"connect_timeout",  "keepalives_idle",  "keepalives_interval",
                               "keepalives_count", "tcp_user_timeout", "application_name",
                               "dbname",           "client_encoding",  nullptr};
    const char* values[9] = {};
    ConnectParameters(const DatabaseAddress& address, int seconds)
        : location(address.location().toUtf8()), timeout(QByteArray::number(seconds)) {
        const char* given[] = {timeout.constData(),  "10",   "5",    "3", "25000", "Velinor",
                               location.constData(), "UTF8", nullptr};
        std::copy(std::begin(given), std::end(given), values);
    }
};

void ServerDatabase::connect() const {
    reconnecting_ = false;
    const ConnectParameters parameters(address_, connectSeconds(answerWait()));
    conn_ = PQconnectdbParams(parameters.keywords, parameters.values, 1);
    ++roundTrips_;
    dropServerNotices(conn_);
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        const QString why =
            conn_ ? connectReason(conn_, address_) : QStringLiteral("nedostatek paměti");
        PQfinish(conn_);
        conn_ = nullptr;
        const QString stop = why.endsWith(u'?') ? QString() : QStringLiteral(".");
        throw DataError(
            QStringLiteral("K serveru %1 se nelze připojit: %2").arg(name(), why) + stop,
            QStringLiteral("k serveru %1 se nelze připojit: %2").arg(name(), why),
            DataError::Problem::Connection);
    }
    prepareSession();
}

bool ServerDatabase::isCut() const {
    return listening_ && PQstatus(conn_) != CONNECTION_OK;
}

bool ServerDatabase::reconnectStep() const {
    if (PQstatus(conn_) == CONNECTION_OK && !reconnecting_) return true;
    if (transactionDepth() > 0 || asking_) return false;
    const int seconds = connectSeconds(answerWait());
    if (!reconnecting_ || PQstatus(conn_) == CONNECTION_BAD ||
        steadyMilliseconds() - reconnectStarted_ > seconds * 1000) {
        // Started anew: the first look, a refusal, or a server that let the
        // last try wait longer than a connection may take.
        PQfinish(conn_);
        const ConnectParameters parameters(address_, seconds);
        conn_ = PQconnectStartParams(parameters.keywords, parameters.values, 1);
        reconnecting_ = true;
        reconnectStarted_ = steadyMilliseconds();
        reconnectPoll_ = PGRES_POLLING_WRITING;
        ++roundTrips_;
        if (PQstatus(conn_) == CONNECTION_BAD) return false;
    }
    // Steps for as long as the server answers at once; the rest at the next
    // look, so that a silent server never holds the window.
    while (reconnectPoll_ != PGRES_POLLING_OK) {
        pollfd ready{PQsocket(conn_),
                     short(reconnectPoll_ == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        if (::poll(&ready, 1, 20) <= 0) return false;
        reconnectPoll_ = PQconnectPoll(conn_);
        if (reconnectPoll_ == PGRES_POLLING_FAILED) return false;
    }
    reconnecting_ = false;
    dropServerNotices(conn_);
    try {
        prepareSession();
    } catch (const DataError&) {
        // Not listening, whatever its state: the next step starts anew.
        PQfinish(conn_);
        conn_ = nullptr;
        return false;
    }
    return true;
}

void ServerDatabase::prepareSession() const {
    // Dates as ISO texts; a writer waits for another as long as in a file;
    // a transaction left open by a stalled program does not hold rows forever;
    // the key list of a list sorted in memory, not on disk.
    PQclear(run(QStringLiteral("Spojení nelze připravit"),
                "SET DateStyle = 'ISO, YMD'; SET lock_timeout = " + std::to_string(busyWait()) +
                    "; SET idle_in_transaction_session_timeout = 600000; SET work_mem = '32MB'" +
                    (listening_ ? "; " + listenSql() : std::string())));
    // What others committed while the connection was broken was not heard.
    if (listening_) missedChanges_ = true;
}

std::string ServerDatabase::listenSql() {
    return "LISTEN " + std::string(kChangeChannel);
}

void ServerDatabase::watchOthersChanges() const {
    if (listening_) return;
    // Set first: when the request fails, the next connection listens.
    listening_ = true;
    execute(listenSql());
}

bool ServerDatabase::isIdle() const {
    return Database::isIdle() && !asking_ && conn_ && PQtransactionStatus(conn_) == PQTRANS_IDLE;
}

int ServerDatabase::changeSocket() const {
    return listening_ && conn_ && PQstatus(conn_) == CONNECTION_OK ? PQsocket(conn_) : -1;
}

std::vector<Change> ServerDatabase::othersChanges() const {
    std::vector<Change> changes;
    if (!listening_ || !isIdle()) return changes;
    if (missedChanges_) changes.emplace_back();
    missedChanges_ = false;
    // Reads what has arrived, sending nothing; a broken connection is
    // connected anew by the next request.
    PQconsumeInput(conn_);
    const int own = PQbackendPID(conn_);
    while (PGnotify* notice = PQnotifies(conn_)) {
        // This connection's own commits were heard when they were made.
        if (notice->be_pid != own)
            if (auto change = changeFromNotice(QString::fromUtf8(notice->extra)))
                changes.push_back(std::move(*change));
        PQfreemem(notice);
    }
    return changes;
}

pg_conn* ServerDatabase::connection() const {
    if (PQstatus(conn_) != CONNECTION_OK && transactionDepth() == 0) {
        // The next request after a break connects anew.
        PQfinish(conn_);
        conn_ = nullptr;
        connect();
    }
    return conn_;
}

PGresult* ServerDatabase::run(const QString& context, const std::string& sql, int count,
                              const Oid* types, const char* const* values,
                              const int* lengths) const {
    if (asking_)
        throw DataError(
            QStringLiteral("Server %1 ještě neodpověděl na předchozí požadavek.").arg(name()),
            QStringLiteral("server %1 ještě neodpověděl na předchozí požadavek").arg(name()),
            DataError::Problem::Busy);
    PGconn* conn = connection();
    ++roundTrips_;
    const int sent = count == 0 && !types ? PQsendQuery(conn, sql.c_str())
                                          : PQsendQueryParams(conn, sql.c_str(), count, types,
                                                              values, lengths, nullptr, 0);
    if (!sent) failWith(nullptr, context);
    awaitAnswer(sql == "COMMIT");
    // As PQexec: the last result, or the first that failed; a COPY's start
    // is the result, its rows follow.
    PGresult* result = nullptr;
    while (PGresult* next = PQgetResult(conn)) {
        const ExecStatusType status = PQresultStatus(next);
        const bool failed = status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE;
        if (result && PQresultStatus(result) == PGRES_FATAL_ERROR) {
            PQclear(next);
            continue;
        }
        PQclear(result);
        result = next;
        if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT) break;
        if (!failed) awaitAnswer(false);
    }
    check(result, context);
    return result;
}

namespace {
// Whether the server takes a new connection: then it is alive and at work
// on a long request, not silent.
bool takesConnections(const DatabaseAddress& address) {
    const QByteArray location = address.location().toUtf8();
    const QByteArray timeout =
        QByteArray::number(std::clamp(Database::answerWait() / 1000 / 6, 2, 5));
    const char* keywords[] = {"connect_timeout", "dbname", "application_name", nullptr};
    const char* values[] = {timeout.constData(), location.constData(), "Velinor", nullptr};
    PGconn* probe = PQconnectdbParams(keywords, values, 1);
    const bool alive = PQstatus(probe) == CONNECTION_OK;
    PQfinish(probe);
    return alive;
}

// Waits up to `milliseconds` for the connection's socket to have something
// to read (or, `writing`, room for more to send); whether it has.
bool ready(PGconn* conn, bool writing, int milliseconds) {
    pollfd socket{PQsocket(conn), short(writing ? POLLOUT | POLLIN : POLLIN), 0};
    const int ready = poll(&socket, 1, milliseconds);
    return ready > 0 || (ready < 0 && errno != EINTR);
}
}  // namespace

void ServerDatabase::awaitInput(bool committing) const {
    awaitSocket(false, committing);
}

void ServerDatabase::awaitSocket(bool writing, bool committing) const {
    QElapsedTimer silent;
    silent.start();
    int waited = 0;
    for (;;) {
        const int left = answerWait() - int(silent.elapsed());
        if (left > 0 && ready(conn_, writing, std::min(left, 1000))) return;
        if (silent.elapsed() < answerWait()) continue;
        waited += answerWait() / 1000;
        silent.restart();
        if (takesConnections(address_)) continue;
        const auto& ask = silentServerQuestion();
        if (ask) {
            // The question may run an event loop: whatever it sets off must
            // not send a request over this connection meanwhile.
            asking_ = true;
            struct Asked {
                bool& asking;
                ~Asked() { asking = false; }
            } asked{asking_};
            const bool wait = ask(name(), waited);
            if (wait) continue;
        }
        giveUp(committing, waited);
    }
}

void ServerDatabase::sendHeldBack() const {
    for (;;) {
        const int left = PQflush(conn_);
        if (left == 0) return;
        if (left < 0) fail(QStringLiteral("Záznamy nelze zapsat"));
        awaitSocket(true, false);
        // An answer arriving meanwhile (an error of the server) is taken in.
        if (!PQconsumeInput(conn_)) fail(QStringLiteral("Záznamy nelze zapsat"));
    }
}

void ServerDatabase::awaitAnswer(bool committing) const {
    while (PQisBusy(conn_)) {
        awaitInput(committing);
        if (!PQconsumeInput(conn_)) return;  // broken: the result says so
    }
}

void ServerDatabase::giveUp(bool committing, int seconds) const {
    // A reading (a list, a backup's snapshot) had no change under way.
    const bool changing = committing || (inTransaction() && !readOnly_);
    // The server is asked to cancel the request (by a connection of its own,
    // which a frozen server keeps waiting: on a thread of its own), and this
    // connection is closed, so that a transaction under way never ends in a
    // commit; the next request connects again.
    if (PGcancel* cancel = PQgetCancel(conn_)) {
        std::thread([cancel] {
            char error[256];
            PQcancel(cancel, error, sizeof error);
            PQfreeCancel(cancel);
        }).detach();
    }
    shutdown(PQsocket(conn_), SHUT_RDWR);
    // Reading the end of the stream marks the connection broken; without it
    // a COPY under way would hand out its state for ever.
    PQconsumeInput(conn_);
    while (PGresult* rest = PQgetResult(conn_)) {
        const ExecStatusType status = PQresultStatus(rest);
        PQclear(rest);
        if (status == PGRES_COPY_OUT || status == PGRES_COPY_IN) break;
    }
    const QString reason =
        QStringLiteral("server %1 neodpovídá ani za %2 s; požadavek byl zrušen")
            .arg(name())
            .arg(seconds) +
        (committing ? QStringLiteral(" a není jisté, zda se rozdělaná změna uložila")
         : changing ? QStringLiteral(" a rozdělaná změna nebyla uložena")
                    : QString());
    throw DataError(asSentence(reason), reason, DataError::Problem::Connection);
}

void ServerDatabase::check(PGresult* result, const QString& context) const {
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_COPY_OUT ||
        status == PGRES_COPY_IN || status == PGRES_PIPELINE_SYNC)
        return;
    failWith(result, context);
}

void ServerDatabase::failWith(PGresult* result, const QString& context) const {
    const QByteArray state =
        result ? QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QByteArray();
    const QString constraint =
        result ? fromServer(PQresultErrorField(result, PG_DIAG_CONSTRAINT_NAME)) : QString();
    const QString detail = address_.withoutSecrets(
        fromServer(result ? PQresultErrorMessage(result) : nullptr).isEmpty()
            ? fromServer(PQerrorMessage(conn_))
            : fromServer(PQresultErrorMessage(result)));
    PQclear(result);
    QString reason;
    auto problem = DataError::Problem::Unexpected;
    const bool broken = PQstatus(conn_) != CONNECTION_OK || state.startsWith("08") ||
                        state == "57P01" || state == "57P02" || state == "57P03";
    if (broken) {
        reason =
            QStringLiteral("spojení se serverem %1 se přerušilo; rozdělaná změna nebyla uložena")
                .arg(name());
        problem = DataError::Problem::Connection;
    } else if (state == "55P03") {
        reason = QStringLiteral(
                     "záznamy právě zapisuje jiný uživatel a ani za %1 s je "
                     "neuvolnil; zkuste to prosím znovu")
                     .arg(qMax(1, busyWait() / 1000));
        problem = DataError::Problem::Busy;
    } else if (state == "40P01" || state == "40001") {
        reason = QStringLiteral("současně zapisoval jiný uživatel; zkuste to prosím znovu");
        problem = DataError::Problem::Busy;
    } else if (state == "53100") {
        reason = QStringLiteral("na serveru došlo místo na disku; rozdělaná změna nebyla uložena");
    } else if (state == "42501") {
        reason = QStringLiteral("váš uživatel nemá na serveru k této akci oprávnění");
    } else if (state == "25006") {
        reason = QStringLiteral("server je nyní jen pro čtení");
    } else if (state == "54001") {
        throw DataError(QStringLiteral(
            "Dotaz je příliš složitý: podmínky jsou do sebe vnořeny příliš hluboko."));
    } else if (state == "23514" && constraint.endsWith(QStringLiteral("_délka"))) {
        reason = tooLongForServer(constraint.section(u'_', 1, -2)) +
                 QStringLiteral("; záznam nebyl uložen");
        problem = DataError::Problem::Refused;
    } else if (state == "54000") {
        // An index entry too big: a text the checks let through (none should).
        reason = QStringLiteral("text je delší, než server pojme; záznam nebyl uložen");
        problem = DataError::Problem::Refused;
    }
    if (reason.isEmpty()) {
        // The server's own words are for the log; the user gets what failed.
        std::fprintf(stderr, "velinor: server %s: %s\n", qUtf8Printable(name()),
                     qUtf8Printable(detail));
        reason = QStringLiteral("server akci odmítl");
    }
    throw DataError(QStringLiteral("%1 (server %2): %3").arg(context, name(), reason), reason,
                    problem);
}

void ServerDatabase::fail(const QString& context) const {
    failWith(nullptr, context);
}

void ServerDatabase::loadSchema() {
    Statement columns = prepare(
        "SELECT c.relname, a.attname, format_type(a.atttypid, a.atttypmod), "
        "EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = c.oid AND i.indisprimary "
        "AND a.attnum = ANY (i.indkey)) "
        "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
        "WHERE c.relkind IN ('r', 'p') AND n.nspname = current_schema() AND c.relname <> " +
        quoteLiteral(kServerGroupLocks) + " ORDER BY c.relname, a.attnum");
    while (columns.step()) {
        const auto text = [&](int k) {
            const std::string_view v = columns.columnText(k);
            return QString::fromUtf8(v.data(), qsizetype(v.size()));
        };
        const QString table = text(0);
        if (tables_.empty() || tables_.back().name != table) tables_.push_back({table, {}});
        const QString type = text(2);
        FieldKind kind = FieldKind::Text;
        int places = 0;
        // A price is numeric(17,2); a decimal of p places numeric(15,p).
        if (type == u"date") {
            kind = FieldKind::Date;
        } else if (type.startsWith(u"numeric(15,")) {
            kind = FieldKind::Decimal;
            places = type.mid(11).chopped(1).toInt();
        } else if (type.startsWith(u"numeric")) {
            kind = FieldKind::Money;
        } else if (type == u"bigint" || type == u"integer" || type == u"smallint") {
            kind = FieldKind::Integer;
        }
        tables_.back().columns.push_back({text(1), kind, columns.columnText(3) == "t", places});
    }
}

void ServerDatabase::createSchema(const DatabaseAddress& address) {
    ServerDatabase db(address, NoSchema{});
    Transaction transaction(db);
    db.execute(kSchemaChangeLock);
    Statement tables = db.prepare(
        "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE c.relkind IN ('r', 'p', 'v', 'm', 'f') AND n.nspname = current_schema() LIMIT 1");
    if (tables.step()) {
        const std::string_view table = tables.columnText(0);
        throw DataError(
            QStringLiteral("Databáze na serveru %1 už obsahuje tabulky (např. %2); "
                           "tabulky programu se zakládají jen v prázdné databázi.")
                .arg(db.name(), QString::fromUtf8(table.data(), qsizetype(table.size()))));
    }
    db.execute(serverSchemaSql());
    transaction.commit();
}

Statement ServerDatabase::prepare(const std::string& sql) const {
    return Statement(std::make_unique<ServerStatement>(this, sql));
}

void ServerDatabase::execute(const std::string& sql) const {
    PQclear(run(QStringLiteral("Příkaz nelze provést"), sql));
}

std::string ServerDatabase::rowsByKeySql(const TranslatedQuery& query, int) const {
    std::string sql = "SELECT " + dialect().keySql(*query.table);
    for (const auto& c : query.columns) sql += ", " + query.columnSql(c.tableColumn);
    return sql + " FROM " + query.tableSql() + " WHERE " + dialect().keySql(*query.table) +
           " = ANY ($1::int8[])";
}

std::string ServerDatabase::keysWithFirstRowsSql(const TranslatedQuery& query, int count) const {
    // The keys are read once and kept for the first rows' lookup by key.
    const std::string key = dialect().keySql(*query.table);
    const int keyColumn = query.table->keyColumn();
    const std::string keyName = quoteIdentifier(
        keyColumn >= 0 ? query.table->columns[size_t(keyColumn)].name : QStringLiteral("ID"));
    std::string blanks, columns;
    for (const auto& c : query.columns) {
        blanks += ", NULL";
        columns += ", " + query.columnSql(c.tableColumn);
    }
    return "WITH velinor_keys AS MATERIALIZED (" + query.keySql() + ") SELECT " + keyName + blanks +
           ", 0 FROM velinor_keys UNION ALL SELECT " + key + columns + ", 1 FROM " +
           query.tableSql() + " WHERE " + key + " = ANY (ARRAY(SELECT " + keyName +
           " FROM velinor_keys LIMIT " + std::to_string(count) + "))";
}

void ServerDatabase::afterBulkChange(const TableInfo& table) const {
    // A connection of its own does it while the program goes on.
    const DatabaseAddress address = address_;
    const QString name = table.name;
    QThreadPool::globalInstance()->start([address, name] {
        try {
            const auto db = Database::openUnshared(address);
            if (const TableInfo* table = db->findTable(name)) db->renewStatistics(*table);
        } catch (...) {
            // Autovacuum comes all the same; nobody waits for this.
        }
    });
}

void ServerDatabase::renewStatistics(const TableInfo& table) const {
    // The statistics, and the map of pages whose rows every transaction
    // sees, renewed now rather than at autovacuum's next round: until then a
    // list's key list reads every row from the table as well as the index
    // (ten times slower after a tenth was deleted), and a table filled at
    // once is planned as it was before. VACUUM cannot run in a transaction.
    execute("VACUUM (ANALYZE) " + quoteIdentifier(table.name));
}

namespace {
std::string keyArray(std::span<const qint64> keys) {
    std::string array = "{";
    for (size_t k = 0; k < keys.size(); ++k) {
        if (k) array += ',';
        array += std::to_string(keys[k]);
    }
    return array + '}';
}
}  // namespace

namespace {
// Texts as the elements of a server's text array (no value as NULL).
std::string textArray(const std::vector<Value>& values) {
    std::string array = "{";
    for (size_t k = 0; k < values.size(); ++k) {
        if (k) array += ',';
        if (values[k].isNull()) {
            array += "NULL";
            continue;
        }
        array += '"';
        for (const char c : serverText(values[k].toText())) {
            if (c == '"' || c == '\\') array += '\\';
            array += c;
        }
        array += '"';
    }
    return array + '}';
}
}  // namespace

void ServerDatabase::lockForAdding(const TableInfo& table, const std::vector<int>& columns,
                                   const std::vector<std::vector<Value>>& records) const {
    if (records.empty() || table.name != u"Zakázky") return;
    const auto at = [&](const char* name) {
        const int column = table.findColumn(QString::fromUtf8(name));
        const auto found = std::find(columns.begin(), columns.end(), column);
        return found == columns.end() ? -1 : int(found - columns.begin());
    };
    const int company = at("Podnik"), subject = at("Předmět_revize");
    if (company < 0 || subject < 0) return;
    std::vector<Value> companies, subjects;
    for (const std::vector<Value>& record : records) {
        companies.push_back(record[size_t(company)]);
        subjects.push_back(record[size_t(subject)]);
    }
    Statement lock = prepare(
        "SELECT \"Zakázky_zamknout\"(ARRAY(SELECT \"Zakázky_skupina\"(p, s) FROM "
        "unnest($1::text[], $2::text[]) AS t(p, s) WHERE p IS NOT NULL AND s IS NOT NULL))");
    auto& engine = static_cast<ServerStatement&>(lock.engine());
    engine.bindText(1, textArray(companies), kTextArray);
    engine.bindText(2, textArray(subjects), kTextArray);
    lock.step();
}

void ServerDatabase::bindKeys(Statement& statement, std::span<const qint64> keys, int) const {
    static_cast<ServerStatement&>(statement.engine()).bindText(1, keyArray(keys), kInt8Array);
}

void ServerDatabase::runTogether(std::span<Statement* const> statements) const {
    PGconn* conn = connection();
    // One round trip: every request sent, then one sync, then the answers.
    if (!PQenterPipelineMode(conn)) fail(QStringLiteral("Dotaz selhal"));
    const auto leave = [&] {
        // Whatever is left unread goes before the connection is used again.
        while (PQpipelineStatus(conn) != PQ_PIPELINE_OFF && PQexitPipelineMode(conn) == 0) {
            PGresult* r = PQgetResult(conn);
            if (!r && PQstatus(conn) != CONNECTION_OK) break;
            PQclear(r);
        }
    };
    for (Statement* s : statements) {
        auto& statement = static_cast<ServerStatement&>(s->engine());
        const auto request = statement.request();
        if (!PQsendQueryParams(conn, statement.sql().c_str(), int(request.values.size()),
                               statement.types().data(), request.values.data(),
                               request.lengths.data(), nullptr, 0)) {
            leave();
            fail(QStringLiteral("Dotaz selhal"));
        }
    }
    PQpipelineSync(conn);
    ++roundTrips_;
    PQflush(conn);
    std::vector<PGresult*> results;
    PGresult* failed = nullptr;
    for (size_t k = 0; k < statements.size(); ++k) {
        try {
            awaitAnswer(false);
        } catch (...) {
            for (PGresult* r : results) PQclear(r);
            PQclear(failed);
            leave();
            throw;
        }
        PGresult* result = PQgetResult(conn);
        // Each request's results end with a null.
        while (PGresult* more = PQgetResult(conn)) PQclear(more);
        const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && !failed) {
            failed = result;
            result = nullptr;
        }
        results.push_back(result);
    }
    if (PGresult* sync = PQgetResult(conn)) PQclear(sync);
    leave();
    if (failed) {
        for (PGresult* r : results) PQclear(r);
        failWith(failed, QStringLiteral("Dotaz selhal"));
    }
    for (size_t k = 0; k < statements.size(); ++k)
        static_cast<ServerStatement&>(statements[k]->engine()).setResult(results[k]);
}

QString ServerDatabase::refusalToStore(const TableInfo& table, int column,
                                       const Value& value) const {
    if (!value.isText() || fitsServerIndex(value.text())) return {};
    const QString& field = table.columns[size_t(column)].name;
    return indexedText(table.name.toStdString(), field.toStdString()) ? tooLongForServer(field)
                                                                      : QString();
}

std::optional<Statement> ServerDatabase::lockForChangeStatement(
    const TableInfo& table, std::span<const qint64> keys,
    const std::vector<std::pair<int, Value>>& assignments) const {
    if (keys.empty() || table.name != u"Zakázky") return std::nullopt;
    const int company = table.findColumn(QStringLiteral("Podnik"));
    const int subject = table.findColumn(QStringLiteral("Předmět_revize"));
    const int date = table.findColumn(QStringLiteral("Datum"));
    // A change of anything else leaves the triggers nothing to lock.
    bool moves = assignments.empty();
    std::vector<Value> values;
    int companyParameter = 0, subjectParameter = 0;
    for (const auto& [column, value] : assignments) {
        if (column == company || column == subject) {
            values.push_back(value);
            (column == company ? companyParameter : subjectParameter) = int(values.size()) + 1;
        }
        moves = moves || column == company || column == subject || column == date;
    }
    if (!moves) return std::nullopt;
    Statement lock = prepare(lockGroupsSql(companyParameter, subjectParameter));
    bindKeys(lock, keys, 0);
    lock.bindAll(values, 2);
    return lock;
}

std::string ServerDatabase::returningKeySql(const TableInfo& table) const {
    return " RETURNING " + dialect().keySql(table);
}

QString ServerDatabase::userName() const {
    const char* role = conn_ ? PQuser(conn_) : nullptr;
    return role ? QString::fromUtf8(role) : Database::userName();
}

qint64 ServerDatabase::setColumnOfKeys(const TableInfo& table, std::span<const qint64> keys,
                                       int column, const Value& value) const {
    if (keys.empty()) return 0;
    // One statement for any number of records (the triggers run once for it).
    Statement update = prepare("UPDATE " + quoteIdentifier(table.name) + " SET " +
                               quoteIdentifier(table.columns[size_t(column)].name) +
                               " = $2 WHERE " + dialect().keySql(table) + " = ANY ($1::int8[])");
    bindKeys(update, keys, 0);
    update.bind(2, value);
    update.step();
    return update.affectedRows();
}

qint64 ServerDatabase::deleteRows(const TableInfo& table, std::span<const qint64> keys,
                                  const std::vector<Value>& entry, const QString& belongsTo) const {
    if (keys.empty()) return 0;
    // One statement for any number of records, which keeps them in the bin too.
    const std::string del = "DELETE FROM " + quoteIdentifier(table.name) + " WHERE " +
                            dialect().keySql(table) + " = ANY ($1::int8[])";
    if (!keepsDeleted(table)) {
        Statement plain = prepare(del);
        bindKeys(plain, keys, 0);
        plain.step();
        return plain.affectedRows();
    }
    const int key = table.keyColumn();
    Statement keep =
        prepare("WITH gone AS (" + del + " RETURNING *) " + binInsertSql() + " SELECT $2, " +
                quoteIdentifier(key >= 0 ? table.columns[size_t(key)].name : QStringLiteral("ID")) +
                ", " + binRecordSql(true, table, belongsTo) + ", $3, $4 FROM gone");
    bindKeys(keep, keys, 0);
    keep.bindAll(entry, 2);
    keep.step();
    return keep.affectedRows();
}

void ServerDatabase::backupTo(const QString& target) const {
    makeBackupFile(target);
    try {
        // A file as the program makes it, holding one state of the server's records.
        writeFileSchema(target);
        const SqliteDatabase file(target);
        copyRecords(*this, file);
    } catch (const DataError& e) {
        // A failed backup leaves no file behind.
        QFile::remove(target);
        QFile::remove(target + QStringLiteral("-wal"));
        QFile::remove(target + QStringLiteral("-shm"));
        if (e.reason() == fullDiskReason()) {
            const QString why =
                QStringLiteral("Na disku se složkou %1 není dost místa; záloha nebyla uložena.")
                    .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath()));
            throw DataError(why, why);
        }
        throw;
    }
}

void ServerDatabase::beginSnapshot() const {
    execute("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    readOnly_ = true;
}

void ServerDatabase::beginTransaction() const {
    readOnly_ = false;
    // The triggers' group locks serialise writers only when each statement
    // sees what the writer before it committed, whatever the server's default.
    execute("BEGIN ISOLATION LEVEL READ COMMITTED");
}

bool ServerDatabase::inTransaction() const {
    const PGTransactionStatusType status = PQtransactionStatus(conn_);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

// Bulk transfer ------------------------------------------------------------

namespace {
// COPY's text form: tab between fields, \N for no value, backslash escapes.
void appendCopyField(std::string& line, const Value& value) {
    if (value.isNull()) {
        line += "\\N";
        return;
    }
    std::string text;
    if (value.isDate())
        text = dateText(value.date());
    else if (value.isMoney())
        text = moneyText(value.money().halere);
    else if (value.isInteger())
        text = std::to_string(value.integer());
    else if (value.isDecimal())
        text = decimalText(value.decimal());
    else
        text = serverText(value.text());
    for (const char c : text) {
        switch (c) {
            case '\\':
                line += "\\\\";
                break;
            case '\n':
                line += "\\n";
                break;
            case '\r':
                line += "\\r";
                break;
            case '\t':
                line += "\\t";
                break;
            default:
                line += c;
        }
    }
}

std::optional<std::string> copyFieldText(std::string_view field) {
    if (field == "\\N") return std::nullopt;
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        const char c = field[++i];
        switch (c) {
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'v':
                out += '\v';
                break;
            default:
                out += c;
        }
    }
    return out;
}
}  // namespace

void ServerDatabase::readRows(const TableInfo& table, const std::vector<int>& columns,
                              const RowSink& sink) const {
    std::string names;
    for (int c : columns)
        names += (names.empty() ? "" : ", ") + quoteIdentifier(table.columns[size_t(c)].name);
    // Streamed, row by row: a table of any size passes through a little memory.
    PQclear(run(QStringLiteral("Záznamy nelze číst"),
                "COPY (SELECT " + names + " FROM " + quoteIdentifier(table.name) + " ORDER BY " +
                    dialect().keySql(table) + ") TO STDOUT"));
    std::vector<Value> row;
    char* buffer = nullptr;
    int length;
    std::exception_ptr failure;
    const auto next = [&] {
        // A row, or 0 while the server has sent none yet.
        while ((length = PQgetCopyData(conn_, &buffer, 1)) == 0) {
            awaitInput(false);
            if (!PQconsumeInput(conn_)) return -2;
        }
        return length;
    };
    while (next() > 0) {
        if (!failure) {
            try {
                std::string_view line(buffer, size_t(length));
                if (line.ends_with('\n')) line.remove_suffix(1);
                row.clear();
                size_t start = 0;
                for (size_t k = 0; k < columns.size(); ++k) {
                    const size_t end = std::min(line.find('\t', start), line.size());
                    const auto text = copyFieldText(line.substr(start, end - start));
                    start = end + 1;
                    const FieldKind kind = table.columns[size_t(columns[k])].kind;
                    const int places = table.columns[size_t(columns[k])].places;
                    if (!text) {
                        row.emplace_back();
                    } else if (kind == FieldKind::Decimal && unitsOf(*text, places)) {
                        row.emplace_back(Decimal{*unitsOf(*text, places), places});
                    } else if (kind == FieldKind::Date && julianDayOf(*text)) {
                        row.emplace_back(QDate::fromJulianDay(*julianDayOf(*text)));
                    } else if (kind == FieldKind::Money && halereOf(*text)) {
                        row.emplace_back(Money{*halereOf(*text)});
                    } else if (kind == FieldKind::Integer) {
                        row.emplace_back(qint64(std::atoll(text->c_str())));
                    } else {
                        row.emplace_back(textOfUtf8(text->data(), qsizetype(text->size())));
                    }
                }
                sink(row);
            } catch (...) {
                // The rest is read and dropped, so the connection stays usable.
                failure = std::current_exception();
            }
        }
        PQfreemem(buffer);
    }
    PGresult* end = PQgetResult(conn_);
    while (PGresult* more = PQgetResult(conn_)) PQclear(more);
    check(end, QStringLiteral("Záznamy nelze číst"));
    PQclear(end);
    if (failure) std::rethrow_exception(failure);
}

void ServerDatabase::writeRows(const TableInfo& table, const std::vector<int>& columns,
                               const std::function<void(const RowSink&)>& produce) const {
    std::string names;
    for (int c : columns)
        names += (names.empty() ? "" : ", ") + quoteIdentifier(table.columns[size_t(c)].name);
    PQclear(run(QStringLiteral("Záznamy nelze zapsat"),
                "COPY " + quoteIdentifier(table.name) + " (" + names + ") FROM STDIN"));
    // A server that stops taking the rows (frozen, a network gone quiet)
    // would keep a blocking send waiting for ever: the upload does not block,
    // and waits for room as a request waits for its answer.
    PQsetnonblocking(conn_, 1);
    struct Blocking {
        PGconn* conn;
        ~Blocking() {
            if (conn && PQstatus(conn) == CONNECTION_OK) PQsetnonblocking(conn, 0);
        }
    } blockingAgain{conn_};
    std::string chunk;
    const auto flush = [&] {
        if (chunk.empty()) return;
        for (;;) {
            const int queued = PQputCopyData(conn_, chunk.data(), int(chunk.size()));
            if (queued == 1) break;
            if (queued < 0) fail(QStringLiteral("Záznamy nelze zapsat"));
            awaitSocket(true, false);
            if (!PQconsumeInput(conn_)) fail(QStringLiteral("Záznamy nelze zapsat"));
            sendHeldBack();
        }
        chunk.clear();
        sendHeldBack();
    };
    try {
        produce([&](const std::vector<Value>& row) {
            for (size_t k = 0; k < row.size(); ++k) {
                if (k) chunk += '\t';
                appendCopyField(chunk, row[k]);
            }
            chunk += '\n';
            if (chunk.size() > 256 * 1024) flush();
        });
        flush();
    } catch (const DataError& error) {
        if (error.problem() == DataError::Problem::Connection) throw;  // given up: closed
        // The copy ends unwritten, so that the connection stays usable.
        PQputCopyEnd(conn_, "zápis přerušen");
        sendHeldBack();
        while (PGresult* r = PQgetResult(conn_)) PQclear(r);
        throw;
    } catch (...) {
        PQputCopyEnd(conn_, "zápis přerušen");
        sendHeldBack();
        while (PGresult* r = PQgetResult(conn_)) PQclear(r);
        throw;
    }
    while (PQputCopyEnd(conn_, nullptr) == 0) awaitSocket(true, false);
    sendHeldBack();
    ++roundTrips_;
    awaitAnswer(false);
    PGresult* end = PQgetResult(conn_);
    // Read to the end before judging: a refused copy left unread would make
    // the rollback after it "another command is already in progress".
    while (PGresult* more = PQgetResult(conn_)) PQclear(more);
    check(end, QStringLiteral("Záznamy nelze zapsat"));
    PQclear(end);
    // The identity goes on after the highest key copied; keys it gave itself
    // leave it where it is (lowering it would give a deleted record's key again).
    const int key = table.keyColumn();
    if (key >= 0 && std::find(columns.begin(), columns.end(), key) != columns.end())
        execute("SELECT setval(pg_get_serial_sequence(" +
                quoteLiteral(quoteIdentifier(table.name)) + ", " +
                quoteLiteral(table.columns[size_t(key)].name.toStdString()) + "), max(" +
                quoteIdentifier(table.columns[size_t(key)].name) + ")) FROM " +
                quoteIdentifier(table.name) + " HAVING count(*) > 0");
}

}  // namespace velinor::data
