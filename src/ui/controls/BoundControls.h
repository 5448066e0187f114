#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <functional>

namespace velinor::data {
class RecordSource;
}

namespace velinor::ui {

// Calls `show` with the text of a field of the source's current record (empty
// when no record is current) whenever the record or its values change.
void bindField(QObject* control, data::RecordSource& source, const QString& field,
               const std::function<void(const QString&)>& show);

// A label showing a field of the current record.
class BoundLabel : public QLabel {
    Q_OBJECT
  public:
    BoundLabel(data::RecordSource& source, const QString& field, QWidget* parent = nullptr);
};

// A read-only multi-line text box showing a field of the current record (notes).
class BoundTextBox : public QPlainTextEdit {
    Q_OBJECT
  public:
    BoundTextBox(data::RecordSource& source, const QString& field, QWidget* parent = nullptr);
};

}  // namespace velinor::ui
