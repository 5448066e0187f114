/*
 * Turns caught exceptions into Czech boxes and log lines. A handler runs its body through guarded,
 * which on failure resets the pointer, logs, and then picks a box: a record conflict gets its own,
 * other errors go to errorBox, which tries problemBox and falls back on unexpectedError.
 * Separately, a callback registered with the database asks whether to keep waiting for a silent
 * server.
 */
#include "ErrorBox.h"

#include <QApplication>
#include <QThread>
#include <QWidget>
#include <cstdio>

#include "Busy.h"
#include "MessageBox.h"
#include "data/DataError.h"
#include "data/Database.h"

namespace velinor::ui {

void unexpectedError(QWidget* parent, const QString& reason) {
    QString text = QStringLiteral(
                       "Došlo k neočekávané chybě!!! Při setrvávajících problémech se poraďte "
                       "s výrobcem programu. (") +
                   kMakerContact + u')';
    // An empty reason adds no paragraph, so the box ends at the contact line.
    if (!reason.isEmpty()) text += QStringLiteral("\n\nPříčina: ") + reason + u'.';
    messageBox(parent, text, QStringLiteral("Chyba!"), BoxIcon::Error);
}

bool problemBox(QWidget* parent, const std::exception& error) {
    const auto* data = dynamic_cast<const data::DataError*>(&error);
    using Problem = data::DataError::Problem;
    // False means no box was shown and the caller must show one; a DataError without a reason ends
    // here too, as there would be nothing to say.
    if (!data || data->problem() == Problem::Unexpected || data->reason().isEmpty()) return false;
    // Not a fault of the program: the reason alone, as a sentence.
    QString text = data::asSentence(data->reason());
    QString title = QStringLiteral("Upozornění");
    if (data->problem() == Problem::Connection) {
        text += QStringLiteral("\n\nProgram se při další akci spojí znovu.");
        title = QStringLiteral("Spojení se serverem");
    }
    messageBox(parent, text, title, BoxIcon::Warning);
    return true;
}

void errorBox(QWidget* parent, const std::exception& error) {
    if (!problemBox(parent, error)) unexpectedError(parent, reasonOf(error));
}

void askAboutSilentServers() {
    // The result tells the database whether to go on waiting: true waits, false gives the request
    // up.
    data::Database::setSilentServerQuestion([](const QString& server, int seconds) {
        // A connection of a thread of its own (the reminder's count) is given
        // up: only the windows' thread may show a box.
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) return false;
        // The hourglass comes off while the question is open and returns only if the wait goes on.
        defaultPointer(QApplication::activeWindow());
        const bool wait =
            messageBox(QApplication::activeWindow(),
                       QStringLiteral("Server neodpovídá: %1 neposlal odpověď už %2 s.\n\n"
                                      "Chcete na něj čekat dál? Ne požadavek zruší; rozdělaná "
                                      "změna se neuloží.")
                           .arg(server)
                           .arg(seconds),
                       QStringLiteral("Server neodpovídá"), BoxIcon::Warning,
                       BoxButtons::YesNo) == Answer::Yes;
        if (wait) hourglass(QApplication::activeWindow());
        return wait;
    });
}

QString reasonOf(const std::exception& error) {
    if (const auto* data = dynamic_cast<const data::DataError*>(&error)) return data->reason();
    return {};
}

void logError(const QWidget* window, const QString& doing, const std::exception& error) {
    const auto* data = dynamic_cast<const data::DataError*>(&error);
    // A DataError carries its text as a QString; what() of the others is read as bytes in the
    // local encoding.
    const QString what = data ? data->message() : QString::fromLocal8Bit(error.what());
    const QString where = window ? window->objectName() : QStringLiteral("velinor");
    std::fprintf(stderr, "velinor: %s: %s: %s\n", qUtf8Printable(where), qUtf8Printable(doing),
                 qUtf8Printable(what));
    std::fflush(stderr);
}

bool guarded(QWidget* window, const QString& doing, const std::function<void()>& body) {
    // RecordConflict must stay the first handler: it is a std::exception too, so the general one
    // would take it. Anything not derived from std::exception passes through to the caller.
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
        errorBox(window, error);
        return false;
    }
}

}  // namespace velinor::ui
