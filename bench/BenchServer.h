#pragma once

#include <QString>
#include <QTemporaryDir>

#include "data/DatabaseAddress.h"

namespace velinor::bench {

// The benchmarks' PostgreSQL server: a throw-away cluster started by
// scripts/test-server.sh with durable commits (as the file's are), or the one
// whose connection (without a database) VELINOR_BENCH_SERVER gives.
class Server {
  public:
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // A new empty database on the server.
    data::DatabaseAddress database(const QString& name) const;
    void drop(const QString& name) const;
    // Runs one statement as the administrator, in the database `name`.
    void administer(const QString& sql, const QString& name = QStringLiteral("postgres")) const;

  private:
    QTemporaryDir state_;
    QString connection_;
    bool started_ = false;
};

}  // namespace velinor::bench
