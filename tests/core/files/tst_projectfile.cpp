/*
 * Tests that write a project model to bytes or to disk and read it back. written() serialises a
 * model with one of two XML engines, and readBack() parses bytes on top of an open model.
 * document() wraps a hand-built body in the root element, and openProject() gives a model whose
 * values show what a read keeps and what it replaces. The tests cover lossless round trips, exact
 * output from both engines, the order of object kinds, empty sections, and characters XML cannot
 * hold. They also cover the reading rules, refusal of hostile files with a message that names the
 * file, and failed saves that leave the earlier file whole.
 */
#include "FileSizeLimit.h"
#include "ZentTest.h"

#include "SampleProjects.h"
#include "core/files/ProjectFileReader.h"
#include "core/files/ProjectFileWriter.h"
#include "core/model/ScreenObjectKinds.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// One member of two models; nothing more once a comparison has failed.
template <class T>
void compareMember(const T &got, const T &want)
{
    // QCOMPARE returns only from this helper, so a fold over many members would otherwise go on
    // reporting after the first mismatch; this guard keeps the report to the first difference.
    if (!QTest::currentTestFailed())
        QCOMPARE(got, want);
}

// Compares one container of screen records. The sizes are checked before the indices, so
// want.at(i) stays in range. A failure message is the kind's element name followed by " count" or
// "[i]", for example the kind's name plus "[2]" for the third record.
template <class Records>
void compareKind(const Records &got, const Records &want)
{
    if (QTest::currentTestFailed())
        return;
    // RecordOf gives the container's record type, and its kind descriptor supplies the element
    // name used only to label failures.
    const QString kind = ScreenObjectKindOfRecord<RecordOf<Records>>().element;
    QVERIFY2(got.size() == want.size(), qPrintable(kind + u" count"_s));
    for (qsizetype i = 0; i < got.size(); ++i)
        QVERIFY2(got.at(i) == want.at(i), qPrintable(kind + u'[' + QString::number(i) + u']'));
}

// Two screens' objects compared kind by kind, so that a failure names the
// kind and the first record that differs.
void compareObjectArrays(const TJanelas &got, const TJanelas &want)
{
    // ScreenObjectArrays holds pointers to members of TJanelas. std::apply unpacks them, and the
    // comma fold calls compareKind on each in tuple order, so the first differing kind stops the
    // rest through the guard in compareKind.
    std::apply([&](auto... array) { (compareKind(got.*array, want.*array), ...); }, ScreenObjectArrays);
}

// The default engine is Own; writesTheExactDocument and textsTheFormatCannotHoldAreLeftOut also
// pass QtStream to check that both give the same bytes.
QByteArray written(const ProjectModel &model, XmlBytesWriter::Engine engine = XmlBytesWriter::Engine::Own)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ProjectFileWriter writer;
    writer.setXmlEngine(engine);
    // A failed write to memory ends the whole run with qFatal rather than failing one test.
    if (!writer.write(model, &buffer))
        qFatal("writing to memory failed");
    return bytes;
}

// Reads a document from memory on top of current; an empty optional when refused.
struct ReadOutcome {
    // When ok is false, model stays default-constructed and error carries the reader's message.
    bool ok = false;
    ProjectModel model;
    QString error;
};

// current defaults to an empty model. The error string is taken whether or not the read succeeds,
// and takeModel is called only on success.
ReadOutcome readBack(const QByteArray &document, const ProjectModel &current = {})
{
    QBuffer buffer;
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    ProjectFileReader reader;
    ReadOutcome out;
    out.ok = reader.read(&buffer, u"casa.zif"_s, current);
    out.error = reader.errorString();
    if (out.ok)
        out.model = reader.takeModel();
    return out;
}

// The smallest readable screen tree, for files built by hand.
const char *const minimalMenus = R"(<MENUS><MENU menu_nome="M"><JANELA j_nome="T"/></MENU></MENUS>)";

// Prepends the XML declaration and opens and closes the ZENTCOMPILER root around the body.
QByteArray document(const QByteArray &body)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><ZENTCOMPILER>)" + body + "</ZENTCOMPILER>";
}

