#pragma once

#include <QString>
#include <stdexcept>

namespace velinor::data {

// Every failure of the data layer reaches the caller as this exception; the
// windows turn it into their error box. The layer itself never shows anything.
class DataError : public std::runtime_error {
  public:
    // What kind of trouble it is, for the box that tells the user: not every
    // failure is a fault of the program.
    enum class Problem {
        Unexpected,
        Connection,  // the server cannot be reached or the connection broke
        Busy,        // another writer holds the records (or wrote at once)
        Refused,     // a value the database cannot keep; nothing was stored
    };
    // `reason` is what the user can act on (a full disk, a read-only file, a
    // file another program holds, a damaged file), when the failure has one.
    explicit DataError(const QString& message, const QString& reason = {},
                       Problem problem = Problem::Unexpected)
        : std::runtime_error(message.toStdString()),
          message_(message),
          reason_(reason),
          problem_(problem) {}
    const QString& message() const { return message_; }
    const QString& reason() const { return reason_; }
    Problem problem() const { return problem_; }

  private:
    QString message_;
    QString reason_;
    Problem problem_;
};

// A reason ("disk je plný; …") said as a sentence of its own.
inline QString asSentence(const QString& reason) {
    return reason.isEmpty() ? reason : reason.at(0).toUpper() + reason.mid(1) + u'.';
}

// The reason a write gives when the disk under a file is full.
inline QString fullDiskReason() {
    return QStringLiteral("disk je plný; rozdělaná změna nebyla uložena");
}

// An edit or a delete that met another user's work: the record was changed or
// deleted since this program read it. Nothing was written; the message says
// so in words for the user, and the list already shows the record as stored.
class RecordConflict : public DataError {
  public:
    // ChangedNotDeleted: a delete found the record changed since it was shown.
    enum class Kind { Changed, Deleted, AlreadyDeleted, ChangedNotDeleted };
    explicit RecordConflict(Kind kind) : DataError(messageFor(kind)), kind_(kind) {}
    Kind kind() const { return kind_; }

  private:
    static QString messageFor(Kind kind) {
        switch (kind) {
            case Kind::Changed:
                return QStringLiteral(
                    "Záznam mezitím změnil jiný uživatel, vaše změny proto nebyly uloženy.\n"
                    "Seznam nyní ukazuje záznam tak, jak je uložen; otevřete jej znovu a změny "
                    "zopakujte.");
            case Kind::Deleted:
                return QStringLiteral(
                    "Záznam mezitím smazal jiný uživatel, vaše změny proto nebyly uloženy.\n"
                    "Ze seznamu byl odebrán.");
            case Kind::ChangedNotDeleted:
                return QStringLiteral(
                    "Záznam mezitím změnil jiný uživatel, proto nebyl smazán.\n"
                    "Seznam nyní ukazuje záznam tak, jak je uložen; chcete-li jej přesto "
                    "smazat, smažte jej znovu.");
            case Kind::AlreadyDeleted:
                break;
        }
        return QStringLiteral("Záznam už smazal jiný uživatel; ze seznamu byl odebrán.");
    }
    Kind kind_;
};

}  // namespace velinor::data
