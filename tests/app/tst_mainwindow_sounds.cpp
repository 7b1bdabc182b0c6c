#include "MainWindowFixture.h"
#include "SampleProjects.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "app/Form_BackupList.h"
#include "app/Form_Compactar.h"
#include "app/Form_Main.h"
#include "bindings/forms/Form_Sons.h"
#include "core/files/ProjectFileReader.h"
#include "core/files/ZippedProjectManifest.h"
#include "core/util/ZipArchive.h"
#include "delivery/forms/Form_Simulando.h"
#include "platform/widgets/ElidedLabel.h"
#include "platform/widgets/PathElision.h"
#include "platform/widgets/RibbonAction.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;
using zenttest::FileBytes;
using zenttest::WriteFile;

namespace {

// The "a_modulo" of every action a device file holds, in its order.
QStringList actionModules(const QString &deviceFile)
{
    QFile file(deviceFile);
    if (!file.open(QIODevice::ReadOnly))
        return {u"(no device file)"_s};
    QStringList modules;
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (xml.isStartElement() && xml.name() == u"ACOES"_s)
            modules << xml.attributes().value(u"a_modulo"_s).toString();
    }
    return modules;
}

QString plainToolTip(const QString &tip)
{
    return QTextDocumentFragment::fromHtml(tip).toPlainText();
}

} // namespace

