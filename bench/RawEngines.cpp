/*
 * Runs a given statement directly through SQLite or libpq, to show what the engine alone costs.
 * The factory picks the engine by the kind of address, and the object it returns keeps one
 * connection open until it is destroyed. Each run binds the parameters, steps through the rows,
 * touches every column and gives the row count. A connection that cannot be opened is reported by
 * an exception.
 */
#include "RawEngines.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <stdexcept>

#include "data/SqlFunctions.h"

namespace velinor::bench {

namespace {

class RawFile final : public RawEngine {
  public:
    explicit RawFile(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("raw SQLite: cannot open the file");
        data::registerSqlFunctions(db_);
    }
    ~RawFile() override { sqlite3_close_v2(db_); }

    long long run(const std::string& sql, const std::vector<data::Value>& params) override {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("raw SQLite: ") + sqlite3_errmsg(db_));
        // Dates go in as Julian day numbers and money as whole haléře, matching how the generated
        // file stores them. A value that fits none of the branches stays unbound, which SQLite
        // treats as NULL.
        for (size_t k = 0; k < params.size(); ++k) {
            const data::Value& v = params[k];
            const int at = int(k + 1);
            if (v.isText()) {
                const QByteArray utf8 = v.text().toUtf8();
                sqlite3_bind_text(stmt, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            } else if (v.isDate()) {
                sqlite3_bind_int64(stmt, at, v.date().toJulianDay());
            } else if (v.isMoney()) {
                sqlite3_bind_int64(stmt, at, v.money().halere);
            } else if (v.isInteger()) {
                sqlite3_bind_int64(stmt, at, v.integer());
            }
        }
        long long rows = 0, bytes = 0;
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                    bytes += sqlite3_column_bytes(stmt, c);
                else
                    bytes += sqlite3_column_int64(stmt, c);
            }
        }
        sqlite3_finalize(stmt);
        // Testing the sum makes the result depend on the column reads, so they cannot be dropped
        // as unused work. The row count is returned unless the sum is exactly -1.
        return rows + (bytes == -1 ? 1 : 0);
    }

  private:
    sqlite3* db_ = nullptr;
};

class RawServer final : public RawEngine {
  public:
    explicit RawServer(const QString& connection) {
        // The added setting needs a connection text in keyword=value form; it makes the server
        // exchange text as UTF-8, which the parameters are in.
        conn_ = PQconnectdb((connection + QStringLiteral(" client_encoding=UTF8")).toUtf8());
        if (PQstatus(conn_) != CONNECTION_OK)
            throw std::runtime_error(std::string("raw libpq: ") + PQerrorMessage(conn_));
    }
    ~RawServer() override { PQfinish(conn_); }

    long long run(const std::string& sql, const std::vector<data::Value>& params) override {
        // Every parameter gets a text, a null one too, so that positions in both vectors agree.
        // Money of 12345 haléře becomes "123.45".
        std::vector<std::string> texts;
        for (const data::Value& v : params) {
            if (v.isDate())
                texts.push_back(v.date().toString(Qt::ISODate).toStdString());
            else if (v.isMoney())
                texts.push_back(
                    QString::number(double(v.money().halere) / 100.0, 'f', 2).toStdString());
            else
                texts.push_back(v.toText().toStdString());
        }
        // Pointers are taken only once `texts` is complete, as a growing vector moves its strings.
        // A null pointer is sent as SQL NULL.
        std::vector<const char*> values;
        for (size_t k = 0; k < params.size(); ++k)
            values.push_back(params[k].isNull() ? nullptr : texts[k].c_str());
        // Single-row mode must be asked for right after sending, before the first result is
        // fetched.
        if (!PQsendQueryParams(conn_, sql.c_str(), int(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0) ||
            !PQsetSingleRowMode(conn_))
            throw std::runtime_error(std::string("raw libpq: ") + PQerrorMessage(conn_));
        long long rows = 0, bytes = 0;
        // Fetching goes on until null, which libpq requires before the next command. After the
        // single rows comes a closing PGRES_TUPLES_OK result without rows, so it is not counted.
        while (PGresult* result = PQgetResult(conn_)) {
            const ExecStatusType status = PQresultStatus(result);
            if (status == PGRES_SINGLE_TUPLE) {
                ++rows;
                for (int c = 0; c < PQnfields(result); ++c) bytes += PQgetlength(result, 0, c);
            } else if (status != PGRES_TUPLES_OK) {
                // The message belongs to the result, so it is copied before PQclear.
                const std::string why = PQresultErrorMessage(result);
                PQclear(result);
                throw std::runtime_error("raw libpq: " + why);
            }
            PQclear(result);
        }
        return rows + (bytes == -1 ? 1 : 0);
    }

  private:
    PGconn* conn_ = nullptr;
};

}  // namespace

std::unique_ptr<RawEngine> RawEngine::open(const data::DatabaseAddress& address) {
    if (address.isServer()) return std::make_unique<RawServer>(address.location());
    return std::make_unique<RawFile>(address.location());
}

}  // namespace velinor::bench
