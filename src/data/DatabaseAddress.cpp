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

QString DatabaseAddress::displayName() const {
    if (!server_) return location_;
    // libpq reads the string as it will connect with it; only the parts that
    // say where are shown.
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(location_.toUtf8().constData(), &error);
    if (!options) {
        PQfreemem(error);
        return QStringLiteral("(neplatný popis spojení)");
    }
    QString service, host, port, database;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        if (!o->val || !*o->val) continue;
        const QString value = QString::fromUtf8(o->val);
        const QByteArray keyword(o->keyword);
        if (keyword == "service") service = value;
        if (keyword == "host" || (keyword == "hostaddr" && host.isEmpty())) host = value;
        if (keyword == "port") port = value;
        if (keyword == "dbname") database = value;
    }
    PQconninfoFree(options);
    QStringList parts;
    if (!service.isEmpty()) parts << QStringLiteral("služba %1").arg(service);
    if (!host.isEmpty() || !port.isEmpty())
        parts << (host.isEmpty() ? QStringLiteral("místní") : host) +
                     (port.isEmpty() ? QString() : u':' + port);
    if (!database.isEmpty()) parts << QStringLiteral("databáze %1").arg(database);
    if (parts.isEmpty()) return QStringLiteral("(výchozí spojení)");
    return parts.join(QStringLiteral(", "));
}

namespace {
// libpq marks the options it never shows with "*".
bool isSecret(const PQconninfoOption& option) {
    return option.dispchar && option.dispchar[0] == '*';
}
}  // namespace

bool DatabaseAddress::holdsSecret() const {
    if (!server_) return false;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(location_.toUtf8().constData(), &error);
    PQfreemem(error);
    bool secret = false;
    for (PQconninfoOption* o = options; o && o->keyword; ++o)
        secret = secret || (o->val && *o->val && isSecret(*o));
    PQconninfoFree(options);
    return secret;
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
    std::stable_sort(given.begin(), given.end(), [](PQconninfoOption* a, PQconninfoOption* b) {
        const auto rank = [](PQconninfoOption* o) {
            const qsizetype at = first.indexOf(QByteArray(o->keyword));
            return at < 0 ? first.size() : at;
        };
        return rank(a) < rank(b);
    });
    QStringList parts;
    for (PQconninfoOption* o : given) {
        QString value = QString::fromUtf8(o->val);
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