// The sound library's sounds on their way to the device and to other
// machines, as an installer works: a sound renamed in "Configurações de Som"
// still plays, is compiled, copied by "Salvar Como..." and packed; a sound
// the compile misses is told.
class TestMainWindowSounds : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT
private slots:
    void init() { startMainWindow(); }
    void cleanup() { stopMainWindow(); }

    // Main road: a sound renamed (whatever the name, even another sound's
    // file name or one that is no file name at all) keeps its file: the
    // compile puts it into output/Sounds for the device, "Salvar Como..."
    // copies it and points the new project's sound at the copy, and the
    // archive of the copy carries it. The other sound's file is never
    // written over, and each button plays its own sound.
    void renamedSoundTravelsWithTheProject_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain name") << u"Campainha"_s;
        QTest::newRow("another sound's file name") << u"Sound_2.wav"_s;
        QTest::newRow("not a file name") << u"../fora.wav"_s;
    }
    void renamedSoundTravelsWithTheProject()
    {
        QFETCH(QString, name);
        const QString casa = m_dir->filePath(u"Casa"_s);
        openTwoSoundProject(casa);
        renameFirstSound(name);
        QCOMPARE(form().Project().sounds.value(0).nome, name);
        QCOMPARE(form().Project().sounds.value(0).arquivo, casa + u"/Sounds/Sound_1.wav"_s);
        const QStringList casaSounds{u"Sound_1.wav"_s, u"Sound_2.wav"_s};
        QCOMPARE(QDir(casa + u"/Sounds"_s).entryList(QDir::Files), casaSounds);

        // Compiled and simulated (Debug up): the device gets both files, and
        // each action names its own; nothing is said missing.
        m_shown.clear();
        form().RibbonItems().ToolButton1->trigger();
        QCOMPARE(m_shown, QStringList{u"TFormSimulando"_s});
        QCOMPARE(FileBytes(casa + u"/output/Sounds/Sound_1.wav"_s), QByteArray("RIFF sound"));
        QCOMPARE(FileBytes(casa + u"/output/Sounds/Sound_2.wav"_s), QByteArray("RIFF dois"));
        QCOMPARE(actionModules(form().Folders().ScreenXmlFile), casaSounds);
        QCOMPARE(form().Peers().FormSimulando->Menus[0].janelas[0].botoes[0].acoes[0].modulo, u"Sound_1.wav"_s);
        for (const QString &text : m_messages->texts())
            QVERIFY2(!text.contains(u"som"_s, Qt::CaseInsensitive), qPrintable(text));
        QCOMPARE(FileBytes(casa + u"/Sounds/Sound_1.wav"_s), QByteArray("RIFF sound"));
        QCOMPARE(FileBytes(casa + u"/Sounds/Sound_2.wav"_s), QByteArray("RIFF dois"));

        // "Salvar Como..." with "Usar Compactação" down.
        form().Peers().FormCompactar->SetMessageService(m_messages);
        form().RibbonItems().dxBarLargeButtonCompactarProjetos->trigger();
        QVERIFY(form().RibbonItems().dxBarLargeButtonCompactarProjetos->isChecked());
        QVERIFY(QDir().mkpath(m_dir->filePath(u"Obras"_s)));
        m_files->answers = {m_dir->filePath(u"Obras/Nova"_s)};
        form().RibbonItems().dxBarLargeButtonSalvarComo->trigger();
        const QString nova = m_dir->filePath(u"Obras/Nova"_s);
        QCOMPARE(form().Folders().ProjectFile, nova + u"/Nova.zif"_s);
        QCOMPARE(FileBytes(nova + u"/Sounds/Sound_1.wav"_s), QByteArray("RIFF sound"));
        QCOMPARE(FileBytes(nova + u"/Sounds/Sound_2.wav"_s), QByteArray("RIFF dois"));
        QCOMPARE(form().Project().sounds.value(0).nome, name);
        QCOMPARE(form().Project().sounds.value(0).arquivo, nova + u"/Sounds/Sound_1.wav"_s);
        ProjectFileReader reader;
        QVERIFY2(reader.read(nova + u"/Nova.zif"_s, ProjectModel{}), qPrintable(reader.errorString()));
        QCOMPARE(reader.model().sounds.value(0).nome, name);
        QCOMPARE(reader.model().sounds.value(0).arquivo, nova + u"/Sounds/Sound_1.wav"_s);
        QCOMPARE(reader.model().sounds.value(1).arquivo, nova + u"/Sounds/Sound_2.wav"_s);

        // The archive carries both sounds, listed in its manifest.
        QTemporaryDir unpacked;
        const ZipExtractResult extracted = ZipArchive::Extract(nova + u"/Nova.ziz"_s, unpacked.path());
        QVERIFY2(extracted.ok, qPrintable(extracted.error));
        QVERIFY2(extracted.written.contains(u"Sound_1.wav"_s), qPrintable(extracted.written.join(u", "_s)));
        QVERIFY2(extracted.written.contains(u"Sound_2.wav"_s), qPrintable(extracted.written.join(u", "_s)));
        QCOMPARE(FileBytes(unpacked.filePath(u"Sound_1.wav"_s)), QByteArray("RIFF sound"));
        ZippedProjectManifest manifest;
        QVERIFY(ReadZippedProjectManifest(FileBytes(unpacked.filePath(u"resources.xml"_s)), &manifest));
        QCOMPARE(manifest.sounds, casaSounds);

        // The copy compiles its own sounds.
        form().RibbonItems().ToolButton1->trigger();
        QCOMPARE(FileBytes(nova + u"/output/Sounds/Sound_1.wav"_s), QByteArray("RIFF sound"));
        QCOMPARE(actionModules(form().Folders().ScreenXmlFile), casaSounds);
    }

    // A sound whose file is gone is told on every delivery without Debug,
    // in the verification window's words, and the delivery goes on.
    void missingSoundIsToldWithoutDebug_data()
    {
        QTest::addColumn<bool>("android");
        QTest::addColumn<QString>("window");
        QTest::newRow("Compilar e Simular") << false << u"TFormSimulando"_s;
        QTest::newRow("Android") << true << u"TFormAndroidServer"_s;
    }
    void missingSoundIsToldWithoutDebug()
    {
        QFETCH(bool, android);
        QFETCH(QString, window);
        const QString casa = m_dir->filePath(u"Casa"_s);
        openTwoSoundProject(casa);
        QVERIFY(QFile::remove(casa + u"/Sounds/Sound_2.wav"_s));
        QVERIFY(!form().RibbonItems().dxBarLargeButtonDebugView->isChecked());
        m_shown.clear();
        if (android)
            form().RibbonItems().dxBarLargeButtonAndroide->trigger();
        else
            form().RibbonItems().ToolButton1->trigger();

        QCOMPARE(m_messages->shown.size(), 1);
        const QString text = m_messages->shown[0].text;
        QVERIFY2(text.startsWith(u"Alguns sons não foram encontrados na pasta de sons do projeto"_s), qPrintable(text));
        QVERIFY2(text.contains(u"O som Outro som indicado pelo objeto Botao_1 na tela Principal | Tela 1 não foi "
                               u"encontrado no projeto."_s),
                 qPrintable(text));
        QVERIFY2(!text.contains(u"Botao_0"_s), qPrintable(text));
        QCOMPARE(m_shown, QStringList{window});
        QCOMPARE(FileBytes(casa + u"/output/Sounds/Sound_1.wav"_s), QByteArray("RIFF sound"));
    }

    // "Configurações de Som" and "Reverter Backup" show a long path cut in
    // the middle, so the file name at its end stays in sight, and the whole
    // path in the tip.
    void longPathsShowTheirFileNames()
    {
        const QString deep = m_dir->filePath(u"Obras de Clientes Antigos/Condomínio Residencial das Palmeiras/"
                                             u"Bloco B Apartamento 1203/Automação e Som Ambiente/Casa"_s);
        openTwoSoundProject(deep);
        m_scripts << [&](QDialog &d) {
            auto &sons = static_cast<TFormSons &>(d);
            ElidedLabel *file = sons.Frame()->Items().at(1)->FileEdit();
            sons.SairItem()->trigger();
            QCOMPARE(file->elideMode(), Qt::ElideMiddle);
            QCOMPARE(file->text(), deep + u"/Sounds/Sound_2.wav"_s);
            QVERIFY(file->isCut());
            QVERIFY2(file->shownText().endsWith(QChar(0x2026) + u"/Sound_2.wav"_s), qPrintable(file->shownText()));
            QCOMPARE(plainToolTip(file->toolTip()), deep + u"/Sounds/Sound_2.wav"_s);
        };
        form().RibbonItems().dxBarLargeButton1->trigger();
        QCOMPARE(m_shown, QStringList{u"TFormSons"_s});

        const QString backup = deep + u"/backup/Casa_20240305_140709.zif"_s;
        WriteFile(backup, "backup");
        form().MarkProjectSaved();
        TFormBackupList *browser = form().Peers().FormBackupList;
        int rows = -1;
        Qt::TextElideMode elide = Qt::ElideNone;
        QString text, tip, shown;
        QTimer::singleShot(0, browser, [&] {
            QTableWidget *grid = browser->Grid();
            rows = grid->rowCount();
            elide = grid->textElideMode();
            if (const QTableWidgetItem *file = grid->item(0, 2)) {
                text = file->text();
                tip = file->data(Qt::ToolTipRole).toString();
            }
            if (auto *delegate = qobject_cast<PathElideDelegate *>(grid->itemDelegateForColumn(2))) {
                QStyleOptionViewItem option;
                option.initFrom(grid->viewport());
                option.widget = grid;
                option.rect = grid->visualRect(grid->model()->index(0, 2));
                shown = delegate->shownText(option, grid->model()->index(0, 2));
            }
            browser->SairClick();
        });
        form().RibbonItems().dxBarLargeButtonCarregarBackup->trigger();
        QCOMPARE(rows, 1);
        QCOMPARE(elide, Qt::ElideMiddle);
        QCOMPARE(text, backup);
        QCOMPARE(tip, backup);
        // The backup's name in sight: whole, or cut in its own middle when the
        // column has no room for it (the date and time at its end stay).
        QVERIFY2(shown.contains(QChar(0x2026)) && shown.section(u'/', -1).startsWith(u"Casa_"_s)
                     && shown.endsWith(u".zif"_s),
                 qPrintable(shown));
    }

