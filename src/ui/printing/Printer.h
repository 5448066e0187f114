#pragma once

#include <QString>

class QImage;
class QWidget;
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace velinor::ui {

// A failure of the printer; printouts turn it into their own failure box.
class PrintError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The printer operations the printouts use. Positions are in twips from the
// top-left corner of the printable area; a printed text's first character has
// its top-left corner there.
class Printer {
  public:
    virtual ~Printer() = default;
    virtual void setFontName(const QString& name) = 0;
    virtual void setFontSize(int points) = 0;
    virtual void setPortrait() = 0;
    virtual void setCurrentX(int twips) = 0;
    virtual void setCurrentY(int twips) = 0;
    virtual void print(const QString& text) = 0;  // the first print starts the job
    // A picture (a chart) scaled to fit the box of the given size whose
    // top-left corner is the current point, keeping its proportions.
    virtual void drawPicture(const QImage& picture, int widthTwips, int heightTwips) = 0;
    virtual void newPage() = 0;
    virtual void endDoc() = 0;
    virtual void killDoc() = 0;
};

// Where a printout goes: a printer by its name, or a PDF file.
struct PrintTarget {
    QString printer = {};
    QString pdfFile = {};
};

// The system's default printer by name; empty when there is none.
QString defaultPrinterName();
// Tests say which printer there is (an empty function: the system's).
void setDefaultPrinterLookup(std::function<QString()> lookup);

// Where a printout of `document` ("Seznam zakázek 2026-12-14", "Zakázka 17 –
// Revize hromosvodu") goes: the PDF file that VELINOR_PRINT_TO_PDF names (a
// numbered name beside it when that file exists, so that no printout
// replaces another), else the default printer, else, when the user agrees, a
// PDF file the user chooses (proposed as the document's name, in the folder
// the last PDF was saved in, else the documents folder). None when the user
// declines.
std::optional<PrintTarget> choosePrintTarget(QWidget* window, const QString& document);

// The printer for a printout of `document` from `window`, as
// choosePrintTarget() decides; null when the user declined.
std::unique_ptr<Printer> createPrinter(QWidget* window, const QString& document);

// Tests put a printer of their own in place of the real one (and of the choice).
void setPrinterFactory(std::function<std::unique_ptr<Printer>()> factory);

// Writes down every operation as a line ("font Arial Narrow CE", "size 11",
// "x 5500", "print - Strana  1 -", "picture 2000x1240 in 10500x6510" (the
// picture's own size in pixels, the box), "newpage", "enddoc", "killdoc"), and can be
// told to fail at the n-th print.
class RecordingPrinter : public Printer {
  public:
    explicit RecordingPrinter(std::shared_ptr<std::vector<QString>> log, int failAtPrint = 0)
        : log_(std::move(log)), failAtPrint_(failAtPrint) {}
    void setFontName(const QString& name) override { log_->push_back("font " + name); }
    void setFontSize(int points) override { log_->push_back("size " + QString::number(points)); }
    void setPortrait() override { log_->push_back("portrait"); }
    void setCurrentX(int twips) override { log_->push_back("x " + QString::number(twips)); }
    void setCurrentY(int twips) override { log_->push_back("y " + QString::number(twips)); }
    void print(const QString& text) override {
        if (++prints_ == failAtPrint_) throw PrintError("recording printer told to fail");
        log_->push_back("print " + text);
    }
    void drawPicture(const QImage& picture, int widthTwips, int heightTwips) override;
    void newPage() override { log_->push_back("newpage"); }
    void endDoc() override { log_->push_back("enddoc"); }
    void killDoc() override { log_->push_back("killdoc"); }

  private:
    std::shared_ptr<std::vector<QString>> log_;
    int failAtPrint_;
    int prints_ = 0;
};

}  // namespace velinor::ui
