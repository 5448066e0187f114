#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

class QDialog;
class QWidget;

namespace velinor::ui {

enum class BoxIcon { Error, Warning, Question, Information };
enum class BoxButtons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

// A message box with a fixed Czech title, one of the four icons and "OK" or
// "Ano"/"Ne" buttons.
Answer messageBox(QWidget* parent, const QString& text, const QString& title, BoxIcon icon,
                  BoxButtons buttons = BoxButtons::Ok);

// A box's text, title and icon, as the windows' tables give them.
struct Notice {
    QString text;
    QString title;
    BoxIcon icon;
};
inline Answer messageBox(QWidget* parent, const Notice& notice,
                         BoxButtons buttons = BoxButtons::Ok) {
    return messageBox(parent, notice.text, notice.title, notice.icon, buttons);
}

struct ShownBox {
    QString text;
    QString title;
    BoxIcon icon;
    BoxButtons buttons;
};

// The seam through which tests answer message boxes and modal dialogs. While a
// seam is alive nothing is shown: each box takes the next queued answer (Ok for
// an OK box, No for a question when none is queued) and is recorded.
class DialogSeam {
  public:
    DialogSeam();
    ~DialogSeam();
    DialogSeam(const DialogSeam&) = delete;
    DialogSeam& operator=(const DialogSeam&) = delete;

    void answer(Answer next) { answers_.push_back(next); }
    // The next file dialog gives this file (empty: the user cancels).
    void answerFile(const QString& path) { files_.push_back(path); }
    // The files the file dialogs proposed, in order.
    const std::vector<QString>& proposedFiles() const { return proposedFiles_; }
    const std::vector<ShownBox>& shown() const { return shown_; }
    void clearShown() { shown_.clear(); }

    // Runs in place of a modal dialog's event loop: the dialog is shown, the
    // handler works with it and returns the dialog's result. Without a handler
    // modal dialogs run as usual.
    void onModal(std::function<int(QDialog&)> handler) { modal_ = std::move(handler); }
    bool handlesModals() const { return bool(modal_); }

    static DialogSeam* active();

  private:
    friend Answer messageBox(QWidget*, const QString&, const QString&, BoxIcon, BoxButtons);
    friend int execModal(QDialog& dialog);
    friend QString saveFileName(QWidget*, const QString&, const QString&, const QString&,
                                const QString&, QString*);
    std::deque<Answer> answers_;
    std::deque<QString> files_;
    std::vector<QString> proposedFiles_;
    std::vector<ShownBox> shown_;
    std::function<int(QDialog&)> modal_;
};

// A file dialog for saving a file of a kind ("pdf", "tabulka", "obrázek"),
// proposing `fileName` in the folder where the user last saved a file of
// that kind (the documents folder the first time); the file the user chose,
// or empty when the user cancelled. `selectedFilter`, when given, names the
// filter chosen first and hears the one the user chose (tests leave it).
QString saveFileName(QWidget* parent, const QString& caption, const QString& kind,
                     const QString& fileName, const QString& filter,
                     QString* selectedFilter = nullptr);
// Where the folders chosen are remembered for the next run (the program
// names ~/.config/Kvarton/Velinor/slozky.ini); until then, for the run only.
void keepSaveFoldersIn(const QString& settingsFile);
// A record's or list's words made fit for a file's name: no slash, no
// control character.
QString fileNameOf(QString words);

// Shows a dialog modally; returns when it is closed (or as the seam decides).
int execModal(QDialog& dialog);

// Shows a loaded dialog modally, unless its load found nothing to show (the
// record is gone).
template <class Dialog>
int execLoaded(Dialog& dialog) {
    if constexpr (requires { dialog.nothingToShow(); })
        if (dialog.nothingToShow()) return 0;  // QDialog::Rejected
    return execModal(dialog);
}

// Builds a dialog, runs its load step and shows it modally. The dialog is
// gone when it is closed, so every opening starts afresh.
template <class Dialog, class... Args>
int openModal(Args&&... args) {
    Dialog dialog(std::forward<Args>(args)...);
    dialog.load();
    return execLoaded(dialog);
}

// The window a box or dialog opened from `parent` stands centred over: the
// parent when it is shown, else the active window, else any shown window with
// a frame (a list that is still loading is not shown yet: its boxes stand
// over the main window).
QWidget* ownerWindow(QWidget* parent);

}  // namespace velinor::ui