private:
    // The pictured sample with a second sound, played by its second button.
    void openTwoSoundProject(const QString &folder)
    {
        WritePicturedSampleFiles(folder);
        WriteFile(folder + u"/Sounds/Sound_2.wav"_s, "RIFF dois");
        ProjectModel model = PicturedSampleProject(folder + u"/Sounds/"_s);
        model.sounds.append(TSom{u"Sound_2.wav"_s, 1, folder + u"/Sounds/Sound_2.wav"_s, 5});
        model.menus[0].janelas[0].botoes[1].acoes = {SampleAction(6, 5, QString(), u"Outro som"_s)};
        openProjectFile(model, folder + u"/Casa.zif"_s);
    }

    // The first sound renamed in the library window as a user types it.
    void renameFirstSound(const QString &name)
    {
        m_scripts << [name](QDialog &d) {
            auto &sons = static_cast<TFormSons &>(d);
            QLineEdit *edit = sons.Frame()->Items().at(0)->NameEdit();
            edit->selectAll();
            edit->del();
            QTest::keyClicks(edit, name);
            sons.SairItem()->trigger();
        };
        form().RibbonItems().dxBarLargeButton1->trigger();
    }
};

ZENT_TEST_MAIN_GUI(TestMainWindowSounds)
#include "tst_mainwindow_sounds.moc"
