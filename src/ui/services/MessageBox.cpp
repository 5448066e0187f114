/*
 * Shows message boxes, save dialogs and modal dialogs, and can divert them to a DialogSeam. The
 * seam registers itself in a static pointer while it lives; messageBox, saveFileName and execModal
 * look there and take queued answers, queued files or a handler in place of the user. Without it
 * they open real Qt dialogs, with ownerWindow finding the window for them to stand over. Save
 * folders are remembered per kind in a static map, and in a settings file once one is named.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <map>

namespace velinor::ui {

namespace {
DialogSeam*& activeSeam() {
    static DialogSeam* seam = nullptr;
    return seam;
}
}  // namespace

DialogSeam::DialogSeam() {
    activeSeam() = this;
    // Each seam starts as a run does: no folder remembered yet.
    keepSaveFoldersIn({});
}
DialogSeam::~DialogSeam() {
    activeSeam() = nullptr;
}
DialogSeam* DialogSeam::active() {
    return activeSeam();
}

Answer messageBox(QWidget* parent, const QString& text, const QString& title, BoxIcon icon,
                  BoxButtons buttons) {
    if (DialogSeam* seam = DialogSeam::active()) {
        // The box is recorded before an answer is taken, so shown() lists it even when the queue
        // is empty.
        seam->shown_.push_back({text, title, icon, buttons});
        if (!seam->answers_.empty()) {
            const Answer a = seam->answers_.front();
            seam->answers_.pop_front();
            return a;
        }
        return buttons == BoxButtons::Ok ? Answer::Ok : Answer::No;
    }
    QMessageBox box(ownerWindow(parent));
    box.setWindowTitle(title);
    box.setText(text);
    // In the order of BoxIcon: error, warning, question, information.
    static const QMessageBox::Icon icons[] = {QMessageBox::Critical, QMessageBox::Warning,
                                              QMessageBox::Question, QMessageBox::Information};
    box.setIcon(icons[int(icon)]);
    if (buttons == BoxButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        // button() returns null until the standard buttons are set, so the texts come after them.
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        box.exec();
        return Answer::Ok;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Czech whatever the machine's language.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ano"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Ne"));
    box.setDefaultButton(QMessageBox::Yes);
    // Esc or the close box is not Yes, so it counts as No.
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

namespace {
QString& saveFoldersFile() {
    static QString file;
    return file;
}
std::map<QString, QString>& saveFoldersOfRun() {
    static std::map<QString, QString> folders;
    return folders;
}

QString saveFolderFor(const QString& kind) {
    // An unknown kind gets an empty entry here, which reads as nothing remembered and leads on to
    // the settings file.
    QString folder = saveFoldersOfRun()[kind];
    if (folder.isEmpty() && !saveFoldersFile().isEmpty())
        folder = QSettings(saveFoldersFile(), QSettings::IniFormat)
                     .value(QStringLiteral("ulozeno/") + kind)
                     .toString();
    // A folder gone since (a stick pulled out) is no place to propose.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}

void rememberSaveFolder(const QString& kind, const QString& chosen) {
    const QString folder = QFileInfo(chosen).absolutePath();
    saveFoldersOfRun()[kind] = folder;
    if (!saveFoldersFile().isEmpty())
        QSettings(saveFoldersFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("ulozeno/") + kind, folder);
}
}  // namespace

void keepSaveFoldersIn(const QString& settingsFile) {
    saveFoldersFile() = settingsFile;
    // Folders of the run win over the file, so they are dropped for the new file to be read.
    saveFoldersOfRun().clear();
}

// Works on its own copy. For example ". Karta  7/24" becomes ". Karta  7-24", then ". Karta 7-24"
// with single blanks, " Karta 7-24" without the dot and "Karta 7-24" after the last trim. Words
// made only of dots come out empty.
QString fileNameOf(QString words) {
    for (QChar& c : words)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) c = u'-';
    words = words.simplified();
    while (words.startsWith(u'.')) words.remove(0, 1);
    return words.left(120).trimmed();
}

QString saveFileName(QWidget* parent, const QString& caption, const QString& kind,
                     const QString& fileName, const QString& filter, QString* selectedFilter) {
    const QString proposed = QDir(saveFolderFor(kind)).filePath(fileName);
    QString chosen;
    if (DialogSeam* seam = DialogSeam::active()) {
        seam->proposedFiles_.push_back(proposed);
        // No queued file counts as a cancelled dialog.
        if (seam->files_.empty()) return {};
        chosen = seam->files_.front();
        seam->files_.pop_front();
    } else {
        chosen = QFileDialog::getSaveFileName(ownerWindow(parent), caption, proposed, filter,
                                              selectedFilter);
    }
    // A cancelled dialog leaves the remembered folder as it was.
    if (!chosen.isEmpty()) rememberSaveFolder(kind, chosen);
    return chosen;
}

QWidget* ownerWindow(QWidget* parent) {
    // Frameless windows such as the wait window are passed over.
    const auto framed = [](QWidget* w) {
        return w && w->isVisible() && !w->windowFlags().testFlag(Qt::FramelessWindowHint) &&
               (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog);
    };
    if (parent && parent->window()->isVisible()) return parent;
    if (QWidget* active = QApplication::activeWindow(); framed(active)) return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (framed(w)) return w;
    // Nothing better was found, so the result may be null or a widget not shown.
    return parent;
}

int execModal(QDialog& dialog) {
    // Dialogs open centred on the window they were opened from.
    if (!dialog.parentWidget())
        if (QWidget* owner = ownerWindow(nullptr); owner && owner != &dialog)
            dialog.move(owner->frameGeometry().center() - dialog.rect().center());
    DialogSeam* seam = DialogSeam::active();
    if (seam && seam->modal_) {
        dialog.show();
        const int result = seam->modal_(dialog);
        // As after a real modal run, the dialog is closed (and so unloaded).
        if (dialog.isVisible()) dialog.close();
        // The handler's value is returned, not the dialog's own result().
        return result;
    }
    return dialog.exec();
}

}  // namespace velinor::ui
