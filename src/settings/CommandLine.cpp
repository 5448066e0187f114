/*
 * Wraps QCommandLineParser so that the help and the messages for a wrong option come out in Czech.
 * Each option and argument is registered twice: with the parser, which reads it, and in a list
 * kept here, from which helpText() lays out its columns. A caller adds its options first, then
 * calls process(), and only then asks for values; process() may end the program instead of
 * returning.
 */
#include "CommandLine.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace velinor::settings {

namespace {
constexpr int kWidth = 79;

// `text` broken into lines of at most `width` characters at blanks.
QStringList wrapped(const QString& text, int width) {
    // Runs of blanks collapse to one, since empty parts are skipped. A word longer than the width
    // is never cut but gets a line of its own, and a text without words gives an empty list.
    QStringList lines;
    QString line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the blank between the words: at width 10, "abcd" and "efghi" make 4 + 1 + 5 =
        // 10 and still share a line.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

// Rows of "  name  description", the descriptions in one column.
QString table(const std::vector<std::pair<QString, QString>>& rows) {
    qsizetype nameWidth = 0;
    for (const auto& [name, text] : rows) nameWidth = std::max(nameWidth, name.size());
    // Two blanks stand before the name and at least two after it: a longest name of 10 characters
    // puts the descriptions at column 14 and leaves them 79 - 14 = 65 characters.
    const int indent = int(nameWidth) + 4;
    QString out;
    for (const auto& [name, text] : rows) {
        const QStringList lines = wrapped(text, kWidth - indent);
        // value(0) yields an empty string when there is no description, so the name is still
        // listed.
        out += QStringLiteral("  ") + name.leftJustified(nameWidth + 2) + lines.value(0) + u'\n';
        for (qsizetype k = 1; k < lines.size(); ++k)
            out += QString(indent, u' ') + lines[k] + u'\n';
    }
    return out;
}

// The names "h" and "help" give "-h, --help"; the name "data" with the value name "složka" gives
// "--data <složka>".
QString optionName(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty()) text += QStringLiteral(" <%1>").arg(option.valueName());
    return text;
}
}  // namespace

CommandLine::CommandLine(QString usage, QString description)
    : usage_(std::move(usage)),
      description_(std::move(description)),
      help_({QStringLiteral("h"), QStringLiteral("help")},
            QStringLiteral("Vypíše tuto nápovědu a skončí.")),
      version_({QStringLiteral("v"), QStringLiteral("version")},
               QStringLiteral("Vypíše verzi programu a skončí.")) {
    // Added before any option of the caller, so these two head the help, which keeps the order of
    // adding.
    addOption(help_);
    addOption(version_);
}

void CommandLine::addOption(const QCommandLineOption& option) {
    parser_.addOption(option);
    options_.push_back(option);
}

void CommandLine::addArgument(const QString& name, const QString& description) {
    parser_.addPositionalArgument(name, description);
    arguments_.emplace_back(name, description);
}

QString CommandLine::helpText() const {
    std::vector<std::pair<QString, QString>> options;
    for (const QCommandLineOption& option : options_)
        options.emplace_back(optionName(option), option.description());
    QString text = QStringLiteral("Použití: ") + usage_ + QStringLiteral("\n") + description_ +
                   QStringLiteral("\n\nVolby:\n") + table(options);
    if (!arguments_.empty()) text += QStringLiteral("\nArgumenty:\n") + table(arguments_);
    return text;
}

void CommandLine::process(const QStringList& arguments) {
    // parse() only reports a failure, whereas the parser's own process() would print Qt's messages
    // and exit by itself. A failure is handled before --help is looked at, so an unknown option
    // beside --help still ends with code 1.
    if (!parser_.parse(arguments)) {
        const QStringList unknown = parser_.unknownOptionNames();
        const QString why = !unknown.isEmpty()
                                ? QStringLiteral("neznámá volba %1").arg(unknown.first())
                                : QStringLiteral("chybná volba nebo chybějící hodnota volby");
        std::fprintf(stderr, "%s: %s (nápovědu vypíše --help)\n",
                     qUtf8Printable(QCoreApplication::applicationName()), qUtf8Printable(why));
        std::exit(1);
    }
    // Help comes before the version: with both given, only the help is printed.
    if (parser_.isSet(help_)) {
        std::fputs(qUtf8Printable(helpText()), stdout);
        std::exit(0);
    }
    if (parser_.isSet(version_)) {
        std::printf("%s %s\n", qUtf8Printable(QCoreApplication::applicationName()),
                    qUtf8Printable(QCoreApplication::applicationVersion()));
        std::exit(0);
    }
}

}  // namespace velinor::settings
