/*
 * Tests for the device file that ScreenXmlWriter writes and CompileProject produces, and for the
 * picture and sound copies made alongside it. The helpers reduce a written document to comparable
 * pieces: tokens flattens it to one line per element, attributesOf picks out one element's
 * attributes, and rewrittenByXmlWriter rebuilds it with QXmlStreamWriter. writeMenus runs a fresh
 * ScreenXmlWriter at 240 by 320 and gathers its outcome into Written. Each test builds its own
 * TempProject, so folders, copies and the device file never carry over from one test to the next.
 * The tests cover the expected output, escaping, file rules for pictures and sounds, when copies
 * are rewritten, failed writes and packing.
 */
#include "ZentTest.h"

#include "DeliverySamples.h"
#include "bindings/AutomationVocabulary.h"
#include "delivery/CompileProject.h"
#include "delivery/ScreenXmlWriter.h"

#include <QDateTime>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;
using namespace deliverysamples;

namespace {

// The document as lines of "<NAME a=v b=w" and "</NAME", so a wrong name,
// value or order shows as the first line that differs. Whitespace between
// elements and comments do not count.
QStringList tokens(const QByteArray &document)
{
    QStringList out;
    // The reader gets the whole byte array at once, so a cut-off document ends in an error rather
    // than a wait for more data.
    QXmlStreamReader xml(document);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Attribute values are appended unquoted after a single space. An empty value
            // therefore shows as a bare "name=", which is what later tests compare against, for
            // example "bfb_textoon=".
            QString line = u"<"_s + xml.name().toString();
            for (const QXmlStreamAttribute &a : xml.attributes())
                line += u" %1=%2"_s.arg(a.name().toString(), a.value().toString());
            out.append(line);
            break;
        }
        case QXmlStreamReader::EndElement:
            out.append(u"</"_s + xml.name().toString());
            break;
        case QXmlStreamReader::Characters:
            // Whitespace-only text between elements is dropped, so indentation in the expected
            // file is ignored. Real text still gets its own "text ..." line, so it shows up in the
            // comparison.
            if (!xml.isWhitespace())
                out.append(u"text "_s + xml.text().toString());
            break;
        default:
            break;
        }
    }
    // A parse error becomes the last line, so a malformed file differs from the expected list at
    // that point instead of looking like a shorter list that agrees.
    if (xml.hasError())
        out.append(u"error "_s + xml.errorString());
    return out;
}

// Attributes of the first element of that name, in document order.
QStringList attributesOf(const QByteArray &document, const QString &element)
{
    // Accepting the bare name or the name followed by a space stops "<JANELA" from matching a line
    // such as "<JANELAS ...".
    const QString start = u"<"_s + element;
    for (const QString &line : tokens(document)) {
        // The entries come from splitting on spaces, so a value holding a space, such as "Rele 1",
        // comes back as two entries.
        if (line == start || line.startsWith(start + u' '))
            return line.mid(start.size()).split(u' ', Qt::SkipEmptyParts);
    }
    // This one-entry sentinel makes any later comparison fail with a readable value, rather than
    // on an empty list.
    return {u"(no element)"_s};
}

// The document written anew by the framework's XML writer from what a
// reader finds in it: equal bytes mean the device file is laid out and
// escaped exactly as that writer does.
QByteArray rewrittenByXmlWriter(const QByteArray &document)
{
    // Only the declaration, elements and attributes are carried over. Text, comments and
    // whitespace are not, so the rebuilt bytes equal the input only when the input has none of
    // these and no indentation.
    QByteArray out;
    QXmlStreamWriter writer(&out);
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            // The declaration is rebuilt from the version the reader found, so a document with no
            // declaration is rebuilt without one.
            writer.writeStartDocument(reader.documentVersion().toString());
            break;
        case QXmlStreamReader::StartElement:
            writer.writeStartElement(reader.name().toString());
            for (const QXmlStreamAttribute &a : reader.attributes())
                writer.writeAttribute(a.name().toString(), a.value().toString());
            break;
        case QXmlStreamReader::EndElement:
            writer.writeEndElement();
            break;
        case QXmlStreamReader::EndDocument:
            writer.writeEndDocument();
            break;
        default:
            break;
        }
    }
    // On a parse error the message is returned in place of the rebuilt bytes, so the byte
    // comparison fails and shows the reason.
    return reader.hasError() ? QByteArray("unreadable: ") + reader.errorString().toUtf8() : out;
}

// Outcome of one writeMenus call. The document is read back from disk even when the write fails,
// and problems keeps the order in which they were reported.
struct Written {
    bool ok = false;
    QByteArray document;
    QStringList names;
    QList<CompileProblem> problems;
};

// Each call uses a fresh writer and problem list. The modules table defaults to empty, which gives
// the empty MODULOS element checked in documentIsUtf8WithoutIndentation.
Written writeMenus(const TempProject &place, const TMenu_Geral &menus, const TModulosFeedBackGeral &modules = {})
{
    ProblemList problems;
    ScreenXmlWriter writer(place.folders, &problems);
    Written w;
    // 240 and 320 are the values that appear as size_largura and size_comprimento in the SIZE
    // element.
    w.ok = writer.write(menus, modules, 240, 320, place.folders.ScreenXmlFile);
    w.document = readAll(place.folders.ScreenXmlFile);
    w.names = writer.compiledImageNames();
    w.problems = problems.problems();
    return w;
}

} // namespace

