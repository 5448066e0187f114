/*
 * Carries out the printer operations with Qt's QPrinter and QPainter, and decides where a printout
 * goes. createPrinter() prefers a factory set by tests; otherwise it takes the target from
 * choosePrintTarget() and wraps it in a QtPrinter. That object only remembers font and position
 * until the first output opens the job, and it holds the job until endDoc() or killDoc(). The test
 * hooks are kept in static variables inside functions and stay set until they are replaced.
 */
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "Printer.h"
#include "data/Clock.h"
#include "ui/services/MessageBox.h"

namespace velinor::ui {

namespace {

// The printouts ask for "Arial Narrow CE"; Liberation Sans Narrow has its metrics.
QString resolveFontName(const QString& name) {
    // The prefix test catches the name with and without "CE"; other names pass unchanged.
    if (name.startsWith(QStringLiteral("Arial Narrow")))
        return QStringLiteral("Liberation Sans Narrow");
    return name;
}

class QtPrinter : public Printer {
  public:
    explicit QtPrinter(PrintTarget target) : target_(std::move(target)) {}
    void setFontName(const QString& name) override { font_.setFamily(resolveFontName(name)); }
    void setFontSize(int points) override { font_.setPointSize(points); }
    void setPortrait() override { portrait_ = true; }
    void setCurrentX(int twips) override { x_ = twips; }
    void setCurrentY(int twips) override { y_ = twips; }

    void print(const QString& text) override {
        begin();
        // The setters change only font_, so the painter has to be given the font anew for each
        // text.
        painter_.setFont(font_);
        const QFontMetricsF metrics(font_, &printer_);
        // Twips to device pixels; the text's top-left corner at the current point.
        const double scale = printer_.resolution() / 1440.0;
        // drawText() takes the baseline, so the ascent is added to reach the top-left corner. At
        // 1200 dots per inch the scale is 0.833, and x 5500 becomes pixel 4583.
        painter_.drawText(QPointF(x_ * scale, y_ * scale + metrics.ascent()), text);
    }

    void drawPicture(const QImage& picture, int widthTwips, int heightTwips) override {
        begin();
        // The job has been started by now, so a null picture draws nothing but still counts as
        // output.
        if (picture.isNull()) return;
        const double scale = printer_.resolution() / 1440.0;
        const QSizeF box(widthTwips * scale, heightTwips * scale);
        // A 2000x1240 picture fills a 10500x6510 box exactly, as both sides grow 5.25 times. A
        // square one becomes 6510x6510 and sits at the box's left edge, not in its middle.
        const QSizeF fitted = QSizeF(picture.size()).scaled(box, Qt::KeepAspectRatio);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
        painter_.drawImage(QRectF(QPointF(x_ * scale, y_ * scale), fitted), picture);
    }

    void newPage() override {
        // A page change before any output first opens the job, which leaves the first page empty.
        begin();
        if (!printer_.newPage()) throw PrintError("the printer refused a new page");
    }

    void endDoc() override {
        // When end() fails, started_ stays true, so the killDoc() that follows in the failure path
        // still has a job to give up.
        if (started_ && !painter_.end()) throw PrintError("the printer did not finish the job");
        started_ = false;
    }

    void killDoc() override {
        if (!started_) return;
        // The abort comes before end(), which on its own would complete the job in the normal way.
        printer_.abort();
        painter_.end();
        started_ = false;
    }

    // Drops a job that nobody finished; after endDoc() it does nothing. It runs while printer_ and
    // painter_ both still exist.
    ~QtPrinter() override { killDoc(); }

  private:
    void begin() {
        // Target and orientation are read once, at the first output; later changes to them have no
        // effect on the running job.
        if (started_) return;
        if (!target_.pdfFile.isEmpty()) {
            printer_.setOutputFormat(QPrinter::PdfFormat);
            printer_.setOutputFileName(target_.pdfFile);
        } else {
            printer_.setPrinterName(target_.printer);
        }
        printer_.setPageOrientation(portrait_ ? QPageLayout::Portrait : QPageLayout::Landscape);
        printer_.setFullPage(false);  // the origin is the printable area's corner
        // If this fails, started_ stays false, so killDoc() finds nothing to give up and the next
        // output tries to start again.
        if (!painter_.begin(&printer_)) throw PrintError("the printer cannot start a job");
        started_ = true;
    }

