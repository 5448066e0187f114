#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <vector>

namespace velinor::settings {

// A program's command line with its help in Czech throughout: -h/--help and
// -v/--version, the program's own options and arguments, and Czech messages
// for a wrong one. Qt's own texts ("Usage", "Displays help…") stay out.
class CommandLine {
  public:
    // `usage` follows "Použití: " ("velinor [volby]"); `description` follows it.
    CommandLine(QString usage, QString description);

    void addOption(const QCommandLineOption& option);
    void addArgument(const QString& name, const QString& description);

    // Reads the arguments. --help and --version print to standard output and
    // end the program; an unknown option or a missing value says so in Czech
    // on standard error and ends it with exit code 1.
    void process(const QStringList& arguments);

    bool isSet(const QCommandLineOption& option) const { return parser_.isSet(option); }
    QString value(const QCommandLineOption& option) const { return parser_.value(option); }
    QStringList arguments() const { return parser_.positionalArguments(); }
    QString helpText() const;

  private:
    QString usage_;
    QString description_;
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption version_;
    std::vector<QCommandLineOption> options_;
    std::vector<std::pair<QString, QString>> arguments_;
};

}  // namespace velinor::settings