class TestScreenXml : public QObject {
    Q_OBJECT
private slots:
    // Compiles the sample project end to end and checks four things against fixed expectations:
    // the device file, the problem list, the names of the copies and the copied bytes.
    void sampleProjectCompilesToTheExpectedDeviceFile()
    {
        TempProject place;
        placeFiles(place.folders);
        const ProjectModel model = CompileSampleProject();
        ProblemList problems;

        const CompileResult result = CompileProject(model, place.folders, CompileSampleFeedbackTable(), {}, &problems);
        QVERIFY2(result.ok, qPrintable(result.error));

        const QByteArray written = readAll(place.folders.ScreenXmlFile);
        const QByteArray expected = readAll(QStringLiteral(ZENT_TEST_DATA_DIR "/sample_screen.xml"));
        QVERIFY(!expected.isEmpty());
        const QStringList got = tokens(written);
        const QStringList want = tokens(expected);
        // Comparing pairs up to the shorter length reports the first token that differs. The size
        // check afterwards catches an extra or missing tail that the loop cannot reach.
        for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
            QCOMPARE(got[i], want[i]);
        QCOMPARE(got.size(), want.size());

        // In these lists the four numbers locate one use: menu, screen, object on that screen, and
        // action, with -1 where a level does not apply. The single-screen tests below bear out
        // this layout.
        const QList<CompileProblem> expectedProblems{
            {1, 0, 0, 0, ObjectPushButton, CategoryScreenLink, ProblemCode::ScreenLinkToOwnScreen},
            {1, 0, 0, 1, ObjectPushButton, CategoryScreenLink, ProblemCode::ScreenLinkMissing},
            {0, 0, 0, -1, ObjectFeedbackButton, CategoryOnPicture, ProblemCode::PictureNotFound},
            {1, 0, -1, -1, ObjectScreen, CategoryPicture, ProblemCode::PictureInvalid},
        };
        QCOMPARE(problems.problems(), expectedProblems);

        // Every use is listed, not every distinct file, so Sound_1.wav appears twice. Sound copies
        // sit in the same list as pictures.
        const QStringList names{u"T_0.png"_s,     u"B_0_1_1.png"_s, u"Sound_1.wav"_s,
                                u"F_off.png"_s,   u"Sound_1.wav"_s, u"TB_0_4_1.png"_s};
        QCOMPARE(result.compiledImageNames, names);
        for (const QString &name : {u"T_0.png"_s, u"B_0_1_1.png"_s, u"F_off.png"_s, u"TB_0_4_1.png"_s})
            QCOMPARE(readAll(place.folders.OutputImagesFolder + name), pictureBytes(name));
        QCOMPARE(readAll(place.folders.OutputSoundsFolder + u"Sound_1.wav"_s),
                 readAll(place.folders.SoundsFolder + u"Sound_1.wav"_s));
        // Four distinct pictures in the images output. The sound went to the sounds output and is
        // not counted here.
        QCOMPARE(QDir(place.folders.OutputImagesFolder).entryList(QDir::Files).size(), 4);

        // The device model handed on is the one written.
        QCOMPARE(result.menus[1].janelas[0].botoes[0].acoes[0].funcao, 1);
        // The sample model's first button is named Botao_7 (see the next test), so the Botao_0
        // here comes from the compiled copy, not from the model.
        QCOMPARE(result.menus[0].janelas[0].botoes[0].nome, u"Botao_0"_s);
    }

    void compilingLeavesTheModelAsItWas()
    {
        TempProject place;
        placeFiles(place.folders);
        const ProjectModel before = CompileSampleProject();
        ProjectModel model = before;
        // A null problem list is passed, so compiling must also work when nobody collects
        // problems.
        CompileProject(model, place.folders, CompileSampleFeedbackTable(), {}, nullptr);
        // The whole model compares equal afterwards. The spot checks below pin fields that differ
        // in the compiled menus of the previous test.
        QCOMPARE(model, before);
        QCOMPARE(model.menus[0].janelas[0].botoes[0].nome, u"Botao_7"_s);
        QCOMPARE(model.menus[0].janelas[0].botoes[1].acoes[0].acao, 99);
        QVERIFY(model.menus[0].janelas[0].unreferenced);
    }

    void documentIsUtf8WithoutIndentation()
    {
        TempProject place;
        TJanelas screen;
        // The ç is there so the test can see its UTF-8 bytes, C3 A7, in the file.
        screen.nome = u"Sala de estar ç"_s;
        const Written w = writeMenus(place, oneMenu({screen}));
        QVERIFY(w.ok);
        QVERIFY(w.document.startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)"));
        // One line: the writer ends the document with a line break only.
        QVERIFY(w.document.endsWith('\n'));
        // Cutting off the final byte and finding no other line break proves the document has
        // neither indentation nor line breaks between elements.
        QVERIFY(!w.document.chopped(1).contains('\n'));
        QVERIFY(w.document.contains("Sala de estar \xC3\xA7"));
        // menu_child=1 matches the single screen that oneMenu was given.
        QCOMPARE(tokens(w.document).mid(0, 3),
                 (QStringList{u"<ZENTCOMPILER"_s, u"<MENUS"_s, u"<MENU menu_nome=M menu_child=1"_s}));
        // Root children in this order, MODULOS empty without modules.
        QVERIFY(w.document.endsWith(
            R"(</MENUS><SIZE size_largura="240" size_comprimento="320"/><MODULOS/></ZENTCOMPILER>)" "\n"));
    }

