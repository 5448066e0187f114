#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "Printer.h"

namespace velinor::ui {

namespace {

// The printouts ask for "Arial Narrow CE"; Liberation Sans Narrow has its metrics.
QString resolveFontName(const QString& name) {
    if (name.startsWith(QStringLiteral("Arial Narrow")))
        return QStringLiteral("Liberation Sans Narrow");
    return name;
}

class QtPrinter : public Printer {
  public:
    void setFontName(const QString& name) override { font_.setFamily(resolveFontName(name)); }
    void setFontSize(int points) override { font_.setPointSize(points); }
    void setPortrait() override { portrait_ = true; }
    void setCurrentX(int twips) override { x_ = twips; }
    void setCurrentY(int twips) override { y_ = twips; }

    void print(const QString& text) override {
        begin();
        painter_.setFont(font_);
        const QFontMetricsF metrics(font_, &printer_);
        // Twips to device pixels; the text's top-left corner at the current point.
        const double scale = printer_.resolution() / 1440.0;
        painter_.drawText(QPointF(x_ * scale, y_ * scale + metrics.ascent()), text);
    }

    void newPage() override {
        begin();
        if (!printer_.newPage()) throw PrintError("the printer refused a new page");
    }

    void endDoc() override {
        if (started_ && !painter_.end()) throw PrintError("the printer did not finish the job");
        started_ = false;
    }

    void killDoc() override {
        if (!started_) return;
        printer_.abort();
        painter_.end();
        started_ = false;
    }

    ~QtPrinter() override { killDoc(); }

  private:
    void begin() {
        if (started_) return;
        const QString pdf = qEnvironmentVariable("VELINOR_PRINT_TO_PDF");
        if (!pdf.isEmpty()) {
            printer_.setOutputFormat(QPrinter::PdfFormat);
            printer_.setOutputFileName(pdf);
        } else {
            const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
            if (defaultPrinter.isNull()) throw PrintError("no default printer");
            printer_.setPrinterName(defaultPrinter.printerName());
        }
        printer_.setPageOrientation(portrait_ ? QPageLayout::Portrait : QPageLayout::Landscape);
        printer_.setFullPage(false);  // the origin is the printable area's corner
        if (!painter_.begin(&printer_)) throw PrintError("the printer cannot start a job");
        started_ = true;
    }

    QPrinter printer_{QPrinter::HighResolution};
    QPainter painter_;
    QFont font_;
    bool portrait_ = true;
    bool started_ = false;
    int x_ = 0, y_ = 0;
};

std::function<std::unique_ptr<Printer>()>& factory() {
    static std::function<std::unique_ptr<Printer>()> f;
    return f;
}

}  // namespace

std::unique_ptr<Printer> createPrinter() {
    if (factory()) return factory()();
    return std::make_unique<QtPrinter>();
}

void setPrinterFactory(std::function<std::unique_ptr<Printer>()> f) {
    factory() = std::move(f);
}

}  // namespace velinor::ui
