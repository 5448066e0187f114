#pragma once

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "ui/printing/Printer.h"

namespace velinor::test {

// Runs a print command with the printouts going to a PDF file, as a user
// without a printer would, and gives the text of its pages as pdftotext reads
// it: a line as it stands on the page, every run of blanks one blank, pages
// separated by form feeds; empty when nothing was printed.
// VELINOR_KEEP_PDF names a file that keeps a copy, to look at.
inline QString printedPdfText(const std::function<void()>& print) {
    ui::setPrinterFactory({});
    QTemporaryDir dir;
    const QString pdf = dir.filePath("tisk.pdf");
    qputenv("VELINOR_PRINT_TO_PDF", pdf.toUtf8());
    print();
    qunsetenv("VELINOR_PRINT_TO_PDF");
    if (const QString keep = qEnvironmentVariable("VELINOR_KEEP_PDF"); !keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(pdf, keep);
    }
    if (!QFileInfo::exists(pdf)) return {};
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
        QTest::qFail("pdftotext could not read the printout", __FILE__, __LINE__);
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput())
        .replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

}  // namespace velinor::test
