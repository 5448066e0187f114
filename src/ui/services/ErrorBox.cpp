#include "ErrorBox.h"

#include <QWidget>
#include <cstdio>

#include "Busy.h"
#include "MessageBox.h"
#include "data/DataError.h"

namespace velinor::ui {

void unexpectedError(QWidget* parent, const QString& reason) {
    QString text = QStringLiteral(
                       "Došlo k neočekávané chybě!!! Při setrvávajících problémech se poraďte "
                       "s výrobcem programu. (") +
                   kMakerContact + u')';
    if (!reason.isEmpty()) text += QStringLiteral("\n\nPříčina: ") + reason + u'.';
    messageBox(parent, text, QStringLiteral("Chyba!"), BoxIcon::Error);
}

QString reasonOf(const std::exception& error) {
    if (const auto* data = dynamic_cast<const data::DataError*>(&error)) return data->reason();
    return {};
}

void logError(const QWidget* window, const QString& doing, const std::exception& error) {
    const auto* data = dynamic_cast<const data::DataError*>(&error);
    const QString what = data ? data->message() : QString::fromLocal8Bit(error.what());
    const QString where = window ? window->objectName() : QStringLiteral("velinor");
    std::fprintf(stderr, "velinor: %s: %s: %s\n", qUtf8Printable(where), qUtf8Printable(doing),
                 qUtf8Printable(what));
    std::fflush(stderr);
}

bool guarded(QWidget* window, const QString& doing, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const data::RecordConflict& conflict) {
        // Not a fault: another user was first. The user is told what happened.
        defaultPointer(window);
        logError(window, doing, conflict);
        messageBox(window, conflict.message(), QStringLiteral("Upozornění"), BoxIcon::Warning);
        return false;
    } catch (const std::exception& error) {
        defaultPointer(window);
        logError(window, doing, error);
        unexpectedError(window, reasonOf(error));
        return false;
    }
}

}  // namespace velinor::ui
