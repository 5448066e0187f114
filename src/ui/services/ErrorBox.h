#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace velinor::ui {

// The maker's contact line at the end of the unexpected-error box.
inline const QString kMakerContact = QStringLiteral("Kvarton, podpora@velinor.example");

// The box every guarded handler shows when a step fails. A reason the user
// can act on (a full disk, a read-only file, a file another program holds, a
// damaged file) is added below the box's own text.
void unexpectedError(QWidget* parent, const QString& reason = {});

// A broken connection, another writer holding the records or a value the
// database cannot keep get a box of their own that says just that; whether
// the failure was one of them (and its box shown).
bool problemBox(QWidget* parent, const std::exception& error);
// The box for a failure: problemBox's, else the unexpected-error box.
void errorBox(QWidget* parent, const std::exception& error);

// A server silent for half a minute in the middle of a request is named in a
// box of its own that asks whether to wait longer or to give the request up.
void askAboutSilentServers();

// The reason an error gives the user, when it has one.
QString reasonOf(const std::exception& error);

// Writes a caught error to standard error: the window, what was being done
// and the error's own words, for whoever looks into a problem later.
void logError(const QWidget* window, const QString& doing, const std::exception& error);

// Runs a handler's body; at its first failure restores the default pointer of
// `window`, logs the error with `doing` (what the handler was doing) and
// shows its box (errorBox); another user's change met on the way is told in
// a box of its own. Returns whether it went
// through.
bool guarded(QWidget* window, const QString& doing, const std::function<void()>& body);

}  // namespace velinor::ui