// Each value differs from what ResetProjectModel sets, so the "kept" row can tell which fields a
// read left alone (size, seeds, shake) and which it cleared (name, command classes, sounds).
ProjectModel openProject()
{
    ProjectModel p;
    ResetProjectModel(p);
    p.ProjectName = u"Aberto"_s;
    p.ScreenWidth = 800;
    p.ScreenHeight = 600;
    p.ScreenSeed = 41;
    p.ObjectSeed = 42;
    p.UseShake = true;
    p.commandClasses = {TRClassComando{1, u"Antiga"_s, {}}};
    p.sounds = {TSom{u"velho.wav"_s, 0, u"/x/velho.wav"_s, 9}};
    return p;
}

} // namespace

class TestProjectFile : public QObject {
    Q_OBJECT
private slots:
    // Saves to a real file and reads it back into an empty model. AsReadBack(source) gives what
    // the file can carry, so the marks set below must not survive. Screens are compared kind by
    // kind before the whole-screen ==, so a failure names the first record that differs.
    void everyFieldSurvivesSaveAndLoad()
    {
        SampleFiller fill;
        ProjectModel source = fill.project();
        // Marks the file does not carry.
        source.menus[0].dup = true;
        source.menus[0].janelas[0].dup = true;
        source.menus[0].janelas[0].stageheight = 480;
        source.menus[0].janelas[0].stagewidth = 320;
        source.menus[0].janelas[0].botoes[0].dup = true;
        source.menus[1].janelas[0].exclude = 7;

        QTemporaryDir dir;
        const QString path = dir.filePath(u"Casa.zif"_s);
        ProjectFileWriter writer;
        QVERIFY2(writer.save(source, path), qPrintable(writer.errorString()));
        ProjectFileReader reader;
        QVERIFY2(reader.read(path, ProjectModel{}), qPrintable(reader.errorString()));
        const ProjectModel loaded = reader.takeModel();
        const ProjectModel expected = AsReadBack(source);

        // The menu and screen counts are compared before indexing, so loaded.menus[m] and
        // got.janelas[s] stay in range.
        QCOMPARE(loaded.menus.size(), expected.menus.size());
        for (int m = 0; m < expected.menus.size(); ++m) {
            const TMyMenu &got = loaded.menus[m];
            const TMyMenu &want = expected.menus[m];
            QCOMPARE(got.nome, want.nome);
            QCOMPARE(got.janelas.size(), want.janelas.size());
            for (int s = 0; s < want.janelas.size(); ++s) {
                const TJanelas &gs = got.janelas[s];
                const TJanelas &ws = want.janelas[s];
                compareObjectArrays(gs, ws);
                // After a failed kind comparison the test returns, so the broader == checks below
                // do not add noise.
                if (QTest::currentTestFailed())
                    return;
                QCOMPARE(gs.exclude, ws.exclude);
                QVERIFY(gs == ws);
            }
            QVERIFY(got == want);
        }
        // The project's own lists one by one, for a failure that shows the first difference.
        const std::tuple lists{&ProjectModel::commandClasses, &ProjectModel::monitorGroups, &ProjectModel::scenes,
                               &ProjectModel::sounds,         &ProjectModel::irModules,     &ProjectModel::modules,
                               &ProjectModel::rtcModules,     &ProjectModel::ProjectDescription};
        // Same fold as compareObjectArrays, over the project's own lists; compareMember keeps the
        // report to the first differing list.
        std::apply([&](auto... list) { (compareMember(loaded.*list, expected.*list), ...); }, lists);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(loaded == expected);
    }

