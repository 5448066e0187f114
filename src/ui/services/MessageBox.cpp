#include "MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace velinor::ui {

namespace {
DialogSeam*& activeSeam() {
    static DialogSeam* seam = nullptr;
    return seam;
}
}  // namespace

DialogSeam::DialogSeam() {
    activeSeam() = this;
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
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        box.exec();
        return Answer::Ok;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Czech whatever the machine's language.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ano"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Ne"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

QString saveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                     const QString& filter, QString* selectedFilter) {
    if (DialogSeam* seam = DialogSeam::active()) {
        seam->proposedFiles_.push_back(proposed);
        if (seam->files_.empty()) return {};
        QString chosen = seam->files_.front();
        seam->files_.pop_front();
        return chosen;
    }
    return QFileDialog::getSaveFileName(ownerWindow(parent), caption, proposed, filter,
                                        selectedFilter);
}

QWidget* ownerWindow(QWidget* parent) {
    const auto framed = [](QWidget* w) {
        return w && w->isVisible() && !w->windowFlags().testFlag(Qt::FramelessWindowHint) &&
               (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog);
    };
    if (parent && parent->window()->isVisible()) return parent;
    if (QWidget* active = QApplication::activeWindow(); framed(active)) return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (framed(w)) return w;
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
        return result;
    }
    return dialog.exec();
}

}  // namespace velinor::ui
