#include "MainWindowFixture.h"
#include "PixelChecks.h"
#include "SampleProjectBuilder.h"
#include "ZentTest.h"

#include "app/Form_Main.h"
#include "controls/widgets/ScreenControl.h"
#include "core/model/ScreenObjectKinds.h"
#include "designer/forms/DsnInspector.h"
#include "designer/forms/Form_Components.h"
#include "designer/forms/InspectorWindow.h"
#include "designer/widgets/DsnHandle.h"
#include "designer/widgets/DsnMlRegister.h"
#include "designer/widgets/DsnPanel.h"
#include "designer/widgets/DsnStage.h"
#include "editors/EditingCommands.h"
#include "editors/TemplateScreen.h"
#include "editors/forms/Form_Pocket.h"
#include "editors/forms/Form_Template.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonBar.h"

#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QTableWidget>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Entries of the ribbon's zoom list.
constexpr int At100 = 0;
constexpr int At60 = 4;
constexpr int At50 = 5;
constexpr int At33 = 6;
constexpr int At25 = 7;

// Rows of two zooms, one step at the first and one at the second: each of
// the five zooms once on either side.
void addZoomPairs(const char *first, const char *second)
{
    QTest::addColumn<int>("firstEntry");
    QTest::addColumn<int>("secondEntry");
    const QList<std::pair<int, int>> pairs{{At50, At33}, {At100, At25}, {At60, At50}, {At33, At60}, {At25, At100}};
    const auto percent = [](int entry) { return int(std::lround(EditingCommands::ZoomFactorOfItem(entry) * 100)); };
    for (const auto &[one, other] : pairs)
        QTest::addRow("%s at %d%%, %s at %d%%", first, percent(one), second, percent(other)) << one << other;
}

// What of an object's lengths a comparison takes: its own lengths (font
// size, a slider's radius and bar, a battery's border, pole and edge)
// always, its size and its place when asked.
enum Part { OwnLengths = 0, Size = 1, Place = 2 };

template <class Object>
QString lengthsOf(const Object &o, int parts)
{
    QStringList found;
    if (parts & Place)
        found << u"at %1,%2"_s.arg(o.left).arg(o.top);
    if (parts & Size) {
        if constexpr (requires { o.heigth; })
            found << u"%1x%2"_s.arg(o.width).arg(o.heigth);
        else
            found << u"%1x%2"_s.arg(o.width).arg(o.height);
    }
    // A slider keeps no font (its template object has an unused one).
    if constexpr (requires { o.fontsize; } && !requires { o.raio; })
        found << u"font %1"_s.arg(o.fontsize);
    if constexpr (requires { o.raio; })
        found << u"radius %1 bar %2"_s.arg(o.raio).arg(o.barwidth);
    if constexpr (requires { o.borderwidth; })
        found << u"border %1 pole %2 edge %3"_s.arg(o.borderwidth).arg(o.poloheight).arg(o.edge);
    return found.join(u", "_s);
}

// Each object of a screen record or of a template, kind by kind, as its
// kind's class and the lengths asked.
template <class Holder, class Arrays>
QStringList objectLengths(const Holder &holder, const Arrays &arrays, int parts)
{
    QStringList found;
    std::size_t kind = 0;
    ForEachArrayOf(arrays, holder, [&](const auto &objects) {
        const QString name = QString::fromLatin1(ScreenObjectKinds()[kind++].className);
        for (const auto &object : objects)
            found << name + u": "_s + lengthsOf(object, parts);
    });
    return found;
}

QStringList screenLengths(const TJanelas &screen, int parts)
{
    return objectLengths(screen, ScreenObjectArrays, parts);
}

