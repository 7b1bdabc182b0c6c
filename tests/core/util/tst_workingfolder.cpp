// The program's working folders: made with their record first and their
// mark inside, removed by what a killed run left only when the record names
// them and they hold its mark. Anything else of that name stays as it is.

#include "KilledAtStep.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "core/util/WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

using zenttest::ContentBelow;
using zenttest::FileBytes;
using zenttest::FilesBelow;
using zenttest::WriteFile;

namespace {

const QString Prefix = QStringLiteral(".zentscreen-test-");

bool chattr(const QString &flag, const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("chattr"), {flag, path});
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

class TestWorkingFolder : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_parent;
    QString m_records;

    // A folder of the program's own, left as a run killed at that step of
    // its making leaves it (step 0: made whole, then killed). With a
    // destination, step 0 is after it was moved there, before its mark went.
    QString killedAt(int step, const QString &destination = {})
    {
        const zenttest::ChildEnd end = zenttest::RunKilledAtStep(step == 0 ? 5 : step,
                                                                 [&](const std::function<void()> &nextStep) {
            WorkingFolder folder;
            QString error;
            if (!folder.create(m_parent, Prefix, m_records, &error, nextStep, destination))
                return false;
            WriteFile(folder.path() + QStringLiteral("/staged.bin"), "staged");
            if (!destination.isEmpty() && !QDir().rename(folder.path(), destination))
                return false;
            nextStep();
            return true;
        });
        if (end != zenttest::ChildEnd::Killed)
            return {};
        const QStringList made = QDir(m_parent).entryList({Prefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden);
        for (const QString &name : made) {
            if (QFileInfo::exists(m_records + QLatin1Char('/') + name + QStringLiteral(".zent-record")))
                return m_parent + QLatin1Char('/') + name;
        }
        return {};
    }

private slots:
    void init()
    {
        const QString root = m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()));
        QDir(root).removeRecursively();
        m_parent = root + QStringLiteral("/parent");
        m_records = root + QStringLiteral("/records");
        QVERIFY(QDir().mkpath(m_parent));
    }

    void madeWithItsRecordAndMarkAndRemovedWhole()
    {
        QString path;
        {
            WorkingFolder folder;
            QString error;
            QVERIFY2(folder.create(m_parent, Prefix, m_records, &error), qPrintable(error));
            path = folder.path();
            QVERIFY(WorkingFolder::isNameOf(QFileInfo(path).fileName(), Prefix));
            QVERIFY(QFileInfo(path + QLatin1Char('/') + WorkingFolder::MarkName).isFile());
            QVERIFY(QFileInfo(folder.recordFile()).isFile());
        }
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(FilesBelow(m_records).isEmpty());
    }

    // What a run killed at each step of making its folder left goes; the
    // user's folders beside it, named as the program names its own, stay.
    void killedLeftoversGoAndLookAlikesStay_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("record made, still empty") << 1;
        QTest::newRow("after the record") << 2;
        QTest::newRow("after the folder") << 3;
        QTest::newRow("after the mark") << 4;
        QTest::newRow("with files in it") << 0;
    }
    void killedLeftoversGoAndLookAlikesStay()
    {
        QFETCH(int, step);
        zenttest::WriteFiles(m_parent + QLatin1Char('/'), {{Prefix + QStringLiteral("Ab12Cd/notas.txt"), "the user's"},
                                                          {Prefix + QStringLiteral("Ab12Cd/") + WorkingFolder::MarkName,
                                                           QByteArray(32, 'x')}});
        const QString outside = m_dir.filePath(QStringLiteral("outside"));
        WriteFile(outside + QStringLiteral("/keep.bin"), "outside");
        QVERIFY(QFile::link(outside, m_parent + QLatin1Char('/') + Prefix + QStringLiteral("L1nk00")));
        // A record naming the user's folder with a token it does not hold.
        WriteFile(m_records + QLatin1Char('/') + Prefix + QStringLiteral("Ab12Cd.zent-record"),
                  "ZentScreen working folder\n" + QByteArray(32, 'a') + '\n'
                      + QFile::encodeName(m_parent + QLatin1Char('/') + Prefix + QStringLiteral("Ab12Cd")));
        const QMap<QString, QByteArray> theirs = ContentBelow(m_parent);
        const QMap<QString, QByteArray> outsideBefore = ContentBelow(outside);

        const QString leftover = killedAt(step);
        if (step == 1) // the record cut short: nothing more
            QCOMPARE(FilesBelow(m_records).size(), 2);
        if (step == 0 || step > 2)
            QVERIFY(QFileInfo(leftover).isDir());

        const QList<WorkingFolder::Leftover> removed = WorkingFolder::removeLeftovers(m_records, Prefix, m_parent);

        QCOMPARE(ContentBelow(m_parent), theirs);
        QCOMPARE(ContentBelow(outside), outsideBefore);
        QCOMPARE(FilesBelow(m_records), QStringList{Prefix + QStringLiteral("Ab12Cd.zent-record")});
        QCOMPARE(removed.size(), step == 1 || step == 2 ? 0 : 1);
    }

    // A folder moved to where it belongs once its work was done, killed
    // before its mark there went: the next run removes that mark through
    // the record, and nothing else of the folder, which is the user's now.
    // A mark of that name with another token there stays.
    void markLeftInItsDestinationGoes_data()
    {
        QTest::addColumn<bool>("ownToken");
        QTest::newRow("its mark") << true;
        QTest::newRow("a mark of another token") << false;
    }
    void markLeftInItsDestinationGoes()
    {
        QFETCH(bool, ownToken);
        const QString destination = m_parent + QStringLiteral("/Casa Grande");
        QVERIFY(!killedAt(0, destination).isEmpty() || QFileInfo(destination).isDir());
        const QString mark = destination + QLatin1Char('/') + WorkingFolder::MarkName;
        QVERIFY(QFileInfo(mark).isFile());
        if (!ownToken)
            WriteFile(mark, QByteArray(32, 'z'));
        QMap<QString, QByteArray> after = ContentBelow(destination);
        if (ownToken)
            after.remove(WorkingFolder::MarkName);

        const QList<WorkingFolder::Leftover> removed = WorkingFolder::removeLeftovers(m_records, Prefix, m_parent);

        QVERIFY(removed.isEmpty());
        QCOMPARE(ContentBelow(destination), after);
        QCOMPARE(FileBytes(destination + QStringLiteral("/staged.bin")), QByteArray("staged"));
        QVERIFY(FilesBelow(m_records).isEmpty());
    }

    // A record naming a folder outside the one it is asked about is left
    // for a run there.
    void recordOfAnotherParentWaits()
    {
        const QString leftover = killedAt(0);
        QVERIFY(!leftover.isEmpty());
        QVERIFY(WorkingFolder::removeLeftovers(m_records, Prefix, m_dir.path()).isEmpty());
        QVERIFY(QFileInfo(leftover).isDir());
        QCOMPARE(WorkingFolder::removeLeftovers(m_records, Prefix, m_parent).size(), 1);
        QVERIFY(!QFileInfo::exists(leftover));
    }

    // A leftover that cannot be removed (an immutable file in it) keeps its
    // record and goes at a later run, once it can.
    void leftoverThatCannotGoIsTriedAgain()
    {
        const QString leftover = killedAt(0);
        QVERIFY(!leftover.isEmpty());
        const QString stuck = leftover + QStringLiteral("/staged.bin");
        if (!chattr(QStringLiteral("+i"), stuck))
            QSKIP("no chattr +i here (needs root and a file system that has it)");
        auto release = qScopeGuard([&] { chattr(QStringLiteral("-i"), stuck); });

        const QList<WorkingFolder::Leftover> first = WorkingFolder::removeLeftovers(m_records, Prefix, m_parent);

        QCOMPARE(first.size(), 1);
        QVERIFY(!first.first().removed);
        QVERIFY(QFileInfo(stuck).isFile());
        QCOMPARE(FilesBelow(m_records).size(), 1);

        QVERIFY(chattr(QStringLiteral("-i"), stuck));
        release.dismiss();
        const QList<WorkingFolder::Leftover> second = WorkingFolder::removeLeftovers(m_records, Prefix, m_parent);
        QCOMPARE(second.size(), 1);
        QVERIFY(second.first().removed);
        QVERIFY(!QFileInfo::exists(leftover));
        QVERIFY(FilesBelow(m_records).isEmpty());
    }
};

ZENT_TEST_MAIN_CORE(TestWorkingFolder)
#include "tst_workingfolder.moc"
