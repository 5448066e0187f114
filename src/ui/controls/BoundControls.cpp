/*
 * Keeps a control's text in step with one field of a record source: a single update function runs
 * once at binding and again on each of three source signals.
 */
#include "BoundControls.h"

#include "data/DataError.h"
#include "data/RecordSource.h"

namespace velinor::ui {

void bindField(QObject* control, data::RecordSource& source, const QString& field,
               const std::function<void(const QString&)>& show) {
    // The source is captured by reference but is also the sender, so its end ends the connections;
    // the control as context does the same for whatever `show` holds of it.
    auto update = [&source, field, show] {
        QString text;
        try {
            data::Recordset& rs = source.recordset();
            if (rs.AbsolutePosition() >= 0) text = rs.Fields(field).value().toText();
        } catch (const data::DataError&) {
            // No result or no such field: the control stays empty.
        }
        show(text);
    };
    QObject::connect(&source, &data::RecordSource::Reposition, control, update);
    QObject::connect(&source, &data::RecordSource::refreshed, control, update);
    QObject::connect(&source, &data::RecordSource::rowChanged, control, update);
    update();
}

BoundLabel::BoundLabel(data::RecordSource& source, const QString& field, QWidget* parent)
    : QLabel(parent) {
    // Without this a field value that looks like HTML would be rendered as markup.
    setTextFormat(Qt::PlainText);
    bindField(this, source, field, [this](const QString& text) { setText(text); });
}

BoundTextBox::BoundTextBox(data::RecordSource& source, const QString& field, QWidget* parent)
    : QPlainTextEdit(parent) {
    setReadOnly(true);
    bindField(this, source, field, [this](const QString& text) { setPlainText(text); });
}

}  // namespace velinor::ui
