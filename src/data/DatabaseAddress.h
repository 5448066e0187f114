#pragma once

#include <QString>

namespace velinor::data {

// Where the records are: a database file, or a PostgreSQL server named by a
// libpq connection string or URI ("service=kancelar", "host=… dbname=…",
// "postgresql://…").
class DatabaseAddress {
  public:
    DatabaseAddress() = default;
    // A path names a file: what the program always opened.
    DatabaseAddress(const QString& filePath)
        : location_(filePath) {}  // NOLINT: a path is an address
    static DatabaseAddress server(const QString& connection);

    bool isServer() const { return server_; }
    bool isEmpty() const { return location_.isEmpty(); }
    // The file's path, or the server's connection string (with any password in it).
    const QString& location() const { return location_; }
    // What messages call it: the file's path, or the server's "host:port,
    // databáze name" (or its service), never a password; messages say
    // "server" themselves.
    QString displayName() const;
    // The server's connection string as it may be shown and copied into a
    // command: every part of it but the secrets (whatever libpq itself hides:
    // the password, the SSL key's passphrase).
    QString connectionWithoutPassword() const;
    // Whether the connection string itself holds such a secret, also inside
    // its dbname (which libpq may read as a description of its own).
    bool holdsSecret() const;
    // A text (libpq's own words) with every secret of the connection string
    // replaced by "***".
    QString withoutSecrets(QString text) const;

    friend bool operator==(const DatabaseAddress&, const DatabaseAddress&) = default;

  private:
    QString location_;
    bool server_ = false;
};

// Why a connection given on a command line may hold no password (what the
// program and its tools say when one does).
QString secretOnTheCommandLine();

}  // namespace velinor::data