    // Builds a small project that touches every section and compares the writer's bytes with the
    // stored golden document, once for each XML engine.
    void writesTheExactDocument()
    {
        ProjectModel p;
        ResetProjectModel(p);
        p.ProjectName = u"Casa"_s;
        p.UseAccelerometer = true;
        p.ObjectSeed = 7;
        p.ScreenSeed = 4;
        TJanelas &screen = p.menus[0].janelas[0];
        TBotoes button;
        button.caption = u"Ok"_s;
        button.funcao = -1;
        button.color = TColor(0xFF00000F); // a system colour
        button.acoes = {TFuncoes{0, 0, 5, QString(), u"Jantar"_s, 0, 0, 1}};
        screen.botoes = {button};
        TTrackBars slider;
        slider.acoes = {TFuncoes{2, 254, -1, u"Dimmer"_s, u"d"_s, 1, 201, 2}};
        screen.trackbars = {slider};
        TBatteryMetter battery;
        battery.heigth = 30;
        screen.batteries = {battery};
        p.scenes = {TCenas{u"Jantar"_s, 3, 10}};
        TRComando item;
        item.nome = u"Tudo"_s;
        p.commandClasses = {TRClassComando{0, u"Luzes"_s, {item}}};
        TRMonitor watched;
        watched.nome = u"Luz"_s;
        p.monitorGroups = {TRClassMonitor{0, u"G"_s, {watched}}};
        TModulosNome module;
        module.nomemac = u"AA"_s;
        module.nomenome = u"Rele"_s;
        module.nometipo = 103;
        module.canais[0] = u"Sala"_s;
        p.modules = {module};
        TCModulosIR ir;
        ir.mac = u"BB"_s;
        ir.nome = u"IR"_s;
        ir.tipo = 903;
        ir.irsetup = {TIRSetup{u"TV"_s, 1}};
        ir.serial[1] = TSerialSetup{u"Proj"_s, 4};
        p.irModules = {ir};
        TModuloRTC rtc;
        rtc.rtcmac = u"CC"_s;
        rtc.rtcnome = u"Relogio"_s;
        rtc.rtctipo = 801;
        TAgenda morning;
        morning.rtcnome = u"Manha"_s;
        morning.rtchora = 7;
        rtc.agenda = {morning};
        p.rtcModules = {rtc};
        p.sounds = {TSom{u"Sound_1.wav"_s, 0, u"C:/s.wav"_s, 3}};

        // The expected text is kept one element a line; the writer puts no
        // whitespace between elements and ends the document with a line break.
        QFile golden(QStringLiteral(ZENT_TEST_DATA_DIR "/tiny-project.zif"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        // Because every newline is stripped, the golden file may not hold a newline inside any
        // attribute value.
        const QByteArray expected = golden.readAll().replace('\n', "") + '\n';
        QCOMPARE(written(p), expected);
        QCOMPARE(written(p, XmlBytesWriter::Engine::QtStream), expected);
    }

    // indexOf gives -1 for a missing tag, and -1 > last fails even on the first tag, where last is
    // -1, so a missing kind fails like a misplaced one. The trailing space keeps "<BOTAO " from
    // matching "<BOTAOFB ".
    void writesEveryObjectKindInItsOrder()
    {
        SampleFiller fill;
        TJanelas screen = fill.screen(2);
        ProjectModel p;
        ResetProjectModel(p);
        p.menus[0].janelas = {screen};
        const QByteArray text = written(p);
        qsizetype last = -1;
        for (const char *tag : {"<BOTAO ", "<BOTAOFB ", "<TRACKBAR ", "<CLOCK ", "<BATTERY ", "<CAMERA ", "<WEB ",
                                "<WEBMONITOR "}) {
            const qsizetype at = text.indexOf(tag);
            QVERIFY2(at > last, tag);
            last = at;
        }
        // Clocks and cameras share the prefix; each reads its own element.
        QVERIFY(text.contains("c_nome=\""));
        // The written screen must also read back as the model expects, read on top of an empty
        // project.
        QCOMPARE(readBack(text).model.menus[0].janelas[0], AsReadBack(p).menus[0].janelas[0]);
    }

    // A reset project still writes each list section as a self-closing element, and its single
    // default screen "Tela 1" with j_exclude="2".
    void emptyProjectWritesEmptySections()
    {
        ProjectModel p;
        ResetProjectModel(p);
        const QByteArray text = written(p);
        for (const char *empty : {"<CENAS/>", "<COMANDOS/>", "<MONITORAMENTOS/>", "<MODULOSNOMES/>", "<MODULOSIR/>",
                                  "<MODULOSRTC/>", "<SONS/>"})
            QVERIFY2(text.contains(empty), empty);
        // This exact attribute text pins the order and the defaults of a default screen.
        const QByteArray emptyScreen =
            R"(<JANELA j_nome="Tela 1" j_imagem="" j_menu="0" j_submenu="0" j_indice="0" j_cor="16777215" )"
            R"(j_seed="0" j_numero="0" j_exclude="2"/>)";
        QVERIFY(text.contains(emptyScreen));
        const ReadOutcome back = readBack(text);
        QVERIFY(back.ok);
        QCOMPARE(back.model, AsReadBack(p));
    }

    // U+0001, the lone surrogate U+D800 and U+FFFF cannot appear in XML 1.0 text, so the name
    // reads back as "CasaNova". The emoji is a valid surrogate pair and comes back unchanged. Both
    // engines must drop the same characters.
    void textsTheFormatCannotHoldAreLeftOut()
    {
        ProjectModel p;
        ResetProjectModel(p);
        p.ProjectName = u"Casa"_s + QChar(0x01) + u"Nova"_s + QChar(0xD800) + QChar(0xFFFF);
        p.ProjectDescription = u"emoji "_s + QString::fromUcs4(U"\U0001F600");
        QCOMPARE(written(p), written(p, XmlBytesWriter::Engine::QtStream));
        const ReadOutcome back = readBack(written(p));
        QVERIFY2(back.ok, qPrintable(back.error));
        QCOMPARE(back.model.ProjectName, u"CasaNova"_s);
        QCOMPARE(back.model.ProjectDescription, p.ProjectDescription);
    }

    // Each row gives a body to read on top of openProject(); check picks the assertions that row
    // makes in readingFollowsTheFormatRules.
    void readingFollowsTheFormatRules_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("check");

        QTest::newRow("attributes in another order and unknown ones")
            << QByteArray(R"(<MENUS><MENU menu_menu="4" extra="x" menu_nome="M"><JANELA j_exclude="3" j_nome="T" j_cor="-5"/></MENU></MENUS>)")
            << u"order"_s;
        QTest::newRow("unknown element inside a screen is skipped")
            << QByteArray(R"(<MENUS><MENU menu_nome="M"><JANELA j_nome="T"><LABEL x="1"/><BOTAO b_caption="B"/></JANELA></MENU></MENUS>)")
            << u"unknown"_s;
        QTest::newRow("menu deeper below MENUS is found, screen deeper is not")
            << QByteArray(R"(<MENUS><GRUPO><MENU menu_nome="M"><JANELA j_nome="T"/><X><JANELA j_nome="Perdida"/></X></MENU></GRUPO></MENUS>)")
            << u"deep"_s;
        QTest::newRow("slider action without kind reads as kind 0")
            << QByteArray(R"(<MENUS><MENU menu_nome="M"><JANELA j_nome="T"><TRACKBAR><ACOES a_funcao="3"/></TRACKBAR></JANELA></MENU></MENUS>)")
            << u"slider"_s;
        // Together with the next two rows: whenever a PROJETO element is present, its
        // projeto_apple_iphone attribute decides the accelerometer, whatever the document order.
        // An absent attribute counts as off.
        QTest::newRow("project flag read after the properties")
            << (QByteArray(R"(<PROJETO projeto_apple_iphone="1"/><PROPRIEDADES prop_acelerometro="False"/>)") + minimalMenus)
            << u"accelerometer on"_s;
        QTest::newRow("project flag 0 beats properties True")
            << (QByteArray(R"(<PROPRIEDADES prop_acelerometro="True"/><PROJETO projeto_apple_iphone="0"/>)") + minimalMenus)
            << u"accelerometer off"_s;
        QTest::newRow("project without the flag clears it")
            << (QByteArray(R"(<PROPRIEDADES prop_acelerometro="True"/><PROJETO projeto_nome="P"/>)") + minimalMenus)
            << u"accelerometer off"_s;
        QTest::newRow("absent sections keep the open project's values")
            << QByteArray(minimalMenus) << u"kept"_s;
        // posicao counts every child of RTC, including the unknown NOTA, so "b" gets position 2,
        // not 1.
        QTest::newRow("schedule positions count every child element")
            << (QByteArray(R"(<MODULOSRTC><RTC rtcmac="A"><AGENDAMENTO rtcnome="a"/><NOTA/><AGENDAMENTO rtcnome="b"/></RTC></MODULOSRTC>)") + minimalMenus)
            << u"positions"_s;
        // ptrsrl 4 and -1 and canalnomeptr 12 and -3 land in no slot. ptrsrl 2 fills serial[2] and
        // canalnomeptr 11 fills canais[11]. The IR module and the named module share mac K, which
        // lets the merge carry the serial setup over.
        QTest::newRow("slot numbers outside the records are skipped")
            << (QByteArray(R"(<MODULOSIR><MIR mac="K" tipo="901"><SERIALCFG ptrsrl="4" nomesrl="x"/><SERIALCFG ptrsrl="-1" nomesrl="y"/><SERIALCFG ptrsrl="2" nomesrl="ok"/></MIR></MODULOSIR>)"
                           R"(<MODULOSNOMES><MODULONOME nomemac="K" nometipo="902"><CANALNOME canalnomeptr="12" canalnomestr="z"/><CANALNOME canalnomeptr="-3" canalnomestr="z"/><CANALNOME canalnomeptr="11" canalnomestr="fim"/></MODULONOME></MODULOSNOMES>)")
                + minimalMenus)
            << u"slots"_s;
        QTest::newRow("only the first section of a name counts")
            << (QByteArray(R"(<CENAS><CENA nome="a"/></CENAS><CENAS><CENA nome="b"/></CENAS>)") + minimalMenus)
            << u"first section"_s;
        QTest::newRow("sections nested anywhere are found")
            << QByteArray(R"(<MENUS><MENU menu_nome="M"><JANELA j_nome="T"><CENAS><X><CENA nome="a"/></X></CENAS></JANELA></MENU></MENUS>)")
            << u"nested section"_s;
    }

    void readingFollowsTheFormatRules()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, check);
        const ProjectModel current = openProject();
        const ReadOutcome r = readBack(document(body), current);
        QVERIFY2(r.ok, qPrintable(r.error));
        const ProjectModel &m = r.model;
        const TJanelas &screen = m.menus[0].janelas[0];
        // Every row reads at least one screen, and each screen read from a file is marked
        // unreferenced.
        QVERIFY(screen.unreferenced);
        if (check == u"order") {
            QCOMPARE(m.menus[0].menu, 4);
            QCOMPARE(m.menus[0].nome, u"M"_s);
            QCOMPARE(screen.exclude, 3);
            QCOMPARE(screen.cor, -5);
        } else if (check == u"unknown") {
            QCOMPARE(screen.botoes.size(), 1);
            QCOMPARE(screen.botoes[0].caption, u"B"_s);
        } else if (check == u"deep") {
            QCOMPARE(m.menus.size(), 1);
            QCOMPARE(m.menus[0].janelas.size(), 1);
        } else if (check == u"slider") {
            QCOMPARE(screen.trackbars[0].acoes.size(), 1);
            QCOMPARE(screen.trackbars[0].acoes[0].acao, 0);
            QCOMPARE(screen.trackbars[0].acoes[0].funcao, 3);
        } else if (check == u"accelerometer on") {
            QVERIFY(m.UseAccelerometer);
        } else if (check == u"accelerometer off") {
            QVERIFY(!m.UseAccelerometer);
        } else if (check == u"kept") {
            QCOMPARE(m.ScreenWidth, 800);
            QCOMPARE(m.ScreenHeight, 600);
            QCOMPARE(m.ScreenSeed, 41);
            QCOMPARE(m.ObjectSeed, 42);
            QVERIFY(m.UseShake);
            // What the file replaces is never mixed with the open project's.
            QVERIFY(m.commandClasses.isEmpty());
            QVERIFY(m.sounds.isEmpty());
            QVERIFY(m.ProjectName.isEmpty());
        } else if (check == u"positions") {
            QCOMPARE(m.rtcModules[0].agenda.size(), 2);
            QCOMPARE(m.rtcModules[0].agenda[0].posicao, 0);
            QCOMPARE(m.rtcModules[0].agenda[1].posicao, 2);
        } else if (check == u"slots") {
            QCOMPARE(m.irModules[0].serial[2].nomesrl, u"ok"_s);
            QCOMPARE(m.irModules[0].serial[3].nomesrl, QString());
            QCOMPARE(m.modules[0].canais[11], u"fim"_s);
            // The serial setup reached the module through the merge.
            QCOMPARE(m.modules[0].serial[2].nomesrl, u"ok"_s);
        } else if (check == u"first section") {
            QCOMPARE(m.scenes.size(), 1);
            QCOMPARE(m.scenes[0].nome, u"a"_s);
        } else if (check == u"nested section") {
            QCOMPARE(m.scenes.size(), 1);
        } else {
            QFAIL("unknown check");
        }
    }

    // accepted says whether read must succeed. On refusal, messagePart must appear in the error
    // text: "XML" for parse failures, or the attribute or menu name at fault.
    void hostileFilesAreRefusedOrReadSafely_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("messagePart");

        SampleFiller fill;
        const QByteArray whole = written(fill.project());
        QTest::newRow("truncated") << whole.left(whole.size() / 2) << false << u"XML"_s;
        QTest::newRow("empty file") << QByteArray() << false << u"XML"_s;
        QTest::newRow("not XML") << QByteArray("isto não é um projeto") << false << u"XML"_s;
        QTest::newRow("two roots") << (document(minimalMenus) + "<ZENTCOMPILER/>") << false << u"XML"_s;
        QTest::newRow("letters in a number")
            << document(R"(<MENUS><MENU menu_nome="M"><JANELA j_nome="T"><BOTAO b_left="12a"/></JANELA></MENU></MENUS>)")
            << false << u"b_left"_s;
        QTest::newRow("number too large")
            << document(R"(<SEED seedtelas="99999999999"/>)" + QByteArray(minimalMenus)) << false << u"seedtelas"_s;
        QTest::newRow("flag that is no flag")
            << document(R"(<PROPRIEDADES prop_shake="talvez"/>)" + QByteArray(minimalMenus)) << false
            << u"prop_shake"_s;
        // 4 << 20 is 4 MiB of digits; as a number this is refused and named, while the same length
        // of plain text in a menu name is accepted.
        QTest::newRow("huge number text")
            << document(R"(<SIZE size_largura=")" + QByteArray(4 << 20, '7') + R"("/>)" + minimalMenus) << false
            << u"size_largura"_s;
        QTest::newRow("huge text") << document(R"(<MENUS><MENU menu_nome=")" + QByteArray(4 << 20, 'x')
                                               + R"("><JANELA j_nome="T"/></MENU></MENUS>)")
                                   << true << QString();
        QTest::newRow("no menus") << document("<CENAS/>") << false << u"nenhum menu"_s;
        QTest::newRow("menu without screens")
            << document(R"(<MENUS><MENU menu_nome="Vazio"/></MENUS>)") << false << u"Vazio"_s;
        QTest::newRow("menus outside MENUS") << document(R"(<MENU menu_nome="M"><JANELA j_nome="T"/></MENU>)")
                                             << false << u"nenhum menu"_s;

        // Twenty thousand menus each nested in the previous one must be read without failing;
        // deeper menus are found, as the "deep" row shows.
        QByteArray nestedMenus = "<MENUS>";
        for (int i = 0; i < 20000; ++i)
            nestedMenus += R"(<MENU menu_nome="m"><JANELA j_nome="t"/>)";
        for (int i = 0; i < 20000; ++i)
            nestedMenus += "</MENU>";
        nestedMenus += "</MENUS>";
        QTest::newRow("menus nested 20000 deep") << document(nestedMenus) << true << QString();

        // Two hundred thousand nested unknown elements after a valid tree must still be accepted.
        QByteArray deepUnknown = document(QByteArray(minimalMenus) + QByteArray("<x>").repeated(200000)
                                          + QByteArray("</x>").repeated(200000));
        QTest::newRow("unknown elements nested 200000 deep") << deepUnknown << true << QString();

        // Each entity repeats the one before it ten times; the reader must refuse the document as
        // an XML error rather than expand it.
        QTest::newRow("entity expansion bomb")
            << QByteArray(R"(<?xml version="1.0"?><!DOCTYPE z [<!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa">)"
                          R"(<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">)"
                          R"(<!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;"><!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">)"
                          R"(<!ENTITY f "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;"><!ENTITY g "&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;">]>)"
                          R"(<ZENTCOMPILER><MENUS><MENU menu_nome="&g;"><JANELA j_nome="T"/></MENU></MENUS></ZENTCOMPILER>)")
            << false << u"XML"_s;
        // A UTF-8 byte-order mark and a CRLF after the declaration must not stop the read.
        QTest::newRow("byte-order mark and line breaks")
            << ("\xEF\xBB\xBF" + document(minimalMenus).replace("?><", "?>\r\n<")) << true << QString();
    }

    // Each row's bytes go to a real file, so the message can be checked for the file's native
    // path. On success the error string must be empty and the model must hold menus. On refusal
    // the open project must be unchanged, and the message must name the path and the expected part
    // while staying under 600 characters.
    void hostileFilesAreRefusedOrReadSafely()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, accepted);
        QFETCH(QString, messagePart);

        QTemporaryDir dir;
        const QString path = dir.filePath(u"Hostil.zif"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        ProjectModel open = openProject();
        const ProjectModel before = open;
        ProjectFileReader reader;
        const bool ok = reader.read(path, open);
        QCOMPARE(ok, accepted);
        if (ok) {
            QVERIFY(reader.errorString().isEmpty());
            QVERIFY(!reader.model().menus.isEmpty());
            return;
        }
        // The caller keeps its project and can tell the user which file failed and why.
        QCOMPARE(open, before);
        const QString message = reader.errorString();
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
        QVERIFY2(message.contains(messagePart), qPrintable(message));
        QVERIFY2(message.size() < 600, "the message must stay readable");
    }

    // A path in a folder that does not exist must fail, with the file name in the error.
    void missingFileIsRefused()
    {
        ProjectFileReader reader;
        QVERIFY(!reader.read(u"/nenhuma/pasta/Casa.zif"_s, ProjectModel{}));
        QVERIFY(reader.errorString().contains(u"Casa.zif"_s));
    }

    void saveIntoMissingFolderFails()
    {
        ProjectModel p;
        ResetProjectModel(p);
        ProjectFileWriter writer;
        QVERIFY(!writer.save(p, u"/nenhuma/pasta/Casa.zif"_s));
        QVERIFY(writer.errorString().contains(u"Casa.zif"_s));
    }

    // Simulates a full disk during a save over an existing file. The failed save must leave the
    // earlier bytes exactly, and the folder must then hold only Casa.zif, so nothing written along
    // the way is left behind.
    void failedSaveLeavesThePreviousFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Casa.zif"_s);
        ProjectModel small;
        ResetProjectModel(small);
        ProjectFileWriter writer;
        QVERIFY(writer.save(small, path));
        const QByteArray previous = [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();

        SampleFiller fill;
        ProjectModel large = fill.project();
        // Six doublings make 64 times the sample menus, enough to pass the 64 KiB limit below.
        for (int i = 0; i < 6; ++i)
            large.menus += large.menus;

        // The disk "fills up" half-way through the new file.
        const bool saved_ok = [&] {
            // The limit lives only inside this lambda and is gone before the file is read back
            // below.
            const zenttest::FileSizeLimit full(64 * 1024);
            return writer.save(large, path);
        }();

        QVERIFY(!saved_ok);
        QVERIFY(writer.errorString().contains(QDir::toNativeSeparators(path)));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), previous);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"Casa.zif"_s});
    }

    // A buffer opened read-only refuses writes, so write must report failure. Any warning the
    // device emits is expected and ignored.
    void deviceThatRefusesDataFails()
    {
        QBuffer closedForWriting;
        closedForWriting.open(QIODevice::ReadOnly);
        ProjectModel p;
        ResetProjectModel(p);
        ProjectFileWriter writer;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u".*"_s));
        QVERIFY(!writer.write(p, &closedForWriting));
    }
};

ZENT_TEST_MAIN_CORE(TestProjectFile)
#include "tst_projectfile.moc"