    void coloursAreSplitIntoBytes_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("rgb");
        QTest::newRow("red") << 0x000000FF << u"j_corr=255 j_corg=0 j_corb=0"_s;
        QTest::newRow("blue") << 0x00FF0000 << u"j_corr=0 j_corg=0 j_corb=255"_s;
        // Only the low three bytes are kept. For 0x8000000F the high byte 0x80 is dropped, leaving
        // red 0x0F = 15 and zero green and blue.
        QTest::newRow("system colour") << int(0x8000000Fu) << u"j_corr=15 j_corg=0 j_corb=0"_s;
    }
    void coloursAreSplitIntoBytes()
    {
        QFETCH(int, colour);
        QFETCH(QString, rgb);
        TempProject place;
        TJanelas screen;
        screen.cor = colour;
        const Written w = writeMenus(place, oneMenu({screen}));
        // The first entry is skipped, and the next three are the colour attributes. Red comes from
        // the low byte: 0x000000FF gives j_corr=255, while 0x00FF0000 gives j_corb=255.
        QCOMPARE(attributesOf(w.document, u"JANELA"_s).mid(1, 3).join(u' '), rgb);
    }

    void backgroundPictureRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // placed in the Images folder unless null
        QTest::addColumn<bool>("copied");
        QTest::addColumn<int>("code"); // 0 for no problem

        QTest::newRow("none") << QString() << QByteArray() << false << 0;
        // An eight-byte file is reported as invalid and not copied, while nine bytes pass.
        QTest::newRow("eight bytes") << u"T_1.png"_s << QByteArray("12345678") << false
                                     << ProblemCode::PictureInvalid;
        QTest::newRow("nine bytes") << u"T_1.png"_s << QByteArray("123456789") << true << 0;
        QTest::newRow("missing") << u"T_1.png"_s << QByteArray() << false << ProblemCode::PictureNotFound;
        // "Sub" is a folder that really exists (made below), so a folder under a picture's name
        // counts as not found rather than invalid.
        QTest::newRow("a folder") << u"Sub"_s << QByteArray() << false << ProblemCode::PictureNotFound;
    }
    void backgroundPictureRule()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, copied);
        QFETCH(int, code);

        TempProject place;
        if (!content.isNull())
            writeFile(place.folders.ImagesFolder + name, content);
        // The folder is made in every row, so the "a folder" row finds a real directory under that
        // name.
        QDir().mkpath(place.folders.ImagesFolder + u"Sub"_s);
        TJanelas screen;
        screen.imagem = name;
        const Written w = writeMenus(place, oneMenu({screen}));
        QVERIFY(w.ok);

        const QStringList attrs = attributesOf(w.document, u"JANELA"_s);
        // Five attributes without a picture and six with one, and j_imagem is always the last.
        QCOMPARE(attrs.size(), copied ? 6 : 5);
        QCOMPARE(attrs.last() == u"j_imagem="_s + name, copied);
        QCOMPARE(filesBelow(place.folders.OutputImagesFolder), copied ? QStringList{name} : QStringList{});
        QCOMPARE(w.names, copied ? QStringList{name} : QStringList{});
        if (code == 0)
            QVERIFY(w.problems.isEmpty());
        else
            QCOMPARE(w.problems, (QList<CompileProblem>{{0, 0, -1, -1, ObjectScreen, CategoryPicture, code}}));
    }

    void pictureNamesCannotLeaveTheImagesFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder") << u"../segredo.png"_s;
        QTest::newRow("deeper") << u"../../Casa/segredo.png"_s;
        QTest::newRow("windows parent folder") << u"..\\segredo.png"_s;
        // The placeholder is swapped for the temporary folder's absolute path before the test uses
        // it.
        QTest::newRow("absolute") << u"<dir>/Casa/segredo.png"_s;
        // Even a real file in a subfolder of the images folder is refused, so only plain file
        // names inside that folder are accepted.
        QTest::newRow("subfolder") << u"Sub/foto.png"_s;
        QTest::newRow("dot dot") << u".."_s;
    }
    void pictureNamesCannotLeaveTheImagesFolder()
    {
        QFETCH(QString, name);
        TempProject place;
        name.replace(u"<dir>"_s, place.dir.path());
        // Real pictures wait at every place the name could reach.
        writeFile(place.folders.ProjectFolder + u"segredo.png"_s, "a secret picture");
        writeFile(place.folders.ImagesFolder + u"Sub/foto.png"_s, "a picture in a subfolder");

        TJanelas screen;
        TBotoes b;
        b.imagem = name;
        screen.botoes.append(b);
        // The same name is given to the screen and to one button, so both checks are reported.
        screen.imagem = name;
        const Written w = writeMenus(place, oneMenu({screen}));
        QVERIFY(w.ok);

        // A refused picture leaves no _imagem attribute at all, not even an empty one.
        QVERIFY(!w.document.contains("_imagem"));
        QVERIFY(w.names.isEmpty());
        QCOMPARE(filesBelow(place.folders.OutputFolder), QStringList{u"screen.xml"_s});
        // The screen's problem comes before its button's, following the order of the document.
        const QList<CompileProblem> expected{
            {0, 0, -1, -1, ObjectScreen, CategoryPicture, ProblemCode::PictureNotFound},
            {0, 0, 0, -1, ObjectPushButton, CategoryPicture, ProblemCode::PictureNotFound},
        };
        QCOMPARE(w.problems, expected);
    }

    void feedbackPicturesFollowTheCaption()
    {
        TempProject place;
        writeFile(place.folders.ImagesFolder + u"off.png"_s, "an off picture");
        TJanelas screen;
        // Two feedback buttons. Only the second is filled in, so the problem below points at
        // object 1.
        screen.botoesfb.resize(2);
        screen.botoesfb[1].imagemon = u"on.png"_s;
        screen.botoesfb[1].imagemoff = u"off.png"_s;
        screen.botoesfb[1].caption = u"Luz"_s;
        const Written w = writeMenus(place, oneMenu({screen}));

        const QStringList lines = tokens(w.document).filter(u"<BOTAOFB"_s);
        QCOMPARE(lines.size(), 2);
        // on.png does not exist, so no bfb_imagemon follows the caption; the existing off.png
        // comes straight after it. The value 0x100 is reported under CategoryOnPicture for that
        // button.
        const QStringList attrs = lines[1].split(u' ').mid(1, 3);
        QCOMPARE(attrs, (QStringList{u"bfb_caption=Luz"_s, u"bfb_imagemoff=off.png"_s, u"bfb_textoon="_s}));
        QCOMPARE(w.problems,
                 (QList<CompileProblem>{{0, 0, 1, -1, ObjectFeedbackButton, CategoryOnPicture, 0x100}}));
    }

    void sliderSoundComesBeforeItsThumb()
    {
        TempProject place;
        writeFile(place.folders.SoundsFolder + u"Sound_2.wav"_s, "RIFF sound");
        writeFile(place.folders.ImagesFolder + u"thumb.png"_s, "a thumb picture");
        TJanelas screen;
        TTrackBars t;
        t.thumbimage = u"thumb.png"_s;
        t.acoes = {SampleAction(6, 1, u"Sound_2.wav"_s, u"Som"_s)};
        screen.trackbars.append(t);
        const Written w = writeMenus(place, oneMenu({screen}));

        // The thumb picture is the last attribute of TRACKBAR. Even so, the next checks show that
        // the sound of its action is handled first.
        QCOMPARE(attributesOf(w.document, u"TRACKBAR"_s).last(), u"tfb_thumbimage=thumb.png"_s);
        const QStringList action = attributesOf(w.document, u"ACOES"_s);
        QCOMPARE(action.size(), 8);
        QCOMPARE(action.first(), u"a_modulo=Sound_2.wav"_s);
        // The sound name comes before the picture name in the list of copies, even though the
        // thumb attribute is written on the TRACKBAR element that encloses the action.
        QCOMPARE(w.names, (QStringList{u"Sound_2.wav"_s, u"thumb.png"_s}));
    }

    void soundRule_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("written");  // a_modulo in the device file
        QTest::addColumn<bool>("copied");      // Sound_1.wav copied
        QTest::addColumn<bool>("reported");    // 0x501

        QTest::newRow("plain name") << u"Sound_1.wav"_s << u"Sound_1.wav"_s << true << false;
        // Folder parts are cut from the name, including a Windows drive and backslashes. Only the
        // file name is then looked up in the sounds folder.
        QTest::newRow("windows path") << u"C:\\Sons\\Sound_1.wav"_s << u"Sound_1.wav"_s << true << false;
        QTest::newRow("drive only") << u"C:Sound_1.wav"_s << u"Sound_1.wav"_s << true << false;
        // An empty name is neither copied nor reported.
        QTest::newRow("empty") << QString() << QString() << false << false;
        QTest::newRow("missing file") << u"Campainha"_s << u"Campainha"_s << false << true;
        // A name that climbs out is written as given, but it is never copied, whether or not a
        // file exists at the target. It is reported instead.
        QTest::newRow("climbing out") << u"../segredo.wav"_s << u"../segredo.wav"_s << false << true;
        QTest::newRow("parent folder itself") << u"Sons/.."_s << u"Sons/.."_s << false << true;
    }
    void soundRule()
    {
        QFETCH(QString, module);
        QFETCH(QString, written);
        QFETCH(bool, copied);
        QFETCH(bool, reported);

        TempProject place;
        writeFile(place.folders.SoundsFolder + u"Sound_1.wav"_s, "RIFF sound");
        writeFile(place.folders.ProjectFolder + u"segredo.wav"_s, "RIFF secret");
        TJanelas screen;
        // A default button sits first, so the button under test is object 1. Its sound action is
        // action 1, after SampleAction(2, 0).
        screen.botoes.resize(1);
        TBotoes b;
        b.acoes = {SampleAction(2, 0), SampleAction(6, 3, module)};
        screen.botoes.append(b);
        const Written w = writeMenus(place, oneMenu({screen}));
        QVERIFY(w.ok);

        const QStringList actions = tokens(w.document).filter(u"<ACOES"_s);
        // actions[1] is the second ACOES in the document. The first belongs to the same button,
        // because the default button adds none.
        QCOMPARE(actions[1].split(u' ')[1], u"a_modulo="_s + written);
        QCOMPARE(QFileInfo::exists(place.folders.OutputSoundsFolder + u"Sound_1.wav"_s), copied);
        QCOMPARE(w.names, copied ? QStringList{u"Sound_1.wav"_s} : QStringList{});
        // segredo.wav really exists in the project folder. These two checks show it was copied
        // neither into the output root nor into the sounds output.
        QVERIFY(!QFileInfo::exists(place.folders.OutputFolder + u"segredo.wav"_s));
        QVERIFY(!QFileInfo::exists(place.folders.OutputSoundsFolder + u"segredo.wav"_s));
        if (reported)
            QCOMPARE(w.problems, (QList<CompileProblem>{{0, 0, 1, 1, ObjectPushButton, CategorySound, 0x501}}));
        else
            QVERIFY(w.problems.isEmpty());
    }

    // A sound action plays its sound's recorded file, whatever the sound is
    // named in the library and wherever the project lay when the file was
    // recorded; older projects whose recorded file is not in the sounds
    // folder play the file named like the sound.
    void compiledSoundIsItsRecordedFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("recorded"); // "@" stands for the sounds folder
        QTest::addColumn<QString>("written");  // a_modulo in the device file, empty when not copied

        // The recorded file lies in the sounds folder, so its file name wins over the library
        // name.
        QTest::newRow("renamed") << u"Campainha"_s << u"@Sound_1.wav"_s << u"Sound_1.wav"_s;
        QTest::newRow("renamed onto another file") << u"Sound_2.wav"_s << u"@Sound_1.wav"_s << u"Sound_1.wav"_s;
        QTest::newRow("recorded on another machine") << u"Campainha"_s << u"C:\\Obras\\Casa\\Sounds\\Sound_1.wav"_s
                                                     << u"Sound_1.wav"_s;
        // Sound_9.wav does not exist in the sounds folder, so the file named like the sound,
        // Sound_2.wav, is used.
        QTest::newRow("older project") << u"Sound_2.wav"_s << u"/em/outro/lugar/Sound_9.wav"_s << u"Sound_2.wav"_s;
        // A recorded path that climbs out of the folder falls back to the library name. The action
        // then keeps "Campainha", nothing is copied, and a problem is reported.
        QTest::newRow("recorded outside the folder") << u"Campainha"_s << u"@../segredo.wav"_s << QString();
        QTest::newRow("no file at all") << u"Campainha"_s << QString() << QString();
    }
    void compiledSoundIsItsRecordedFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, recorded);
        QFETCH(QString, written);

        TempProject place;
        writeFile(place.folders.SoundsFolder + u"Sound_1.wav"_s, "RIFF um");
        writeFile(place.folders.SoundsFolder + u"Sound_2.wav"_s, "RIFF dois");
        writeFile(place.folders.ProjectFolder + u"segredo.wav"_s, "RIFF secret");
        TJanelas screen;
        TBotoes b;
        b.acoes = {SampleAction(6, 3, QString(), u"Som"_s)};
        screen.botoes.append(b);
        ProjectModel model;
        model.menus = oneMenu({screen});
        // The "@" placeholder is swapped for the real sounds folder before the sound is stored.
        model.sounds = {TSom{name, 0, recorded.replace(u"@"_s, place.folders.SoundsFolder), 3}};
        ProblemList problems;
        // Options and the feedback table are empty here. Only the sounds list decides which file
        // the action plays.
        const CompileResult result = CompileProject(model, place.folders, {}, {}, &problems);
        QVERIFY2(result.ok, qPrintable(result.error));

        const QStringList action = attributesOf(readAll(place.folders.ScreenXmlFile), u"ACOES"_s);
        QCOMPARE(result.compiledImageNames, written.isEmpty() ? QStringList{} : QStringList{written});
        // When nothing is copied, the compiled action's module keeps the library name; otherwise
        // it becomes the copied file's name.
        QCOMPARE(result.menus[0].janelas[0].botoes[0].acoes[0].modulo, written.isEmpty() ? name : written);
        if (written.isEmpty()) {
            QCOMPARE(action.first(), u"a_modulo="_s + name);
            QCOMPARE(filesBelow(place.folders.OutputSoundsFolder), QStringList{});
            QCOMPARE(problems.problems(),
                     (QList<CompileProblem>{{0, 0, 0, 0, ObjectPushButton, CategorySound, 0x501}}));
        } else {
            QCOMPARE(action.first(), u"a_modulo="_s + written);
            QCOMPARE(readAll(place.folders.OutputSoundsFolder + written),
                     readAll(place.folders.SoundsFolder + written));
            QVERIFY(problems.problems().isEmpty());
        }
        // The library's files are as they were.
        QCOMPARE(readAll(place.folders.SoundsFolder + u"Sound_1.wav"_s), QByteArray("RIFF um"));
        QCOMPARE(readAll(place.folders.SoundsFolder + u"Sound_2.wav"_s), QByteArray("RIFF dois"));
    }

    void documentIsWrittenAsTheXmlWriterWritesIt()
    {
        TempProject place;
        placeFiles(place.folders);
        ProjectModel model = CompileSampleProject();
        // Texts that need escaping, characters beyond ASCII and characters
        // XML cannot carry, which are left out.
        TBotoes &button = model.menus[0].janelas[0].botoes[0];
        // The caption holds markup characters, control characters, ã, €, a valid surrogate pair,
        // code point 0x01, a lone high surrogate, 0xFFFE and "]]>". This covers each escaping case
        // the check below expects.
        button.caption = u"<a & b> \"c\" 'd'\t\n\r ã € "_s + QChar(0xD83D) + QChar(0xDE00) + u" x\x01y"_s
                         + QChar(0xD800) + QChar(0xFFFE) + u"]]>"_s;
        // An empty font type makes the writer handle an empty attribute value in the same
        // document.
        button.fonttype = QString();
        const CompileResult result = CompileProject(model, place.folders, CompileSampleFeedbackTable(), {}, nullptr);
        QVERIFY2(result.ok, qPrintable(result.error));

        const QByteArray written = readAll(place.folders.ScreenXmlFile);
        // Byte equality with the rebuilt document also proves there is no text content and no
        // whitespace between elements.
        QCOMPARE(written, rewrittenByXmlWriter(written));
        // The same document put together by the framework's writer.
        ScreenXmlWriter framework(place.folders, nullptr);
        // The writer is set to the QtStream engine for this run. It must produce the very same
        // bytes as the compile, which was written without this setting.
        framework.setXmlEngine(XmlBytesWriter::Engine::QtStream);
        const QString again = place.folders.OutputFolder + u"again.xml"_s;
        QVERIFY(framework.write(result.menus, CompileSampleFeedbackTable(), model.ScreenWidth, model.ScreenHeight, again));
        QCOMPARE(readAll(again), written);
        // Expected escaping: <, & and > become entities, as do " and tab, LF and CR (as &#9;,
        // &#10;, &#13;). The ' stays literal. ã, € and the emoji pass through as UTF-8. 0x01, the
        // lone surrogate and 0xFFFE are dropped, which is why "x\x01y" ends up as "xy". "]]>" ends
        // in &gt;.
        QVERIFY(written.contains("b_caption=\"&lt;a &amp; b&gt; &quot;c&quot; 'd'&#9;&#10;&#13; \xC3\xA3 \xE2\x82\xAC "
                                 "\xF0\x9F\x98\x80 xy]]&gt;\""));
        // Either form of MODULOS is accepted here, since the content of the table is not what this
        // test checks.
        QVERIFY(written.contains("<MODULOS>") || written.contains("<MODULOS/>"));
        QVERIFY(written.endsWith("</ZENTCOMPILER>\n"));
    }

    void sharedFilesAreCopiedOnceAndReportedAtEveryUse()
    {
        TempProject place;
        writeFile(place.folders.ImagesFolder + u"icone.png"_s, "a shared picture");
        // "8 bytes!" is exactly eight bytes, so under the background picture rule it is invalid.
        writeFile(place.folders.ImagesFolder + u"tiny.png"_s, "8 bytes!");
        writeFile(place.folders.SoundsFolder + u"bip.wav"_s, "a shared sound");
        TJanelas screen;
        screen.imagem = u"icone.png"_s;
        for (const QString &picture : {u"icone.png"_s, u"falta.png"_s, u"tiny.png"_s, u"icone.png"_s, u"falta.png"_s}) {
            TBotoes b;
            b.imagem = picture;
            // Each button plays bip.wav, which exists, and mudo.wav, which does not. Every button
            // therefore adds one sound problem at action 1.
            b.acoes = {SampleAction(ActionSound, 0, u"bip.wav"_s), SampleAction(ActionSound, 0, u"mudo.wav"_s)};
            screen.botoes.append(b);
        }
        const Written w = writeMenus(place, oneMenu({screen}));
        QVERIFY(w.ok);
        // Every use is listed and every faulty use reported, in order.
        QCOMPARE(w.names, (QStringList{u"icone.png"_s, u"icone.png"_s, u"bip.wav"_s, u"bip.wav"_s, u"bip.wav"_s,
                                       u"icone.png"_s, u"bip.wav"_s, u"bip.wav"_s}));
        const QList<CompileProblem> expected{
            {0, 0, 0, 1, ObjectPushButton, CategorySound, ProblemCode::SoundFileNotFound},
            {0, 0, 1, -1, ObjectPushButton, CategoryPicture, ProblemCode::PictureNotFound},
            {0, 0, 1, 1, ObjectPushButton, CategorySound, ProblemCode::SoundFileNotFound},
            {0, 0, 2, -1, ObjectPushButton, CategoryPicture, ProblemCode::PictureInvalid},
            {0, 0, 2, 1, ObjectPushButton, CategorySound, ProblemCode::SoundFileNotFound},
            {0, 0, 3, 1, ObjectPushButton, CategorySound, ProblemCode::SoundFileNotFound},
            {0, 0, 4, -1, ObjectPushButton, CategoryPicture, ProblemCode::PictureNotFound},
            {0, 0, 4, 1, ObjectPushButton, CategorySound, ProblemCode::SoundFileNotFound},
        };
        QCOMPARE(w.problems, expected);
        // Only buttons 0 and 3 carry b_imagem, because a refused picture gets no attribute.
        QCOMPARE(tokens(w.document).filter(u"b_imagem="_s).size(), 2);
        QCOMPARE(QDir(place.folders.OutputImagesFolder).entryList(QDir::Files), QStringList{u"icone.png"_s});
        QCOMPARE(QDir(place.folders.OutputSoundsFolder).entryList(QDir::Files), QStringList{u"bip.wav"_s});
        QCOMPARE(readAll(place.folders.OutputImagesFolder + u"icone.png"_s), QByteArray("a shared picture"));
    }

    void copiesReplaceWhatIsInTheirWay()
    {
        TempProject place;
        writeFile(place.folders.ImagesFolder + u"A.png"_s, "the new picture");
        writeFile(place.folders.ImagesFolder + u"B.png"_s, "another picture");
        writeFile(place.folders.ProjectFolder + u"fora.txt"_s, "outside");
        // An old copy with different bytes already sits where A.png goes.
        writeFile(place.folders.OutputImagesFolder + u"A.png"_s, "an old copy");
        // B.png in the output is a link to a file outside the output. The write must replace the
        // link itself rather than write through it.
        QVERIFY(QFile::link(place.folders.ProjectFolder + u"fora.txt"_s, place.folders.OutputImagesFolder + u"B.png"_s));
        TJanelas screen;
        screen.imagem = u"A.png"_s;
        TBotoes b;
        b.imagem = u"B.png"_s;
        screen.botoes = {b};

        const Written w = writeMenus(place, oneMenu({screen}));
        QVERIFY(w.ok);
        QCOMPARE(readAll(place.folders.OutputImagesFolder + u"A.png"_s), QByteArray("the new picture"));
        // The link is gone, not written through.
        QVERIFY(!QFileInfo(place.folders.OutputImagesFolder + u"B.png"_s).isSymLink());
        QCOMPARE(readAll(place.folders.OutputImagesFolder + u"B.png"_s), QByteArray("another picture"));
        // The link target outside the output still holds its old bytes.
        QCOMPARE(readAll(place.folders.ProjectFolder + u"fora.txt"_s), QByteArray("outside"));
    }

    // A copy already holding the picture's bytes is left as it is; any
    // other is written anew (a link never stays, even to the same bytes).
    void copiesAreWrittenOnlyWhereTheyDiffer_data()
    {
        QTest::addColumn<QByteArray>("before"); // the copy before the write; null: none
        QTest::addColumn<bool>("link");         // the copy is a link to a file holding those bytes
        QTest::addColumn<bool>("kept");
        QTest::newRow("same bytes") << QByteArray("the picture") << false << true;
        QTest::newRow("same size, other bytes") << QByteArray("the pictur!") << false << false;
        QTest::newRow("other size") << QByteArray("an older picture") << false << false;
        // A non-null empty array creates an empty file. The null array in the next row creates no
        // file at all.
        QTest::newRow("empty") << QByteArray("") << false << false;
        QTest::newRow("missing") << QByteArray() << false << false;
        QTest::newRow("link to the same bytes") << QByteArray("the picture") << true << false;
    }
    void copiesAreWrittenOnlyWhereTheyDiffer()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, link);
        QFETCH(bool, kept);
        TempProject place;
        writeFile(place.folders.ImagesFolder + u"A.png"_s, "the picture");
        const QString copy = place.folders.OutputImagesFolder + u"A.png"_s;
        // Copies that are kept still carry this old modification time. Any rewrite moves it to
        // now, so the time shows whether the file was rewritten.
        const QDateTime longAgo = QDateTime::currentDateTime().addYears(-1);
        if (!before.isNull()) {
            // For the link row the bytes live in the project folder and the copy is a link to
            // them, so only the link decides that the copy is rewritten.
            const QString holder = link ? place.folders.ProjectFolder + u"igual.png"_s : copy;
            writeFile(holder, before);
            QFile file(holder);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
            if (link)
                QVERIFY(QFile::link(holder, copy));
        }
        TJanelas screen;
        screen.imagem = u"A.png"_s;
        const Written w = writeMenus(place, oneMenu({screen}));
        QVERIFY(w.ok);
        QCOMPARE(w.names, QStringList{u"A.png"_s});
        QVERIFY(!QFileInfo(copy).isSymLink());
        QCOMPARE(readAll(copy), QByteArray("the picture"));
        // Allowing one day of slack absorbs timestamp rounding. Only a kept copy can still be that
        // old.
        QCOMPARE(QFileInfo(copy).lastModified() < longAgo.addDays(1), kept);
    }

    // Told that the output folder was emptied for it, a write skips
    // comparing, not copying: the same document and the same files. A
    // file found there all the same is replaced, and the telling holds for
    // that write only: the next one keeps a copy that holds the same bytes.
    void aWriteIntoAnEmptiedFolderCopiesTheSame()
    {
        TempProject told, untold;
        for (const TempProject *place : {&told, &untold})
            placeFiles(place->folders);
        // Only the told project has this stale file, with bytes that differ from the real picture.
        writeFile(told.folders.OutputImagesFolder + u"T_0.png"_s, "left there all the same");
        const ProjectModel model = CompileSampleProject();
        const TMenu_Geral menus = ExpandedProjectMenus(model);

        ScreenXmlWriter writer(told.folders, nullptr);
        // The flag makes the writer skip its byte comparison. The checks below show the result is
        // the same as writing without it.
        writer.setOutputEmptied(true);
        QVERIFY(writer.write(menus, {}, 240, 320, told.folders.ScreenXmlFile));
        ScreenXmlWriter plain(untold.folders, nullptr);
        QVERIFY(plain.write(menus, {}, 240, 320, untold.folders.ScreenXmlFile));

        QCOMPARE(writer.compiledImageNames(), plain.compiledImageNames());
        QCOMPARE(readAll(told.folders.ScreenXmlFile), readAll(untold.folders.ScreenXmlFile));
        const QStringList copies = filesBelow(told.folders.OutputFolder);
        QCOMPARE(copies, filesBelow(untold.folders.OutputFolder));
        // The stale T_0.png was replaced, because its bytes now match the untold project's copy in
        // the loop below.
        QVERIFY(copies.contains(u"Images/T_0.png"_s));
        for (const QString &copy : copies)
            QCOMPARE(readAll(told.folders.OutputFolder + copy), readAll(untold.folders.OutputFolder + copy));

        const QString copy = told.folders.OutputImagesFolder + u"T_0.png"_s;
        const QDateTime longAgo = QDateTime::currentDateTime().addYears(-1);
        {
            QFile file(copy);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
        }
        // A second write with the same writer. The flag no longer applies, so the back-dated copy
        // with matching bytes is kept.
        QVERIFY(writer.write(menus, {}, 240, 320, told.folders.ScreenXmlFile));
        QVERIFY(QFileInfo(copy).lastModified() < longAgo.addDays(1));
        QCOMPARE(readAll(copy), pictureBytes(u"T_0.png"_s));
    }

    void modulesAreListedInTableOrder()
    {
        TempProject place;
        const Written w = writeMenus(place, oneMenu({TJanelas{}}), CompileSampleFeedbackTable());
        // The trailing space keeps "<MODULOS" out of the filter. "Rele 1" stays whole here because
        // tokens does not split values.
        QCOMPARE(tokens(w.document).filter(u"<MODULO "_s),
                 (QStringList{u"<MODULO modulo_nome=Rele 1"_s, u"<MODULO modulo_nome=Dimmer"_s}));
    }

    void everyWriteListsOnlyItsOwnCopies()
    {
        TempProject place;
        writeFile(place.folders.ImagesFolder + u"T_0.png"_s, "a background");
        TJanelas screen;
        screen.imagem = u"T_0.png"_s;
        TBotoes b;
        b.imagem = u"T_0.png"_s;
        screen.botoes = {b};
        ScreenXmlWriter writer(place.folders, nullptr);
        // Sizes of 1 by 1 only fill the SIZE element; nothing else in this test depends on them.
        QVERIFY(writer.write(oneMenu({screen}), {}, 1, 1, place.folders.ScreenXmlFile));
        QCOMPARE(writer.compiledImageNames(), (QStringList{u"T_0.png"_s, u"T_0.png"_s}));
        // The same writer, writing a screen with no pictures, reports an empty list. Names from
        // the earlier write do not carry over.
        QVERIFY(writer.write(oneMenu({TJanelas{}}), {}, 1, 1, place.folders.ScreenXmlFile));
        QVERIFY(writer.compiledImageNames().isEmpty());
    }

    void failedWritesAreReported()
    {
        TempProject place;
        // The output folder is removed, so the device file cannot be created there and the write
        // fails.
        QVERIFY(QDir(place.folders.OutputFolder).removeRecursively());
        ScreenXmlWriter writer(place.folders, nullptr);
        QVERIFY(!writer.write(oneMenu({TJanelas{}}), {}, 1, 1, place.folders.ScreenXmlFile));
        // The error message names the device file.
        QVERIFY(writer.errorString().contains(u"screen.xml"_s));
    }

    void failedCopyEndsTheWriteAndKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QList<int>>("blocked"); // pictures whose copy finds a folder in its way
        QTest::newRow("the second of two") << 2 << QList<int>{1};
        // Enough copies that several threads copy and sync them: the first
        // failure in the document's order is the one told.
        QTest::newRow("two of fifty") << 50 << QList<int>{35, 20};
    }
    void failedCopyEndsTheWriteAndKeepsTheOldFile()
    {
        QFETCH(int, pictures);
        QFETCH(QList<int>, blocked);
        TempProject place;
        writeFile(place.folders.ScreenXmlFile, "old device file");
        // Two-digit padding gives names like P_05.png, which keeps the names the same length.
        auto name = [](int i) { return u"P_%1.png"_s.arg(i, 2, 10, QLatin1Char('0')); };
        TJanelas screen;
        for (int i = 0; i < pictures; ++i) {
            writeFile(place.folders.ImagesFolder + name(i), "picture " + QByteArray::number(i));
            TBotoes b;
            b.imagem = name(i);
            screen.botoes.append(b);
        }
        // A folder with the picture's name stands where the copy would go, which makes that copy
        // fail.
        for (const int i : blocked)
            QDir().mkpath(place.folders.OutputImagesFolder + name(i));
        const int first = *std::min_element(blocked.cbegin(), blocked.cend());

        ScreenXmlWriter writer(place.folders, nullptr);
        QVERIFY(!writer.write(oneMenu({screen}), {}, 1, 1, place.folders.ScreenXmlFile));
        QVERIFY2(writer.errorString().contains(name(first)), qPrintable(writer.errorString()));
        // The old device file survives a failed copy, so a failed write leaves the earlier device
        // file in place.
        QCOMPARE(readAll(place.folders.ScreenXmlFile), QByteArray("old device file"));
        QStringList before;
        for (int i = 0; i < first; ++i)
            before.append(name(i));
        // Only uses before the first failure, in document order, are listed, even though later
        // copies were made.
        QCOMPARE(writer.compiledImageNames(), before);
        // The other copies were all made.
        for (int i = 0; i < pictures; ++i) {
            if (!blocked.contains(i))
                QCOMPARE(readAll(place.folders.OutputImagesFolder + name(i)), "picture " + QByteArray::number(i));
        }
    }

    void packingFollowsTheWrite()
    {
        TempProject place;
        placeFiles(place.folders);
        QStringList packed;
        bool existed = false;
        CompileOptions options;
        // The callback records which file it was handed and whether that file existed, then fails
        // with a message.
        options.packDeviceFile = [&](const QString &file, QString *error) {
            packed.append(file);
            existed = QFileInfo::exists(file);
            *error = u"Falha ao compactar"_s;
            return false;
        };
        // The first argument is a fresh sample project; the options carry only the packing
        // callback.
        const CompileResult result = CompileProject(CompileSampleProject(), place.folders, {}, options, nullptr);
        QCOMPARE(packed, QStringList{place.folders.ScreenXmlFile});
        // The file existed when the callback ran, so packing comes after the device file has been
        // written.
        QVERIFY(existed);
        QVERIFY(!result.ok);
        QCOMPARE(result.error, u"Falha ao compactar"_s);
        // A failed packing step still leaves the written device file on disk.
        QVERIFY(QFileInfo::exists(place.folders.ScreenXmlFile));
    }
};

ZENT_TEST_MAIN_CORE(TestScreenXml)
#include "tst_screenxml.moc"
