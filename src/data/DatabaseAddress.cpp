#include "DatabaseAddress.h"

#include <libpq-fe.h>

#include <QStringList>
#include <algorithm>
#include <vector>

namespace velinor::data {

DatabaseAddress DatabaseAddress::server(const QString& connection) {
    DatabaseAddress address(connection);
    address.server_ = true;
    return address;
}

namespace {
// libpq marks the options it never shows with "*".
bool isSecret(const PQconninfoOption& option) {
    return option.dispchar && option.dispchar[0] == '*';
}

// A dbname that libpq reads as a connection description of its own: one
// with "=", or a URI.
bool describesAConnection(const QString& dbname) {
    return dbname.contains(u'=') || dbname.startsWith(QStringLiteral("postgresql://")) ||
           dbname.startsWith(QStringLiteral("postgres://"));
}

// The options given in a connection description, by keyword; empty when
// libpq cannot read it.
struct Given {
    bool readable = false;
    std::vector<std::pair<QByteArray, QString>> options;  // in libpq's order
    QStringList secrets;  // values libpq never shows, nested ones included
    QString value(const char* keyword) const {
        for (const auto& [k, v] : options)
            if (k == keyword) return v;
        return {};
    }
};

Given parse(const QString& description, int depth = 0) {
    Given given;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(description.toUtf8().constData(), &error);
    PQfreemem(error);
    if (!options) return given;
    given.readable = true;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        if (!o->val || !*o->val) continue;
        const QString value = QString::fromUtf8(o->val);
        if (isSecret(*o)) {
            given.secrets << value;
            continue;
        }
        given.options.emplace_back(QByteArray(o->keyword), value);
        // A description inside the dbname: its secrets count too.
        if (QByteArray(o->keyword) == "dbname" && depth < 3 && describesAConnection(value))
            given.secrets << parse(value, depth + 1).secrets;
    }
    PQconninfoFree(options);
    return given;
}
}  // namespace

QString DatabaseAddress::displayName() const {
    if (!server_) return location_;
    // libpq reads the string as it will connect with it; only the parts that
    // say where are shown.
    const Given given = parse(location_);
    if (!given.readable) return QStringLiteral("(neplatný popis spojení)");
    QString service = given.value("service"), host = given.value("host"),
            port = given.value("port"), database = given.value("dbname");
    if (host.isEmpty()) host = given.value("hostaddr");
    // A description inside the dbname says where by its own dbname.
    if (describesAConnection(database)) database = parse(database).value("dbname");
    QStringList parts;
    if (!service.isEmpty()) parts << QStringLiteral("služba %1").arg(service);
    if (!host.isEmpty() || !port.isEmpty())
        parts << (host.isEmpty() ? QStringLiteral("místní") : host) +
                     (port.isEmpty() ? QString() : u':' + port);
    if (!database.isEmpty()) parts << QStringLiteral("databáze %1").arg(database);
    if (parts.isEmpty()) return QStringLiteral("(výchozí spojení)");
    return withoutSecrets(parts.join(QStringLiteral(", ")));
}

bool DatabaseAddress::holdsSecret() const {
    return server_ && !parse(location_).secrets.isEmpty();
}

QString DatabaseAddress::withoutSecrets(QString text) const {
    if (!server_) return text;
    for (const QString& secret : parse(location_).secrets)
        if (!secret.isEmpty()) text.replace(secret, QStringLiteral("***"));
    return text;
}

QString secretOnTheCommandLine() {
    return QStringLiteral(
        "Heslo v popisu spojení na příkazovém řádku by viděl každý uživatel tohoto počítače "
        "(například v seznamu procesů), proto jej program nepřijme. Heslo patří do souboru "
        "~/.pgpass (s právy jen pro vás, chmod 600), spojení lze pojmenovat v souboru "
        "~/.pg_service.conf a zadat jako --server service=JMÉNO.");
}

QString DatabaseAddress::connectionWithoutPassword() const {
    if (!server_) return {};
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(location_.toUtf8().constData(), &error);
    if (!options) {
        PQfreemem(error);
        return {};
    }
    // Where first, as people write it; the rest as libpq lists it.
    static const QByteArrayList first = {"service", "host", "hostaddr", "port", "dbname", "user"};
    std::vector<PQconninfoOption*> given;
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (o->val && *o->val && !isSecret(*o)) given.push_back(o);
    const auto shown = [](PQconninfoOption* o) {
        const QString value = QString::fromUtf8(o->val);
        // A description inside the dbname, without its secrets too.
        if (QByteArray(o->keyword) == "dbname" && describesAConnection(value))
            return DatabaseAddress::server(value).connectionWithoutPassword();
        return value;
    };
    std::stable_sort(given.begin(), given.end(), [](PQconninfoOption* a, PQconninfoOption* b) {
        const auto rank = [](PQconninfoOption* o) {
            const qsizetype at = first.indexOf(QByteArray(o->keyword));
            return at < 0 ? first.size() : at;
        };
        return rank(a) < rank(b);
    });
    QStringList parts;
    for (PQconninfoOption* o : given) {
        QString value = shown(o);
        // Quoted as libpq reads a value: backslash and quote escaped.
        value.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
        const bool plain = !value.isEmpty() && !value.contains(u' ') && !value.contains(u'\\') &&
                           !value.contains(u'\'');
        parts << QString::fromUtf8(o->keyword) + u'=' +
                     (plain ? value : QStringLiteral("'%1'").arg(value));
    }
    PQconninfoFree(options);
    return parts.join(u' ');
}

}  // namespace velinor::data
