// Where the program keeps its data: a named folder, the program's own, or the
// user's, filled with the delivered empty database on first use; and the
// messages when none can be used.

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtTest>

#include "data/Database.h"
#include "data/Schema.h"
#include "settings/DataFolder.h"

using namespace velinor;

namespace {
// The choice as an ordinary user meets it: root may write into any folder, so
// as root it is made in a child process that has become nobody.
settings::DataFolderChoice chooseAsAnOrdinaryUser(const settings::DataFolderPlaces& places) {
    // Any user but root is already bound by permission bits, so the choice is made in this process
    // and the whole result, filled included, comes back.
    if (geteuid() != 0) return settings::chooseDataFolder(places);
    int channel[2];
    // Made before the fork so that both processes hold its ends: the child writes its answer, the
    // parent reads it.
    if (::pipe(channel) != 0) qFatal("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // Groups go first and the user last: once the user ID is no longer root's, the process may
        // not change its groups. The child leaves by _exit, so the parent's exit handlers and
        // buffered output are not run a second time.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
            ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(2);
        const auto choice = settings::chooseDataFolder(places);
        // The folder comes first because the error may run over several lines. Only these two
        // travel; filled does not.
        const QByteArray told = (choice.folder + u'\n' + choice.error).toUtf8();
        ::_exit(::write(channel[1], told.constData(), size_t(told.size())) == told.size() ? 0 : 3);
    }
    ::close(channel[1]);
    QByteArray told;
    char buffer[4096];
    // Ends when read returns 0, which needs every write end closed, hence the parent's own close
    // above. Reading comes before waitpid, so a child with a long answer cannot hang on a full
    // pipe.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) told.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit code 2 means the child could not become nobody, 3 that its answer was not written
    // whole. What is printed is the raw wait status, so code 2 shows as 512.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        qFatal("the child that became nobody failed (%d)", status);
    const QString text = QString::fromUtf8(told);
    settings::DataFolderChoice choice;
    // The first line is the folder, all the rest the error. A refused choice arrives as
    // "\nmessage" and gives an empty folder with the message intact.
    choice.folder = text.section(u'\n', 0, 0);
    choice.error = text.section(u'\n', 1);
    return choice;
}
}  // namespace

class DataFolderTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> root_;
    // Set anew by init; a test changes what its case needs before it asks for the choice.
    settings::DataFolderPlaces places_;

    QString path(const QString& name) const { return root_->filePath(name); }
    static mode_t unixMode(const QString& file) {
        // Zeroed, so a file that is not there gives mode 0, which none of the expected modes
        // equals.
        struct stat info {};
        ::stat(file.toLocal8Bit().constData(), &info);
        return info.st_mode & 0777;
    }

  private slots:
    void init() {
        // Runs before each test; replacing the pointer also removes the previous test's folder
        // with all in it.
        root_ = std::make_unique<QTemporaryDir>();
        QDir(root_->path()).mkpath("bin");
        QDir(root_->path()).mkpath("share/velinor");
        data::createDatabaseFile(path("share/velinor/velinor.mdb"));
        // The whole struct is replaced, so a writable hook or holdsDatabase set by an earlier test
        // does not linger. The user's folder is named but not made, and bin holds no database yet:
        // as it stands, the choice falls on the user's folder.
        places_ = {.named = {},
                   .programFolder = path("bin"),
                   .userFolder = path("home/.local/share/Kvarton/Velinor"),
                   .templateFile = path("bin/../share/velinor/velinor.mdb")};
    }

    void theProgramsFolderWhenItHoldsADatabase() {
        data::createDatabaseFile(path("bin/velinor.mdb"));
        const auto choice = settings::chooseDataFolder(places_);
        QCOMPARE(choice.folder, path("bin"));
        QVERIFY(!choice.filled);
        QVERIFY(!QFileInfo::exists(places_.userFolder));
    }

    // The firm's records are the user's alone: the folder the program makes is
    // 0700, the copied database 0600 whatever the umask, and SQLite gives the
    // file's companions its permissions. A folder the user made keeps its own.
    void privateFolderAndFiles() {
        // Under 022 a plain mkdir would give 0755 and a plain new file 0644, so the modes below
        // can only come from explicit settings. The umask belongs to the whole process and is put
        // back at once.
        const mode_t previous = ::umask(022);
        const auto choice = settings::chooseDataFolder(places_);
        ::umask(previous);
        QCOMPARE(choice.folder, places_.userFolder);
        QCOMPARE(unixMode(places_.userFolder), mode_t(0700));
        const QString database = places_.userFolder + "/velinor.mdb";
        QCOMPARE(unixMode(database), mode_t(0600));
        const auto open = velinor::data::Database::open(database);  // the companions while open
        // The write brings the -wal file into being; the connection must outlive the checks, as
        // SQLite removes both companions when the last one closes.
        open->execute("INSERT INTO \"Zápisník\" (\"Předmět\") VALUES ('x')");
        QVERIFY(QFileInfo::exists(database + "-wal"));
        QCOMPARE(unixMode(database + "-wal"), mode_t(0600));
        QCOMPARE(unixMode(database + "-shm"), mode_t(0600));

        QDir(root_->path()).mkpath("own");
        QFile::setPermissions(path("own"),
                              QFile::permissions(path("own")) | QFile::ReadOther | QFile::ExeOther);
        places_.userFolder = path("own");
        QVERIFY(settings::chooseDataFolder(places_).error.isEmpty());
        // Only the bits for others are compared, since the rest depend on the umask of whoever
        // runs the test.
        QCOMPARE(unixMode(path("own")) & 0005, mode_t(0005));
    }

    void theUsersFolderMadeAndFilledOnFirstStart() {
        auto choice = settings::chooseDataFolder(places_);
        QCOMPARE(choice.folder, places_.userFolder);
        QVERIFY(choice.filled);
        const QString copy = places_.userFolder + "/velinor.mdb";
        QFile original(places_.templateFile), copied(copy);
        QVERIFY(original.open(QIODevice::ReadOnly) && copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), original.readAll());
        QVERIFY(QFileInfo(copy).isWritable());
        // What the user has there is never replaced.
        QFile::resize(copy, QFileInfo(copy).size() + 1);
        // The copy is now one byte longer than the template, so a second filling would show in its
        // size.
        choice = settings::chooseDataFolder(places_);
        QVERIFY(!choice.filled);
        QCOMPARE(QFileInfo(copy).size(), QFileInfo(places_.templateFile).size() + 1);
    }

    // An installed program's folder may not be written: a velinor.mdb someone
    // put there is passed over for the user's folder, so the program starts.
    void aProgramFolderThatCannotBeWrittenIsSkipped() {
        data::createDatabaseFile(path("bin/velinor.mdb"));
        // A hook rather than permission bits, which would not stop root. It refuses bin alone and
        // leaves other folders to the real check.
        places_.writable = [this](const QString& folder) {
            return folder != path("bin") && settings::canWriteIn(folder);
        };
        const auto choice = settings::chooseDataFolder(places_);
        QVERIFY2(choice.error.isEmpty(), qPrintable(choice.error));
        QCOMPARE(choice.folder, places_.userFolder);
        QVERIFY(choice.filled);
    }

    void aNamedFolderWins() {
        data::createDatabaseFile(path("bin/velinor.mdb"));
        QDir(root_->path()).mkpath("shared");
        // The named folder exists but is empty, so it is filled, and it wins although bin has a
        // database ready.
        places_.named = path("shared");
        const auto choice = settings::chooseDataFolder(places_);
        QCOMPARE(choice.folder, path("shared"));
        QVERIFY(choice.filled);
    }

    void folderThatCannotBeUsed_data() {
        QTest::addColumn<QString>("named");
        // An empty named or userFolder leaves what init set.
        QTest::addColumn<QString>("userFolder");
        QTest::addColumn<bool>("template_");
        QTest::addColumn<QString>("message");
        QTest::newRow("a named folder that is not there")
            << "nikde" << QString() << true << "neexistuje";
        QTest::newRow("a named folder the user may not write to")
            << "jen-cteni" << QString() << true << "nelze zapisovat";
        QTest::newRow("a user folder that cannot be made")
            << QString() << "soubor/Velinor" << true << "nelze vytvořit";
        // This row and the next share one setup and look for two parts of the same message.
        QTest::newRow("no template to fill a new folder")
            << QString() << "home/data" << false << "chybí i prázdná databáze";
        QTest::newRow("no template, the way on said")
            << QString() << "home/data" << false << "vytvoří příkaz:\nvelinor-mkdb \"";
    }
    void folderThatCannotBeUsed() {
        QFETCH(QString, named);
        QFETCH(QString, userFolder);
        QFETCH(bool, template_);
        QFETCH(QString, message);
        QFile blocker(path("soubor"));  // a file where a folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A relative name is placed under the test's root; an absolute one is taken as it is.
        if (!named.isEmpty()) places_.named = named.startsWith('/') ? named : path(named);
        if (!userFolder.isEmpty()) places_.userFolder = path(userFolder);
        if (!template_) QFile::remove(places_.templateFile);
        const bool readOnly = named == "jen-cteni";
        if (readOnly) {
            QVERIFY(QDir(root_->path()).mkdir(named));
            // No write bit for anyone: as root's folder it meets nobody through the bits for
            // others, and an ordinary user through the owner's.
            QFile::setPermissions(path(named), QFile::ReadOwner | QFile::ExeOwner |
                                                   QFile::ReadOther | QFile::ExeOther);
            // QTemporaryDir makes its folder for the owner alone; unless others may pass through
            // it, nobody could not reach the folder inside, and it would seem missing instead of
            // unwritable.
            QFile::setPermissions(root_->path(), QFile::permissions(root_->path()) |
                                                     QFile::ReadOther | QFile::ExeOther);
        }
        const auto choice =
            readOnly ? chooseAsAnOrdinaryUser(places_) : settings::chooseDataFolder(places_);
        QVERIFY(choice.folder.isEmpty());
        QVERIFY2(choice.error.contains(message), qPrintable(choice.error));
    }

    void theOptionsAndTheVariables() {
        // The variables' values are passed in as plain strings, so the test does not touch the
        // real environment.
        const auto read = [](const QStringList& arguments, const QString& data,
                             const QString& server) {
            const auto options = settings::readStartOptions(arguments, data, server);
            return QStringList{options.dataFolder, options.server};
        };
        QCOMPARE(read({"velinor"}, {}, {}), (QStringList{"", ""}));
        QCOMPARE(read({"velinor"}, "/srv/velinor", "service=kancelar"),
                 (QStringList{"/srv/velinor", "service=kancelar"}));
        // With both given, the option wins over the variable, for the folder and the server alike.
        QCOMPARE(read({"velinor", "--data", "/mnt/firma", "--server", "host=s dbname=v"},
                      "/srv/velinor", "service=kancelar"),
                 (QStringList{"/mnt/firma", "host=s dbname=v"}));
        QCOMPARE(read({"velinor", "--data=/mnt/x", "--server=postgresql://s/v"}, {}, {}),
                 (QStringList{"/mnt/x", "postgresql://s/v"}));
    }

    // With the records on a server the folder holds the mode file alone: no
    // database is copied in, and none is needed.
    void folderForAServerHoldsNoDatabase() {
        places_.holdsDatabase = false;
        data::createDatabaseFile(path("bin/velinor.mdb"));  // a build tree's: not each user's
        QFile::remove(places_.templateFile);
        // Neither the database in bin nor the missing template matters now: the user's folder is
        // made and left without a database.
        const auto choice = settings::chooseDataFolder(places_);
        QCOMPARE(choice.folder, places_.userFolder);
        QVERIFY(!choice.filled);
        QVERIFY(!QFileInfo::exists(QDir(choice.folder).filePath("velinor.mdb")));
    }

    // Help and version without a display; the help in Czech throughout, and a
    // wrong option said in Czech.
    void helpAndVersionWithoutADisplay_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("help") << "--help" << 0 << "Použití: velinor [volby]";
        QTest::newRow("short help") << "-h" << 0 << "Vypíše tuto nápovědu a skončí.";
        QTest::newRow("version") << "--version" << 0 << "velinor 0.1\n";
        QTest::newRow("unknown") << "--nic" << 1 << "velinor: neznámá volba nic";
    }
    void helpAndVersionWithoutADisplay() {
        QFETCH(QString, option);
        QFETCH(int, exitCode);
        QFETCH(QString, expected);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With neither variable inherited, the program has to answer before it needs a screen.
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("DISPLAY");
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VELINOR_PROGRAM), {option});
        // Also false when the program could not be started at all.
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitCode(), exitCode);
        // Both streams are joined, so it does not matter which one a message was written to.
        const QString out =
            QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError());
        QVERIFY2(out.contains(expected), qPrintable(out));
        // Words from Qt's built-in English option texts; one of them here means a text was left
        // untranslated.
        for (const char* english : {"Usage", "Options", "Displays", "Unknown"})
            QVERIFY2(!out.contains(QLatin1String(english)), qPrintable(out));
    }
};

// Starts a QCoreApplication only, so the tests themselves need no display either.
QTEST_GUILESS_MAIN(DataFolderTest)
#include "tst_datafolder.moc"
