// The data file as a family meets it at its edges: a crash followed by a restart
// or by a backup copied into the file's place, and the file deleted or replaced
// under the running program.

#include "core/database.h"
#include "core/globals.h"
#include "core/main_zorbi.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/journal.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <unistd.h>

using testsupport::ProgramFolder;
using SD = ui::ScriptedDialogs;

namespace {

const char kCrashVariable[] = "ZB_TST_CRASH_FILE";
const char kFillersVariable[] = "ZB_TST_CRASH_FILLERS";
const char kHoldVariable[] = "ZB_TST_HOLD_FILE";

std::unique_ptr<db::Database> openData(const QString &path, db::DbError *e = nullptr)
{
    db::DbError local;
    return db::Workspace().openDatabase(path, false, false, funDBConnect(), e ? e : &local, db::kDataFileId);
}

bool addPet(db::Database &d, const QString &name)
{
    return d.execute(QStringLiteral("INSERT INTO tbl_pet (pet_name) VALUES (?)"), {name});
}

// The pets by name, but for the fillers that only make the journal large.
QStringList petNames(db::Database &d)
{
    QStringList names;
    auto rs =
        d.openRecordset(QStringLiteral("SELECT pet_name FROM tbl_pet WHERE pet_name <> 'Filler' ORDER BY pet_id"));
    for (; rs && !rs->isEOF(); rs->moveNext())
        names << rs->field(0).toString();
    return names;
}

QString quickCheck(db::Database &d)
{
    auto rs = d.openRecordset(QStringLiteral("PRAGMA quick_check"));
    return rs && !rs->isEOF() ? rs->field(0).toString() : QStringLiteral("no answer");
}

// The child: adds pets to the file and dies without closing it, as a crash or a
// power cut leaves it, with the last records in the journal beside it.
int crashAfterWriting(const QString &path, const QStringList &names, int fillers)
{
    auto d = openData(path);
    if (!d)
        return 2;
    // Enough saves for the engine to checkpoint its journal into the file on the way.
    const QString notes(3000, QLatin1Char('x'));
    for (int i = 0; i < fillers; ++i)
        if (!d->execute(QStringLiteral("INSERT INTO tbl_pet (pet_name, pet_notes) VALUES ('Filler', ?)"), {notes}))
            return 3;
    for (const QString &name : names)
        if (!addPet(*d, name))
            return 3;
    ::_exit(0);
}

// The child: the other program, holding the file open with a save in its
// journal until its input closes.
int holdOpen(const QString &path)
{
    auto d = openData(path);
    if (!d || !addPet(*d, QStringLiteral("Held")))
        return 2;
    printf("ready\n");
    fflush(stdout);
    char line[16];
    while (fgets(line, sizeof line, stdin)) {}
    return 0;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What `cp` does over a file that exists: the same file, its bytes replaced.
bool copyInto(const QString &from, const QString &to)
{
    const QByteArray bytes = readAll(from);
    QFile f(to);
    return !bytes.isEmpty() && f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QStringList setAside(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.not-this-file-*")}, QDir::Files | QDir::Hidden);
}

} // namespace

class TstDataFileIdentity : public QObject {
    Q_OBJECT

    // Rex, Bella and Coco in the data file and in a backup of it; then Max and
    // Luna added by a program that crashed.
    static bool crashAfterBackup(const QString &data, const QString &backup, int fillers)
    {
        {
            auto d = openData(data);
            if (!d || !addPet(*d, QStringLiteral("Rex")) || !addPet(*d, QStringLiteral("Bella"))
                || !addPet(*d, QStringLiteral("Coco")) || !d->compactTo(backup))
                return false;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kCrashVariable), data);
        env.insert(QLatin1String(kFillersVariable), QString::number(fillers));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        return child.waitForFinished(30000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
               && QFileInfo(data + QStringLiteral("-wal")).size() > 0;
    }

private slots:
    void init() { resetGlobals(); }
    void cleanup() { resetGlobals(); }

    void journalIsAppliedOnlyToItsOwnFile_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("fillers");
        QTest::addColumn<QStringList>("pets");
        const QStringList all = {"Rex", "Bella", "Coco", "Max", "Luna"};
        const QStringList backedUp = {"Rex", "Bella", "Coco"};
        QTest::newRow("restart") << "restart" << 0 << all;
        // The crashed program's saves had the engine copy its journal into the
        // file (a checkpoint), which changed the file: the journal still belongs.
        QTest::newRow("restart after a checkpoint") << "restart" << 1100 << all;
        QTest::newRow("backup copied over the file") << "copy" << 0 << backedUp;
        QTest::newRow("backup copied over a checkpointed file") << "copy" << 1100 << backedUp;
        QTest::newRow("backup moved into its place") << "move" << 0 << backedUp;
        QTest::newRow("file deleted, backup copied to the path") << "delete" << 0 << backedUp;
    }
    void journalIsAppliedOnlyToItsOwnFile()
    {
        QFETCH(QString, after);
        QFETCH(int, fillers);
        QFETCH(QStringList, pets);
        ProgramFolder pf;
        const QString data = pf.file(QStringLiteral("Zorbi.dat"));
        const QString backup = pf.file(QStringLiteral("Family backup.dat"));
        QVERIFY(crashAfterBackup(data, backup, fillers));
        const QByteArray journal = readAll(data + QStringLiteral("-wal"));

        if (after == QLatin1String("copy")) {
            QVERIFY(copyInto(backup, data));
        } else if (after == QLatin1String("move")) {
            const QString moved = pf.file(QStringLiteral("moved.dat"));
            QVERIFY(QFile::copy(backup, moved));
            QVERIFY(::rename(QFile::encodeName(moved).constData(), QFile::encodeName(data).constData()) == 0);
        } else if (after == QLatin1String("delete")) {
            QVERIFY(QFile::remove(data));
            QVERIFY(QFile::copy(backup, data));
        }

        QVERIFY(funOpen_DataDB(nullptr, data));
        QCOMPARE(petNames(*gDataDB), pets);
        QCOMPARE(quickCheck(*gDataDB), QStringLiteral("ok"));
        if (after == QLatin1String("restart")) {
            // A crash of this very file: its committed records are kept, silently.
            QCOMPARE(pf.dialogs().count(SD::Message), 0);
            QVERIFY(setAside(pf.path()).isEmpty());
            return;
        }
        // The other file's journal is kept whole under a name that says so, and
        // the user is told what was set aside and where.
        const QStringList aside = setAside(pf.path());
        const QString wal = aside.filter(QStringLiteral("Zorbi.dat-wal.")).value(0);
        QVERIFY2(!wal.isEmpty(), qPrintable(aside.join(',')));
        QCOMPARE(readAll(pf.file(wal)), journal);
        QCOMPARE(pf.dialogs().count(SD::Message), 1);
        const SD::Shown *told = pf.dialogs().last(SD::Message);
        QVERIFY2(told->text.contains(data) && told->text.contains(QDir::toNativeSeparators(pf.path()))
                     && told->text.contains(wal),
                 qPrintable(told->text));
        QCOMPARE(told->icon, int(ui::Information));
        // The next start finds nothing to set aside.
        resetGlobals();
        pf.dialogs().clear();
        QVERIFY(funOpen_DataDB(nullptr, data));
        QCOMPARE(petNames(*gDataDB), pets);
        QCOMPARE(pf.dialogs().count(SD::Message), 0);
    }

    // A live journal is never touched: while a connection of this process has
    // the file open, its journal is not looked at.
    void liveJournalIsLeftAlone()
    {
        ProgramFolder pf;
        const QString data = pf.file(QStringLiteral("Zorbi.dat"));
        auto holder = openData(data);
        QVERIFY(holder && addPet(*holder, QStringLiteral("Rex")));
        QVERIFY(QFileInfo(data + QStringLiteral("-wal")).size() > 0);
        QFile::remove(db::journalOwnerPath(data)); // nothing noted would not stop it either
        QVERIFY(db::setAsideForeignJournal(data).isEmpty());
        QVERIFY(QFileInfo::exists(data + QStringLiteral("-wal")));
        QCOMPARE(petNames(*holder), QStringList{QStringLiteral("Rex")});
    }

    void writesStopWhenTheFileIsNoLongerAtItsPath_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("deleted") << false;
        QTest::newRow("another data file moved over it") << true;
    }
    void writesStopWhenTheFileIsNoLongerAtItsPath()
    {
        QFETCH(bool, replaced);
        ProgramFolder pf;
        const QString data = pf.file(QStringLiteral("Zorbi.dat"));
        QStringList told;
        db::setFileReplacedHandler([&told](const QString &path) { told << path; });
        QVERIFY(funOpen_DataDB(nullptr, data));
        QVERIFY(addPet(*gDataDB, QStringLiteral("Rex")));

        if (replaced) {
            // What a file-sync program does when the other computer's copy wins.
            const QString other = pf.file(QStringLiteral("other.dat"));
            QVERIFY(testsupport::makeDataFile(other));
            {
                auto o = openData(other);
                QVERIFY(o && addPet(*o, QStringLiteral("Bella")));
            }
            QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(data).constData()) == 0);
        } else {
            QVERIFY(QFile::remove(data));
        }

        // The save fails, saying why, and so does every write after it.
        QVERIFY(!addPet(*gDataDB, QStringLiteral("Max")));
        QCOMPARE(gDataDB->lastError().number, int(db::ErrFileReplaced));
        QVERIFY(gDataDB->lastError().description.contains(data));
        QVERIFY(!gDataDB->transaction());
        QVERIFY(gDataDB->isReplaced());
        QCOMPARE(told, QStringList{data}); // once
        db::setFileReplacedHandler({});
        subCloseDataDB();

        if (replaced) {
            // The file that took the path keeps its own pet, and nothing of ours.
            QVERIFY(funOpen_DataDB(nullptr, data));
            QCOMPARE(petNames(*gDataDB), QStringList{QStringLiteral("Bella")});
            QCOMPARE(quickCheck(*gDataDB), QStringLiteral("ok"));
        }
    }

    // The other program still has the old file open: its live journal at the
    // path is never read into the file moved there, and is not set aside either.
    void fileMovedUnderAnotherProgramIsNotOpenedWithItsJournal()
    {
        ProgramFolder pf;
        const QString data = pf.file(QStringLiteral("Zorbi.dat"));
        const QString other = pf.file(QStringLiteral("other.dat"));
        QVERIFY(testsupport::makeDataFile(other));
        {
            auto o = openData(other);
            QVERIFY(o && addPet(*o, QStringLiteral("Bella")));
        }
        QProcess holder;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kHoldVariable), data);
        holder.setProcessEnvironment(env);
        holder.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(holder.waitForReadyRead(30000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("ready"));
        QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(data).constData()) == 0);

        db::DbError e;
        QVERIFY(!openData(data, &e));
        QCOMPARE(e.number, int(db::ErrFileReplaced));
        QVERIFY(QFileInfo::exists(data + QStringLiteral("-wal")));
        QVERIFY(setAside(pf.path()).isEmpty());

        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(30000));
        QCOMPARE(holder.exitCode(), 0);
        // What the other program left at the path when it let go is its own.
        QVERIFY(funOpen_DataDB(nullptr, data));
        QCOMPARE(petNames(*gDataDB), QStringList{QStringLiteral("Bella")});
        QCOMPARE(quickCheck(*gDataDB), QStringLiteral("ok"));
    }

    // The main program tells the user, names the path and lets them choose the
    // data file to start again with, or close.
    void theUserChoosesTheDataFileOrCloses_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::newRow("choose") << true;
        QTest::newRow("close") << false;
    }
    void theUserChoosesTheDataFileOrCloses()
    {
        QFETCH(bool, choose);
        ProgramFolder pf;
        const QString data = pf.file(QStringLiteral("Zorbi.dat"));
        const QString chosen = pf.file(QStringLiteral("Chosen.dat"));
        QVERIFY(funOpen_DataDB(nullptr, data));
        QVERIFY(QFile::remove(data));
        QVERIFY(!addPet(*gDataDB, QStringLiteral("Max")));

        QStringList ended;
        setDataFileReplacedEnd([&ended](const QString &file) { ended << file; });
        pf.dialogs().queue(choose ? ui::Yes : ui::No);
        if (choose)
            pf.dialogs().queue(chosen);
        subDataFileReplaced(data);
        setDataFileReplacedEnd({});

        QCOMPARE(ended, QStringList{choose ? chosen : QString()});
        const SD::Shown *asked = pf.dialogs().last(SD::Message);
        QVERIFY(asked && asked->text.contains(data));
        QCOMPARE(asked->buttons, int(ui::YesNo));
        QCOMPARE(pf.dialogs().count(SD::File), choose ? 1 : 0);
        if (choose) {
            const SD::Shown *dialog = pf.dialogs().last(SD::File);
            QCOMPARE(dialog->file.title, QStringLiteral("Select Zorbi data file..."));
            QCOMPARE(dialog->file.initialDir, pf.path());
        }
    }
};

int main(int argc, char **argv)
{
    const QString crash = qEnvironmentVariable(kCrashVariable);
    if (!crash.isEmpty()) {
        QCoreApplication app(argc, argv);
        return crashAfterWriting(crash, {QStringLiteral("Max"), QStringLiteral("Luna")},
                                 qEnvironmentVariableIntValue(kFillersVariable));
    }
    const QString hold = qEnvironmentVariable(kHoldVariable);
    if (!hold.isEmpty()) {
        QCoreApplication app(argc, argv);
        return holdOpen(hold);
    }
    testsupport::prepareEnvironment();
    QApplication app(argc, argv);
    testsupport::installRoutines();
    TstDataFileIdentity tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_data_file_identity.moc"