// A screen of every kind with odd lengths, which no zoom shows exactly.
TJanelas oddScreen(const QString &name, int id)
{
    return SampleScreen(name, id)
        .seed(9)
        .add(SampleButton().at(43, 101, 41, 27).ids(0, id, 0, u"Botao_0"_s).font(u"Arial"_s, 9).caption(u"Um"_s))
        .add(SampleFeedbackButton().at(100, 150, 61, 35).ids(1, id, 1, u"BotaoFB_0"_s).font(u"Arial"_s, 11))
        .add(SampleSlider()
                 .at(10, 200, 121, 23)
                 .ids(2, id, 2, u"FBTrack_0"_s)
                 .bar(7, 0xFFFFFF, 0xFE3929, 0xFE3929, 0, 5))
        .add(SampleSlider()
                 .at(180, 10, 31, 90)
                 .ids(3, id, 3, u"FBTrack_1"_s)
                 .bar(9, 0xFFFFFF, 0xFE3929, 0xFE3929, 0, 5)
                 .edit([](TTrackBars &r) { r.orientacao = 1; }))
        .add(SampleCamera().at(10, 250, 61, 41).ids(4, id, 4, u"Camera_0"_s))
        .add(SampleWeb().at(100, 250, 53, 37).ids(5, id, 5, u"Web_0"_s))
        .add(SampleClock().at(10, 10, 77, 21).ids(6, id, 6, u"clock_0"_s).font(u"Arial"_s, 32))
        .add(SampleBattery().at(150, 40, 17, 33).ids(7, id, 7, u"battery_0"_s).cell(3, 5, 3).font(u"Arial"_s, 33))
        .add(SampleSignalMonitor().at(170, 200, 41, 29).ids(8, id, 8, u"Sinal_0"_s));
}

} // namespace

// Every length the zoom converts is the project's, through the real main
// window at the zooms of the ribbon's list: what the palette gives, what a
// screen loads and stores, what a paste and a template carry.
class TestZoomedLengths : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT

    // The editor of a screen of the first menu, its designer active.
    TFormPocket *openScreen(int index)
    {
        const TJanelas &screen = form().MenuR()[0].janelas[index];
        TFormPocket *editor = form().OpenScreenEditor(0, index, screen.indice);
        if (editor) {
            editor->ActivateDesigner();
            // Painted once, as the user sees it: a slider settles its size.
            editor->Stage()->grab();
        }
        return editor;
    }
    // The editor's "Salvar" and the ribbon's, then the project's file opened
    // again at the zoom: that screen's editor.
    TFormPocket *saveAndReopen(TFormPocket *editor, int zoomEntry, int screen = 0)
    {
        editor->SalvarAction()->trigger();
        form().RibbonItems().dxBarButtonSave->trigger();
        if (form().ProjectModified() || !form().OpenProject(m_file))
            return nullptr;
        return openAtZoom(zoomEntry, screen);
    }
    TFormPocket *openProject(const ProjectModel &model, int zoomEntry, int screen = 0)
    {
        openProjectFile(model, m_file);
        return openAtZoom(zoomEntry, screen);
    }
    // The project opened with its first screen as the program stores it:
    // its lengths as given, every other field as a store at 100% writes it.
    // That screen, or an empty one when it failed.
    TJanelas openInStoredForm(const ProjectModel &model)
    {
        const QStringList given = screenLengths(model.menus[0].janelas[0], Place | Size);
        TFormPocket *editor = openProject(model, At100);
        if (!editor || !saveAndReopen(editor, At100))
            return {};
        const TJanelas stored = form().MenuR()[0].janelas[0];
        return screenLengths(stored, Place | Size) == given ? stored : TJanelas();
    }
    // The open project's screen in its editor at that zoom.
    TFormPocket *openAtZoom(int zoomEntry, int screen = 0)
    {
        // The zoom changes only once every editor is closed.
        const QList<TFormPocket *> open = form().Context().openScreens();
        for (TFormPocket *editor : open)
            editor->CloseWithoutQuestion();
        form().RibbonItems().dxBarListItemZoom->clickEntry(zoomEntry);
        if (form().Context().zoomFactor() != EditingCommands::ZoomFactorOfItem(zoomEntry))
            return nullptr;
        return openScreen(screen);
    }
    QString shown(const QString &name)
    {
        const int row = inspectorRow(name);
        return row < 0 ? u"<none>"_s : inspectorWindow()->StringGrid1()->item(row, 2)->text();
    }
    // A user's drag of a control on the stage by that many shown pixels.
    static void drag(TFormPocket *editor, TScreenControl *control, QPoint by)
    {
        const QPoint from = control->geometry().center();
        QTest::mousePress(editor->Stage(), Qt::LeftButton, {}, from);
        QTest::mouseMove(editor->Stage(), from + by);
        QTest::mouseRelease(editor->Stage(), Qt::LeftButton, {}, from + by);
    }
    static TScreenControl *named(TFormPocket *editor, const QString &name)
    {
        return editor->Stage()->findChild<TScreenControl *>(name);
    }
    static QList<TSmallRect *> visibleHandles(TFormPocket *editor)
    {
        QList<TSmallRect *> found;
        for (TSmallRect *handle : editor->Stage()->findChildren<TSmallRect *>()) {
            if (handle->isVisible())
                found << handle;
        }
        return found;
    }

