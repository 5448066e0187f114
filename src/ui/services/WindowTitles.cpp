/*
 * Installs an event filter on the application object, so the show and retitle events of all
 * widgets pass through one place. For an ordinary framed window or dialog with a title, the filter
 * measures that title in a bold, enlarged application font, adds the room for the controls, and
 * widens the window if it is too narrow. The application object must exist first, since both the
 * filter and the measuring use it.
 */
#include "WindowTitles.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QWidget>

namespace velinor::ui {

namespace {
// The bar's icon, its three buttons and their margins.
constexpr int kBarControls = 140;

class TitleFitter : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange)
            if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow())
                fit(*window);
        // The event goes on to its receiver; the filter just watches.
        return false;
    }

  private:
    static void fit(QWidget& window) {
        const Qt::WindowType type = window.windowType();
        if ((type != Qt::Window && type != Qt::Dialog) || window.windowTitle().isEmpty() ||
            window.windowFlags().testFlag(Qt::FramelessWindowHint))
            return;
        const int needed = titleBarWidth(window.windowTitle());
        if (window.width() >= needed) return;
        if (window.minimumWidth() == window.maximumWidth()) {
            window.setFixedWidth(needed);  // a dialog of a fixed size grows by its width alone
            return;
        }
        // Raising the minimum keeps the user from dragging the window narrower than its title
        // afterwards.
        window.setMinimumWidth(std::max(window.minimumWidth(), needed));
        window.resize(needed, window.height());
    }
};
}  // namespace

int titleBarWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    // Title fonts run a little larger than the windows' own.
    font.setPointSizeF(font.pointSizeF() * 1.15);
    return QFontMetrics(font).horizontalAdvance(title) + kBarControls;
}

void keepTitlesWhole() {
    static TitleFitter* fitter = nullptr;
    if (fitter) return;
    fitter = new TitleFitter(qApp);
    qApp->installEventFilter(fitter);
}

}  // namespace velinor::ui

#include "WindowTitles.moc"
