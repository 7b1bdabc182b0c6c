// Opening from "Abrir" a zipped project that would fill the disk, as a user
// does: the program's temporary folder lies on a small disk of its own, and
// an archive whose files would leave it without the room a disk needs is
// refused before anything is extracted, saying why; the open project, the
// archive's folder and the temporary folder stay as they were.

#include "MainWindowFixture.h"
#include "SampleProjectBuilder.h"
#include "SmallFileSystem.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "core/files/ZippedProject.h"
#include "core/util/SpecialFolders.h"
#include "platform/widgets/RibbonAction.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using zenttest::ContentBelow;
using zenttest::FilesBelow;

class TestZippedProjectSpace : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT

private slots:
    void init() { startMainWindow(Dialogs::Real); }
    void cleanup() { stopMainWindow(); }

    void archiveThatWouldFillTheDiskIsRefused()
    {
        const QString temp = AppDataFolder() + u"temp"_s;
        zenttest::SmallFileSystem small(temp, 96LL * 1024 * 1024);
        if (!small.mounted())
            QSKIP("no tmpfs can be mounted here");
        form().Peers().FormCompactar->SetMessageService(m_messages);
        // Casa with a sound of 80 MiB of zeros, packed to almost nothing and
        // received in a folder of its own.
        const QString casa = sampleProjectFile(u"Casa"_s);
        writeProject(SampleProjectBuilder::newProject(u"Sala"_s).name(u"Casa"_s).project(), casa);
        zenttest::WriteFile(QFileInfo(casa).path() + u"/Sounds/chuva.wav"_s, QByteArray(80 * 1024 * 1024, '\0'));
        ZippedProject packer;
        const ZippedProjectResult packed = packer.Pack(casa);
        QVERIFY2(packed.ok, qPrintable(packed.error));
        const QString received = m_dir->filePath(u"Recebido/"_s);
        QVERIFY(QDir().mkpath(received));
        QVERIFY(QFile::rename(packed.archive, received + u"Casa.ziz"_s));
        QVERIFY(QDir(QFileInfo(casa).path()).removeRecursively());
        const QString sitio = sampleProjectFile(u"Sitio"_s);
        openProjectFile(SampleProjectBuilder::newProject(u"Varanda"_s).name(u"Sitio"_s).project(), sitio);
        const auto before = ContentBelow(received);
        m_messages->shown.clear();

        m_files->answers = {received + u"Casa.ziz"_s};
        form().RibbonItems().dxBarButtonOpen->trigger();

        QCOMPARE(m_messages->shown.size(), 1);
        const QString told = m_messages->shown.last().text;
        QVERIFY2(told.startsWith(u"O projeto não foi descompactado: "_s), qPrintable(told));
        QVERIFY2(told.contains(u"não há espaço livre"_s), qPrintable(told));
        QVERIFY2(told.contains(u"\"%1\""_s.arg(QDir::toNativeSeparators(temp))), qPrintable(told));
        QVERIFY2(told.contains(u"Nenhum arquivo do projeto foi alterado."_s), qPrintable(told));
        QCOMPARE(ContentBelow(received), before);
        QVERIFY(FilesBelow(temp).isEmpty());
        QCOMPARE(form().Folders().ProjectFile, sitio);
    }
};

ZENT_TEST_MAIN_GUI(TestZippedProjectSpace)
#include "tst_zippedproject_space.moc"