private slots:
    void init()
    {
        startMainWindow();
        placeWindows();
        m_file = sampleProjectFile(u"Casa"_s);
        QDir().mkpath(QFileInfo(m_file).absolutePath());
    }
    void cleanup() { stopMainWindow(); }

    // One control of each kind placed by a click or a drag at a zoom gets
    // the font and the lengths it gets at 100% (and, by a click, the same
    // size), shown at once in the inspector with its handles around it.
    void placedControlsTakeTheLengthsOfOneHundredPercent_data()
    {
        QTest::addColumn<int>("zoomEntry");
        QTest::addColumn<bool>("dragged");
        for (const auto &[entry, name] : {std::pair(At100, "100%"), std::pair(At60, "60%"), std::pair(At50, "50%"),
                                          std::pair(At33, "33%"), std::pair(At25, "25%")}) {
            QTest::addRow("click at %s", name) << entry << false;
            QTest::addRow("drag at %s", name) << entry << true;
        }
    }
    void placedControlsTakeTheLengthsOfOneHundredPercent()
    {
        QFETCH(int, zoomEntry);
        QFETCH(bool, dragged);
        const ProjectModel model =
            SampleProjectBuilder::newProject().screen(SampleScreen(u"Quarto"_s, 1)).project();
        const auto placeEveryKind = [&](TFormPocket *editor, double factor) {
            for (int kind = 0; kind < int(ScreenObjectKindCount); ++kind) {
                // Apart in the project's pixels, whatever the zoom.
                const QPoint project(8 + (kind % 2) * 120, 8 + (kind / 2) * 72);
                const QPoint from(int(std::lround(project.x() * factor)), int(std::lround(project.y() * factor)));
                const QPoint to = dragged ? from + QPoint(16, 16) : from;
                TScreenControl *made = create(editor, kind, from, to);
                QVERIFY2(made, qPrintable(QString::number(kind)));
                if (dragged)
                    continue;
                // The usual size, in the inspector and the handles at once.
                const QRect bounds = editor->Stage()->ProjectBounds(made);
                QCOMPARE(shown(u"Width"_s), QString::number(bounds.width()));
                QCOMPARE(shown(u"Height"_s), QString::number(bounds.height()));
                QVERIFY(bounds.width() >= 16 && bounds.height() >= 16);
                QCOMPARE(visibleHandles(editor).size(), 8);
            }
        };
        TFormPocket *editor = openProject(model, At100);
        QVERIFY(editor);
        placeEveryKind(editor, 1.0);
        QVERIFY(!QTest::currentTestFailed());
        editor = saveAndReopen(editor, zoomEntry, 1);
        QVERIFY(editor);
        placeEveryKind(editor, EditingCommands::ZoomFactorOfItem(zoomEntry));
        QVERIFY(!QTest::currentTestFailed());
        editor = saveAndReopen(editor, zoomEntry, 1);
        QVERIFY(editor);

        const int parts = dragged ? OwnLengths : Size;
        const QStringList atHundred = screenLengths(form().MenuR()[0].janelas[0], parts);
        QCOMPARE(atHundred.size(), int(ScreenObjectKindCount));
        QCOMPARE(screenLengths(form().MenuR()[0].janelas[1], parts), atHundred);
        // What the palette gives: its prototypes' values in the project's
        // pixels, and the camera's own size of 60 x 60.
        QVERIFY2(atHundred.contains(u"TPNGButton: 64x48, font 8"_s) || dragged, qPrintable(atHundred.join('\n')));
        QVERIFY2(atHundred.contains(u"TNImage: 60x60"_s) || dragged, qPrintable(atHundred.join('\n')));
    }

    // A screen opened at a zoom and saved after one control was moved
    // stores every other value as it was loaded.
    void savedScreenKeepsWhatWasNotMoved_data()
    {
        QTest::addColumn<int>("zoomEntry");
        QTest::newRow("100%") << At100;
        QTest::newRow("60%") << At60;
        QTest::newRow("50%") << At50;
        QTest::newRow("33%") << At33;
        QTest::newRow("25%") << At25;
    }
    void savedScreenKeepsWhatWasNotMoved()
    {
        QFETCH(int, zoomEntry);
        ProjectModel model = SampleProjectBuilder::newProject().project();
        model.menus[0].janelas[0] = oddScreen(u"Sala"_s, model.menus[0].janelas[0].indice);
        const TJanelas loaded = openInStoredForm(model);
        QVERIFY(!loaded.botoes.isEmpty());
        TFormPocket *editor = openAtZoom(zoomEntry);
        QVERIFY(editor);
        TScreenControl *button = named(editor, u"Botao_0"_s);
        QVERIFY(button);
        const QPoint before = button->pos();
        drag(editor, button, QPoint(16, 16));
        QVERIFY(button->pos() != before);
        QVERIFY(saveAndReopen(editor, zoomEntry));

        const TJanelas &stored = form().MenuR()[0].janelas[0];
        TJanelas expected = loaded;
        expected.botoes[0].left = stored.botoes.value(0).left;
        expected.botoes[0].top = stored.botoes.value(0).top;
        QVERIFY(QPoint(expected.botoes[0].left, expected.botoes[0].top) != QPoint(43, 101));
        QCOMPARE(screenLengths(stored, Place | Size), screenLengths(expected, Place | Size));
        QCOMPARE(stored, expected);
    }

    // A copy pasted at another zoom stores every length of its original.
    void pasteAtAnotherZoomKeepsEveryLength_data() { addZoomPairs("copied", "pasted"); }
    void pasteAtAnotherZoomKeepsEveryLength()
    {
        QFETCH(int, firstEntry);
        QFETCH(int, secondEntry);
        const int copyEntry = firstEntry;
        const int pasteEntry = secondEntry;
        ProjectModel model = SampleProjectBuilder::newProject().project();
        model.menus[0].janelas[0] = oddScreen(u"Sala"_s, model.menus[0].janelas[0].indice);
        const TJanelas loaded = openInStoredForm(model);
        QVERIFY(!loaded.botoes.isEmpty());
        TFormPocket *editor = openAtZoom(copyEntry);
        QVERIFY(editor);
        editor->SelecionarTudoAction()->trigger();
        QCOMPARE(editor->Register()->Selection().size(), 9);
        QTest::keyClick(editor->Stage(), Qt::Key_C, Qt::ControlModifier);
        editor = saveAndReopen(editor, pasteEntry);
        QVERIFY(editor);
        QTest::keyClick(editor->Stage(), Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(controlsOf(editor).size(), 18);
        QVERIFY(saveAndReopen(editor, pasteEntry));

        // Each kind's records: the originals as loaded, then their copies.
        const QStringList original = screenLengths(loaded, Size);
        QStringList twice;
        std::size_t kind = 0;
        ForEachObjectArray(loaded, [&](const auto &records) {
            const QString name = QString::fromLatin1(ScreenObjectKinds()[kind++].className);
            for (int copy = 0; copy < 2; ++copy) {
                for (const auto &record : records)
                    twice << name + u": "_s + lengthsOf(record, Size);
            }
        });
        QCOMPARE(screenLengths(form().MenuR()[0].janelas[0], Size), twice);
        QVERIFY(!original.isEmpty());
    }

    // A slider's width and a battery's lengths survive editing at three
    // zooms in turn.
    void sliderAndBatterySurviveThreeZooms_data()
    {
        QTest::addColumn<QList<int>>("zoomEntries");
        QTest::newRow("60%, 33%, 25%") << QList<int>{At60, At33, At25};
        QTest::newRow("25%, 50%, 33%") << QList<int>{At25, At50, At33};
        QTest::newRow("33%, 60%, 100%") << QList<int>{At33, At60, At100};
        QTest::newRow("50%, 25%, 60%") << QList<int>{At50, At25, At60};
        QTest::newRow("100%, 33%, 50%") << QList<int>{At100, At33, At50};
    }
    void sliderAndBatterySurviveThreeZooms()
    {
        QFETCH(QList<int>, zoomEntries);
        ProjectModel model = SampleProjectBuilder::newProject().project();
        const int id = model.menus[0].janelas[0].indice;
        const TJanelas loaded =
            SampleScreen(u"Sala"_s, id)
                .seed(3)
                // Each just thick enough for its thumb in the project's
                // pixels, not in what the zoom rounds them to.
                .add(SampleSlider()
                         .at(8, 8, 80, 160)
                         .ids(0, id, 0, u"FBTrack_0"_s)
                         .bar(38, 0xFFFFFF, 0xFE3929, 0xFE3929, 0, 8)
                         .edit([](TTrackBars &r) { r.orientacao = 1; }))
                .add(SampleSlider()
                         .at(96, 208, 121, 40)
                         .ids(1, id, 1, u"FBTrack_1"_s)
                         .bar(18, 0xFFFFFF, 0xFE3929, 0xFE3929, 0, 8))
                .add(SampleBattery().at(150, 40, 28, 48).ids(2, id, 2, u"battery_0"_s).cell(3, 5, 3));
        model.menus[0].janelas[0] = loaded;
        openProjectFile(model, m_file);
        for (const int entry : zoomEntries) {
            TFormPocket *editor = openAtZoom(entry);
            QVERIFY(editor);
            // Each one moved, and the first slider's bar colour typed.
            for (const QString &name : {u"FBTrack_0"_s, u"FBTrack_1"_s, u"battery_0"_s}) {
                TScreenControl *control = named(editor, name);
                QVERIFY2(control, qPrintable(name));
                editor->Register()->SelectOnly(control);
                drag(editor, control, QPoint(8, 8));
            }
            editor->Register()->SelectOnly(named(editor, u"FBTrack_0"_s));
            typeIntoInspector(u"ColorBar"_s, u"255"_s);
            QTest::keyClick(inspectorWindow()->Edit1(), Qt::Key_Return);
            editor->Stage()->grab();
            editor->SalvarAction()->trigger();
            form().RibbonItems().dxBarButtonSave->trigger();
            QVERIFY(!form().ProjectModified());
            QCOMPARE(screenLengths(form().MenuR()[0].janelas[0], Size), screenLengths(loaded, Size));
            QVERIFY(form().OpenProject(m_file));
        }
    }

    // "Templates" stores the screen before the capture without changing it,
    // the template holds the screen's values, and applied at another zoom it
    // is stored as it holds them.
    void templateCarriesTheScreenExactly_data() { addZoomPairs("captured", "applied"); }
    void templateCarriesTheScreenExactly()
    {
        QFETCH(int, firstEntry);
        QFETCH(int, secondEntry);
        const int captureEntry = firstEntry;
        const int applyEntry = secondEntry;
        ProjectModel model =
            SampleProjectBuilder::newProject().screenSize(240, 320).screen(SampleScreen(u"Quarto"_s, 1)).project();
        model.menus[0].janelas[0] = oddScreen(u"Sala"_s, model.menus[0].janelas[0].indice);
        const TJanelas source = openInStoredForm(model);
        QVERIFY(!source.botoes.isEmpty());
        TFormPocket *editor = openAtZoom(captureEntry);
        QVERIFY(editor);
        const QString library = m_dir->filePath(u"Modelos/casa.zentt"_s);
        QDir().mkpath(QFileInfo(library).absolutePath());
        m_files->answers << library;
        m_messages->answers << MessageService::Yes; // store before the capture
        m_scripts << [&](QDialog &dialog) {
            auto *window = qobject_cast<TFormTemplate *>(&dialog);
            QVERIFY(window);
            window->Criararquivodetemplates1Click();
            QCOMPARE(window->CurrentLibraryFile(), library);
            answerTemplateName(u"Sala"_s);
            window->ToolButton4Click();
            window->AdvGlowButton1Click();
        };
        editor->TemplatesAction()->trigger();
        QVERIFY(m_scripts.isEmpty());
        const int every = Place | Size;
        const TJanelas &stored = form().MenuR()[0].janelas[0];
        QCOMPARE(screenLengths(stored, every), screenLengths(source, every));
        // The store notes the stage's size for the template and writes the
        // exclude state and the unreferenced mark anew, nothing more.
        TJanelas expected = source;
        expected.stagewidth = stored.stagewidth;
        expected.stageheight = stored.stageheight;
        expected.exclude = stored.exclude;
        expected.unreferenced = stored.unreferenced;
        QCOMPARE(stored, expected);

        TipoTemplate read;
        QVERIFY(read.LoadTemplates(library));
        QCOMPARE(read.resolutions.Count(), 1);
        const TipoJanela &captured = read.resolutions.Items(0).templates.Items(0);
        QCOMPARE(objectLengths(captured, TemplateObjectArrays, every), screenLengths(source, every));

        // Applied to the other screen at another zoom, and saved.
        TFormPocket *target = openAtZoom(applyEntry, 1);
        QVERIFY(target);
        m_messages->answers << MessageService::Yes << MessageService::Yes; // store, then apply
        m_scripts << [&](QDialog &dialog) {
            auto *window = qobject_cast<TFormTemplate *>(&dialog);
            QVERIFY(window);
            QVERIFY(window->SuiComboBox2()->count() > 0);
            window->SelectTemplate(window->SuiComboBox2()->itemText(0));
            QVERIFY(window->Compatible());
            window->AdvGlowButton3()->click();
        };
        target->TemplatesAction()->trigger();
        QVERIFY(m_scripts.isEmpty());
        QVERIFY(target->TemplateApplied());
        target->Stage()->grab();
        QVERIFY(target->SaveChanges());
        QCOMPARE(screenLengths(form().MenuR()[0].janelas[1], every), screenLengths(source, every));
    }

    // The grey marks of a multi-selection stand outside a control smaller
    // than three of them, as its handles do, and the control still shows
    // between them; a larger one keeps them inside its corners.
    void marksLeaveSmallControlsInSight_data()
    {
        QTest::addColumn<int>("zoomEntry");
        QTest::addColumn<QSize>("size");
        QTest::newRow("16 x 16 at 25%") << At25 << QSize(16, 16);
        QTest::newRow("16 x 16 at 33%") << At33 << QSize(16, 16);
        QTest::newRow("24 x 24 at 50%") << At50 << QSize(24, 24);
        QTest::newRow("16 x 48 at 60%") << At60 << QSize(16, 48);
        QTest::newRow("16 x 16 at 100%") << At100 << QSize(16, 16);
        QTest::newRow("64 x 48 at 100%: inside") << At100 << QSize(64, 48);
    }
    void marksLeaveSmallControlsInSight()
    {
        QFETCH(int, zoomEntry);
        QFETCH(QSize, size);
        ProjectModel model = SampleProjectBuilder::newProject().project();
        const int id = model.menus[0].janelas[0].indice;
        model.menus[0].janelas[0] =
            SampleScreen(u"Sala"_s, id)
                .seed(2)
                .add(SampleButton().at(80, 80, size.width(), size.height()).ids(0, id, 0, u"Botao_0"_s))
                .add(SampleButton().at(160, 160, size.width(), size.height()).ids(1, id, 1, u"Botao_1"_s));
        TFormPocket *editor = openProject(model, zoomEntry);
        QVERIFY(editor);
        TDsnStage *stage = editor->Stage();
        const QImage unselected = stage->grab().toImage();
        editor->SelecionarTudoAction()->trigger();
        QCOMPARE(editor->Register()->Selection().size(), 2);
        const QImage marked = stage->grab().toImage();
        const QColor grey(128, 128, 128);
        constexpr int mark = 6;
        const auto markAt = [](QPoint topLeft) { return QRect(topLeft, QSize(mark, mark)); };
        for (const TScreenControl *button : controlsOf(editor)) {
            const QRect bounds = button->geometry();
            const bool outside = bounds.width() < 3 * mark || bounds.height() < 3 * mark;
            QCOMPARE(outside, size != QSize(64, 48));
            if (outside) {
                // The control as it was; a mark beside each corner.
                QCOMPARE(zenttest::PictureDifference(marked.copy(bounds), unselected.copy(bounds)), QString());
                QVERIFY(zenttest::AllPixels(marked, markAt(bounds.topLeft() - QPoint(mark, mark)), grey));
                QVERIFY(zenttest::AllPixels(marked, markAt(bounds.bottomRight() + QPoint(1, 1)), grey));
            } else {
                QVERIFY(zenttest::AllPixels(marked, markAt(bounds.topLeft()), grey));
                QVERIFY(!zenttest::AllPixels(marked, bounds.adjusted(mark, mark, -mark, -mark), grey));
            }
        }
    }

private:
    QString m_file;
};

ZENT_TEST_MAIN_GUI(TestZoomedLengths)
#include "tst_zoomed_lengths.moc"
