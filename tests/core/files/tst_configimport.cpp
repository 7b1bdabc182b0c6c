/*
 * Reads a fixture configuration with ModuleConfigurationReader and checks its scenes, modules, IR
 * modules and RTC modules. ApplyModuleConfiguration must replace exactly those four parts of an
 * open project and leave every other field equal. Applying it twice must give the same result as
 * applying it once. A file that lacks the sections reads as an empty configuration. A damaged or
 * missing file fails, with an error that names the file.
 */
#include "ZentTest.h"

#include "core/files/ModuleConfigurationReader.h"
#include "core/model/ModelRoutines.h"

#include <QBuffer>

using namespace Qt::StringLiterals;

namespace {

// ZENT_TEST_DATA_DIR is a string literal, joined with the file name at compile time.
const QString fixture = QStringLiteral(ZENT_TEST_DATA_DIR "/casa.kiv");

// An open project with something in every part the import must not touch.
ProjectModel openProject()
{
    // Reset first, so fields not set here hold the model's reset values in both copies being
    // compared.
    ProjectModel p;
    ResetProjectModel(p);
    p.ProjectName = u"Casa"_s;
    p.ProjectDescription = u"Descrição"_s;
    p.ScreenWidth = 480;
    p.ScreenHeight = 800;
    p.UseShake = true;
    p.ScreenSeed = 5;
    // Each part gets one non-empty entry, so any change the import makes to it shows up in the
    // comparison.
    p.commandClasses = {TRClassComando{0, u"Luzes"_s, {}}};
    p.monitorGroups = {TRClassMonitor{0, u"Grupo"_s, {}}};
    p.sounds = {TSom{u"Sound_1.wav"_s, 0, u"/s/1.wav"_s, 1}};
    p.scenes = {TCenas{u"Antiga"_s, 1, 1}};
    TModulosNome old;
    old.nomenome = u"Velho"_s;
    p.modules = {old};
    p.irModules = {TCModulosIR{u"k"_s, u"IR velho"_s, 901, {}, {}}};
    p.rtcModules = {TModuloRTC{u"r"_s, u"RTC velho"_s, 801, {}}};
    return p;
}

ModuleConfiguration readFixture()
{
    ModuleConfigurationReader reader;
    // qFatal stops the whole test program, so an unreadable fixture does not show up as a failure
    // in a single test.
    if (!reader.read(fixture))
        qFatal("%s", qPrintable(reader.errorString()));
    return reader.configuration();
}

} // namespace

class TestConfigImport : public QObject {
    Q_OBJECT
private slots:
    void readsTheFourSections()
    {
        const ModuleConfiguration c = readFixture();
        QCOMPARE(c.scenes.size(), 2);
        QCOMPARE(c.scenes[1], (TCenas{u"Cinema"_s, 4, 11}));
        QCOMPARE(c.modules.size(), 4);
        QCOMPARE(c.modules[0].nomenome, u"Relé Sala"_s);
        QCOMPARE(c.modules[0].canais[1], u"Abajur"_s);
        QCOMPARE(c.modules[1].nometipo, 284);
        QCOMPARE(c.irModules.size(), 1);
        QCOMPARE(c.irModules[0].irsetup.size(), 2);
        QCOMPARE(c.irModules[0].serial[0], (TSerialSetup{u"Projetor"_s, 8}));
        QCOMPARE(c.rtcModules.size(), 1);
        QCOMPARE(c.rtcModules[0].agenda.size(), 2);
        QCOMPARE(c.rtcModules[0].agenda[1].rtcnome, u"Dormir"_s);
        QCOMPARE(c.rtcModules[0].agenda[1].posicao, 1);
        QCOMPARE(c.rtcModules[0].agenda[0].rtcmin, 30);
    }

    // Compares the replaced parts with the configuration, then checks all the rest against the
    // project as it was before.
    void replacesOnlyTheModuleData()
    {
        const ProjectModel before = openProject();
        ProjectModel model = before;
        const ModuleConfiguration c = readFixture();
        ApplyModuleConfiguration(c, model);

        QCOMPARE(model.scenes, c.scenes);
        QCOMPARE(model.irModules, c.irModules);
        QCOMPARE(model.rtcModules, c.rtcModules);
        QCOMPARE(model.modules.size(), c.modules.size());
        // The IR setup reached the module of the same key and family.
        QCOMPARE(model.modules[2].irsetup, c.irModules[0].irsetup);
        QCOMPARE(model.modules[2].serial[0].nomesrl, u"Projetor"_s);
        // The relay at index 0 keeps an empty IR setup, so the setup is added only to the matching
        // module.
        QVERIFY(model.modules[0].irsetup.isEmpty());

        // Puts the four replaced parts back from before. If the result then equals before, no
        // other field was touched.
        ProjectModel untouched = model;
        untouched.scenes = before.scenes;
        untouched.irModules = before.irModules;
        untouched.modules = before.modules;
        untouched.rtcModules = before.rtcModules;
        QCOMPARE(untouched, before);
    }

    // Equal results mean a second import replaces the data; it does not append to what the first
    // import left.
    void importingTwiceEqualsImportingOnce()
    {
        ProjectModel once = openProject();
        ApplyModuleConfiguration(readFixture(), once);
        ProjectModel twice = openProject();
        ApplyModuleConfiguration(readFixture(), twice);
        ApplyModuleConfiguration(readFixture(), twice);
        QCOMPARE(twice, once);
    }

    void fileWithoutTheSectionsGivesEmptyArrays()
    {
        QBuffer buffer;
        // Well-formed XML whose root is not the expected one and which has no sections reads
        // successfully and gives the default configuration.
        buffer.setData(R"(<?xml version="1.0"?><OUTRO><MENUS/></OUTRO>)");
        buffer.open(QIODevice::ReadOnly);
        ModuleConfigurationReader reader;
        QVERIFY(reader.read(&buffer, u"vazio.kiv"_s));
        QCOMPARE(reader.configuration(), ModuleConfiguration{});
    }

    void damagedFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Three distinct failures: not XML at all, XML cut off mid-element, and a numeric
        // attribute holding a word.
        QTest::newRow("not XML") << QByteArray("ZentData 3");
        QTest::newRow("truncated") << QByteArray(R"(<?xml version="1.0"?><Z><CENAS><CENA nome="a")");
        QTest::newRow("bad number") << QByteArray(R"(<Z><CENAS><CENA nome="a" numero="três"/></CENAS></Z>)");
    }

    void damagedFileIsRefused()
    {
        QFETCH(QByteArray, content);
        QBuffer buffer;
        buffer.setData(content);
        buffer.open(QIODevice::ReadOnly);
        ModuleConfigurationReader reader;
        // The stream reader takes a display name, and the check below looks for that name in the
        // error. After a failure the configuration stays at its default.
        QVERIFY(!reader.read(&buffer, u"quebrado.kiv"_s));
        QVERIFY2(reader.errorString().contains(u"quebrado.kiv"_s), qPrintable(reader.errorString()));
        QCOMPARE(reader.configuration(), ModuleConfiguration{});
    }

    void missingFileIsRefused()
    {
        ModuleConfigurationReader reader;
        // A path that cannot be opened fails, and the error still names the file.
        QVERIFY(!reader.read(u"/nenhuma/pasta/casa.kiv"_s));
        QVERIFY(reader.errorString().contains(u"casa.kiv"_s));
    }
};

ZENT_TEST_MAIN_CORE(TestConfigImport)
#include "tst_configimport.moc"
