#pragma once

#include <QString>
#include <stdexcept>

namespace velinor::data {

// Every failure of the data layer reaches the caller as this exception; the
// windows turn it into their error box. The layer itself never shows anything.
class DataError : public std::runtime_error {
  public:
    explicit DataError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

  private:
    QString message_;
};

}  // namespace velinor::data
