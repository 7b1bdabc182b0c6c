// A save or a pack killed halfway leaves its temporary file beside the
// project; the next save or pack of that project removes it, and nothing
// else. The kill is real: a child process saves or packs over and over and
// is killed once its temporary file is there.

#include "ZentTest.h"

#include "SampleProjects.h"
#include "TestFiles.h"
#include "core/files/ProjectFileWriter.h"
#include "core/files/ZippedProject.h"
#include "core/util/TemporaryBeside.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using zenttest::WriteFile;

namespace {

enum Work { Save, Pack };

QStringList entriesStartingWith(const QString &folder, const QString &start)
{
    QStringList found;
    for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (name.startsWith(start))
            found.append(name);
    }
    return found;
}

} // namespace

class TestKilledSaves : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_folder;
    QString m_file;
    ProjectModel m_model;

    void doWork(Work work)
    {
        if (work == Save) {
            ProjectFileWriter writer;
            writer.save(m_model, m_file);
        } else {
            ZippedProject zip;
            zip.Pack(m_file);
        }
    }

    // Runs the work over and over in a child process and kills the child
    // once a temporary file of the project or its archive is there; true
    // when the kill left one behind (a few tries, as the kill may fall
    // between two runs).
    bool killDuring(Work work)
    {
        const QString start = QLatin1Char('.') + QFileInfo(m_file).completeBaseName();
        for (int attempt = 0; attempt < 20; ++attempt) {
            const pid_t child = ::fork();
            if (child < 0)
                return false;
            if (child == 0) {
                for (int i = 0; i < 100000; ++i)
                    doWork(work);
                ::_exit(0);
            }
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 10000 && entriesStartingWith(m_folder, start).isEmpty())
                ::usleep(100);
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            if (!entriesStartingWith(m_folder, start).isEmpty())
                return true;
        }
        return false;
    }

private slots:
    void init()
    {
        m_folder = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
        QDir(m_folder).removeRecursively();
        m_file = m_folder + QStringLiteral("/Casa.zif");
        SampleFiller filler;
        m_model = filler.project();
        // Enough of it that a save or pack takes a while.
        for (int i = 0; i < 6; ++i)
            m_model.menus += m_model.menus;
        QByteArray picture(256 * 1024, Qt::Uninitialized);
        for (int i = 0; i < 8; ++i) {
            QRandomGenerator(quint32(i)).fillRange(reinterpret_cast<quint32 *>(picture.data()), picture.size() / 4);
            WriteFile(m_folder + QStringLiteral("/Images/P_%1.png").arg(i), picture);
        }
        ProjectFileWriter writer;
        QVERIFY2(writer.save(m_model, m_file), qPrintable(writer.errorString()));
    }

    void leftoversGoAtTheNextSaveOrPack_data()
    {
        QTest::addColumn<int>("killed");
        QTest::addColumn<int>("next");
        QTest::newRow("save killed, saved again") << int(Save) << int(Save);
        QTest::newRow("save killed, packed") << int(Save) << int(Pack);
        QTest::newRow("pack killed, saved") << int(Pack) << int(Save);
        QTest::newRow("pack killed, packed again") << int(Pack) << int(Pack);
    }

    void leftoversGoAtTheNextSaveOrPack()
    {
        QFETCH(int, killed);
        QFETCH(int, next);
        const QString archive = ZippedProjectArchiveFor(m_file);
        if (killed == Pack) {
            // A pack that adds to an archive there already.
            ZippedProject zip;
            QVERIFY(zip.Pack(m_file).ok);
        }
        const QByteArray projectBefore = zenttest::FileBytes(m_file);

        QVERIFY(killDuring(Work(killed)));
        // What was left carries the name that tells it is a temporary file
        // of this project (or of its archive); the files themselves are whole.
        const QString killedFile = killed == Save ? m_file : archive;
        const QStringList left = entriesStartingWith(m_folder, QStringLiteral(".Casa."));
        QVERIFY(!left.isEmpty());
        for (const QString &name : left)
            QVERIFY2(name.startsWith(QFileInfo(TemporaryPrefixFor(killedFile)).fileName()), qPrintable(name));
        QCOMPARE(zenttest::FileBytes(m_file), projectBefore);

        // Files that only look alike are the user's or another project's.
        const QStringList others{QStringLiteral("Casa.zif.backup"), QStringLiteral("Casa.ziz.AbC123"),
                                 QStringLiteral(".Outra.zif.zent-tmp-abcdef"), QStringLiteral("Casa.zif.zent-tmp-abcdef")};
        for (const QString &name : others)
            WriteFile(m_folder + u'/' + name, "the user's");
        QVERIFY(QFile::link(m_folder + QStringLiteral("/Casa.zif.backup"),
                            TemporaryPrefixFor(m_file) + QStringLiteral("link00")));
        QDir().mkpath(TemporaryPrefixFor(m_file) + QStringLiteral("folder"));

        if (next == Save) {
            ProjectFileWriter writer;
            QVERIFY2(writer.save(m_model, m_file), qPrintable(writer.errorString()));
        } else {
            ZippedProject zip;
            const ZippedProjectResult packed = zip.Pack(m_file);
            QVERIFY2(packed.ok, qPrintable(packed.error));
        }

        QCOMPARE(entriesStartingWith(m_folder, QStringLiteral(".Casa.")),
                 (QStringList{QFileInfo(TemporaryPrefixFor(m_file)).fileName() + QStringLiteral("folder"),
                              QFileInfo(TemporaryPrefixFor(m_file)).fileName() + QStringLiteral("link00")}));
        for (const QString &name : others)
            QCOMPARE(zenttest::FileBytes(m_folder + u'/' + name), QByteArray("the user's"));
    }

    // What the file was stays what it is: its permissions, and a link
    // stays a link to the file written.
    void aSaveReplacesTheFileItself()
    {
        QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        const QString elsewhere = m_folder + QStringLiteral("/real/Casa.zif");
        WriteFile(elsewhere, "an older project");
        const QString link = m_folder + QStringLiteral("/Atalho.zif");
        QVERIFY(QFile::link(elsewhere, link));

        ProjectFileWriter writer;
        QVERIFY(writer.save(m_model, m_file));
        QVERIFY(writer.save(m_model, link));

        QCOMPARE(QFile::permissions(m_file) & 0x0FFF,
                 QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(zenttest::FileBytes(elsewhere), zenttest::FileBytes(m_file));
        QCOMPARE(entriesStartingWith(m_folder, QStringLiteral(".")), QStringList());
    }
};

ZENT_TEST_MAIN_CORE(TestKilledSaves)
#include "tst_killedsaves.moc"
