#include "TypeAhead.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <memory>

#include "MessageBox.h"

namespace velinor::ui {

namespace {
// While the dialog runs: what reaches the owner's window goes to the dialog
// (keys) or nowhere (clicks, a close).
class OwnerInput : public QObject {
    Q_OBJECT
  public:
    OwnerInput(QDialog& dialog, QWidget& owner) : dialog_(&dialog), owner_(owner.window()) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != owner_ || !dialog_) return false;
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::InputMethod: {  // a dead key's letter, an input method's text
                QWidget* target = dialog_->focusWidget() ? dialog_->focusWidget() : dialog_.data();
                const std::unique_ptr<QEvent> copy(event->clone());
                QCoreApplication::sendEvent(target, copy.get());
                return true;
            }
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
                return true;
            case QEvent::Close:
                if (widget == owner_) {
                    event->ignore();
                    return true;
                }
                return false;
            default:
                return false;
        }
    }

  private:
    QPointer<QDialog> dialog_;
    QWidget* owner_;
};
}  // namespace

int execKeepingTypeAhead(QDialog& dialog, QWidget& owner) {
    // The tests' seam runs dialogs its own way.
    if (DialogSeam* seam = DialogSeam::active(); seam && seam->handlesModals())
        return execModal(dialog);
    // Not modal to the window system, which would drop the keys on their way
    // to the owner; modal by the filter instead. The owner's own modality
    // still holds every other window of the program.
    OwnerInput input(dialog, owner);
    qApp->installEventFilter(&input);
    dialog.setWindowModality(Qt::NonModal);
    QPointer<QDialog> alive(&dialog);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(&dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    if (dialog.isVisible()) loop.exec(QEventLoop::DialogExec);
    qApp->removeEventFilter(&input);
    return alive ? alive->result() : int(QDialog::Rejected);
}

}  // namespace velinor::ui

#include "TypeAhead.moc"
