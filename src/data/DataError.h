#pragma once

#include <QString>
#include <stdexcept>

namespace velinor::data {

// Every failure of the data layer reaches the caller as this exception; the
// windows turn it into their error box. The layer itself never shows anything.
class DataError : public std::runtime_error {
  public:
    // `reason` is what the user can act on (a full disk, a read-only file, a
    // file another program holds, a damaged file), when the failure has one.
    explicit DataError(const QString& message, const QString& reason = {})
        : std::runtime_error(message.toStdString()), message_(message), reason_(reason) {}
    const QString& message() const { return message_; }
    const QString& reason() const { return reason_; }

  private:
    QString message_;
    QString reason_;
};

}  // namespace velinor::data