    PrintTarget target_;
    QPrinter printer_{QPrinter::HighResolution};
    // Declared after printer_ so that it is destroyed before the device it paints on.
    QPainter painter_;
    QFont font_;
    bool portrait_ = true;
    bool started_ = false;
    int x_ = 0, y_ = 0;
};

}  // namespace

void RecordingPrinter::drawPicture(const QImage& picture, int widthTwips, int heightTwips) {
    const QSize drawn = picture.size();
    log_->push_back(QStringLiteral("picture %1x%2 in %3x%4")
                        .arg(drawn.width())
                        .arg(drawn.height())
                        .arg(widthTwips)
                        .arg(heightTwips));
}

namespace {

// Returns a reference to the one stored function, so the setter below can assign through it. Being
// local, it is ready on first use, whatever the order in which other statics are set up.
std::function<std::unique_ptr<Printer>()>& factory() {
    static std::function<std::unique_ptr<Printer>()> f;
    return f;
}

std::function<QString()>& printerLookup() {
    static std::function<QString()> lookup;
    return lookup;
}

// The file itself when it does not exist yet, else the first free "name-N.pdf" beside it.
QString freeFileName(const QString& path) {
    if (!QFileInfo::exists(path)) return path;
    const QFileInfo file(path);
    // The complete base name keeps inner dots: when "a.b.pdf" is taken, "a.b-2.pdf" is tried, then
    // "a.b-3.pdf". A name without a suffix gets just the number.
    const QString stem = file.dir().filePath(file.completeBaseName());
    const QString suffix = file.suffix().isEmpty() ? QString() : u'.' + file.suffix();
    for (int n = 2;; ++n)
        if (const QString numbered = QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix);
            !QFileInfo::exists(numbered))
            return numbered;
}

}  // namespace

QString defaultPrinterName() {
    if (printerLookup()) return printerLookup()();
    return QPrinterInfo::defaultPrinter().printerName();
}

void setDefaultPrinterLookup(std::function<QString()> lookup) {
    printerLookup() = std::move(lookup);
}

std::optional<PrintTarget> choosePrintTarget(QWidget* window, const QString& document) {
    // A variable that is set but empty counts as not set.
    if (const QString pdf = qEnvironmentVariable("VELINOR_PRINT_TO_PDF"); !pdf.isEmpty())
        return PrintTarget{.pdfFile = freeFileName(pdf)};
    if (const QString printer = defaultPrinterName(); !printer.isEmpty())
        return PrintTarget{.printer = printer};
    if (messageBox(window,
                   QStringLiteral("Není nastavena žádná tiskárna. Chcete tisk uložit jako soubor "
                                  "PDF?"),
                   QStringLiteral("Dotaz"), BoxIcon::Question, BoxButtons::YesNo) != Answer::Yes)
        return std::nullopt;
    QString chosen = saveFileName(
        window, QStringLiteral("Uložit tisk jako PDF"), QStringLiteral("pdf"),
        fileNameOf(document) + QStringLiteral(".pdf"), QStringLiteral("Dokumenty PDF (*.pdf)"));
    if (chosen.isEmpty()) return std::nullopt;
    // "tisk" becomes "tisk.pdf", while "tisk.PDF" stays as it is because case is ignored.
    if (!chosen.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        chosen += QStringLiteral(".pdf");
    return PrintTarget{.pdfFile = chosen};
}

std::unique_ptr<Printer> createPrinter(QWidget* window, const QString& document) {
    // A factory's result is handed on unchecked, so a test can return null to play a user who
    // declines.
    if (factory()) return factory()();
    const auto target = choosePrintTarget(window, document);
    if (!target) return nullptr;
    return std::make_unique<QtPrinter>(*target);
}

void setPrinterFactory(std::function<std::unique_ptr<Printer>()> f) {
    factory() = std::move(f);
}

}  // namespace velinor::ui
