#include "LoopbackHttpServer.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "app/AutoInstaller.h"
#include "app/Form_Sobre.h"
#include "core/scheme/ColorScheme.h"
#include "core/update/SetupDownload.h"
#include "core/util/ZipArchive.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

QStringList labelTexts(const QWidget &window)
{
    QStringList texts;
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

} // namespace

class TestHelpWindows : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void aboutBoxShowsNameAndVersion()
    {
        TFormSobre about;
        about.Prepare(QStringLiteral("2.4.1.35"), SchemeBlue);

        QCOMPARE(about.windowTitle(), QStringLiteral("Sobre o Sistema"));
        QCOMPARE(about.size(), QSize(320, 388));
        QCOMPARE(about.NomeLabel()->text(), QStringLiteral("Vantix Screen"));
        QCOMPARE(about.VersaoLAbel()->text(), QStringLiteral("Versão 2.4.1.35"));
        const QStringList texts = labelTexts(about);
        QVERIFY(texts.contains(QStringLiteral("Software integrado ao Sistema Vantix")));
        QVERIFY(texts.contains(QStringLiteral("Distribuição gratuita.")));
        QCOMPARE(about.FecharButton()->text(), QStringLiteral("Fechar Janela"));
    }

    void aboutBoxTakesKnownSchemesOnly()
    {
        TFormSobre about;
        const QColor designPanel = about.Panel()->palette().color(QPalette::Window);
        const QColor designText = about.NomeLabel()->palette().color(QPalette::WindowText);

        about.SetColorScheme(SchemeBlack);
        QCOMPARE(about.ColorScheme(), SchemeBlack);
        QCOMPARE(about.Panel()->palette().color(QPalette::Window), QColor(0x69, 0x69, 0x69));
        QCOMPARE(about.NomeLabel()->palette().color(QPalette::WindowText), QColor(0xD8, 0xD8, 0xD8));
        QCOMPARE(about.FecharButton()->palette().color(QPalette::ButtonText),
                 QColor(0xD8, 0xD8, 0xD8));

        TFormSobre other;
        other.SetColorScheme(123);
        QCOMPARE(other.ColorScheme(), 123);
        QCOMPARE(other.Panel()->palette().color(QPalette::Window), designPanel);
        QCOMPARE(other.NomeLabel()->palette().color(QPalette::WindowText), designText);
    }

    void aboutBoxClosesOnItsButtonOrAClickOnThePanel_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("button") << QStringLiteral("button");
        QTest::newRow("panel") << QStringLiteral("panel");
        QTest::newRow("text on the panel") << QStringLiteral("label");
    }

    void aboutBoxClosesOnItsButtonOrAClickOnThePanel()
    {
        QFETCH(QString, where);
        TFormSobre about;
        about.Prepare(QStringLiteral("1.0.0.0"), SchemeBlue);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));

        QWidget *target = where == QLatin1String("button") ? static_cast<QWidget *>(about.FecharButton())
                          : where == QLatin1String("panel") ? static_cast<QWidget *>(about.Panel())
                                                             : about.VersaoLAbel();
        const QPoint point = where == QLatin1String("panel") ? QPoint(3, 3) : target->rect().center();
        QTest::mouseClick(target, Qt::LeftButton, {}, point);

        QVERIFY(!about.isVisible());
    }

    void installerWindow()
    {
        TAutoInstaller installer;
        QCOMPARE(installer.windowTitle(), QStringLiteral("Instalando Programa"));
        QCOMPARE(installer.size(), QSize(290, 130));
        QVERIFY(installer.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!installer.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(installer.suiProgressBar1()->minimum(), 0);
        QCOMPARE(installer.suiProgressBar1()->maximum(), 100);

        installer.SetColorScheme(SchemeSilver);
        QCOMPARE(installer.Panel()->palette().color(QPalette::Window), QColor(0xAE, 0xAE, 0xB5));
        QCOMPARE(installer.Label1()->palette().color(QPalette::WindowText), QColor(0x40, 0x40, 0x40));
        installer.SetColorScheme(42);
        QCOMPARE(installer.ColorScheme(), 42);
        QCOMPARE(installer.Panel()->palette().color(QPalette::Window), QColor(0xAE, 0xAE, 0xB5));
    }

    void installationGoesOnAfterTheWindowCloses()
    {
        const QString source = m_dir.filePath(QStringLiteral("setup.exe"));
        zenttest::WriteFile(source, QByteArray(20000, 'z'));
        const QString archive = m_dir.filePath(QStringLiteral("Updater.zip"));
        QVERIFY(ZipArchive::Pack(archive, {{QStringLiteral("setup.exe"), source}}));
        QFile zip(archive);
        QVERIFY(zip.open(QIODevice::ReadOnly));
        LoopbackHttpServer server;
        server.addFile(QStringLiteral("/Updater.zip"), zip.readAll());

        TAutoInstaller installer;
        const QString folder = m_dir.filePath(QStringLiteral("download"));
        QStringList started;
        installer.Download().SetDownloadFolder(folder);
        installer.Download().SetProgramStarter([&started](const QString &p) {
            started.append(p);
            return true;
        });
        QSignalSpy finished(&installer.Download(), &SetupDownload::Finished);

        installer.RunInstallation(SchemeBlack, server.url(QStringLiteral("/Updater.zip")));

        QVERIFY(!installer.isVisible());
        QCOMPARE(installer.ColorScheme(), SchemeBlack);
        QCOMPARE(installer.Label1()->text(), QStringLiteral("Conectando ao servidor..."));
        QVERIFY(finished.wait(10000));
        QCOMPARE(installer.Label1()->text(), QStringLiteral("Baixando Updater.zip..."));
        QCOMPARE(installer.suiProgressBar1()->value(), 100);
        QCOMPARE(started, QStringList(folder + QStringLiteral("/setup.exe")));
    }
};

ZENT_TEST_MAIN_GUI(TestHelpWindows)
#include "tst_helpwindows.moc"
