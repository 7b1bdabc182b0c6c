/*
 * Drives the real main window offscreen to test screen editing end to end: drawing controls from
 * the palette, editing them in the inspector, undo and redo, the clipboard, the editing command
 * dispatcher, zoom, saving and reopening the project, and where tool windows and dialogs are
 * placed. init builds a fresh main window and sample project for each test and cleanup stops it
 * again. The private helpers act as a person would, through the inspector's grid, the menu tree
 * and the stage. Many tests check a result three ways: on the stage, in the inspector, and in the
 * project records after a save and reopen. Dialogs and questions are answered through the modal
 * runner and the queued answers of the message and file services.
 */
#include "MainWindowFixture.h"
#include "PixelChecks.h"
#include "ZentTest.h"

#include "app/ApplicationWindows.h"
#include "app/Form_Main.h"
#include "controls/widgets/BatteryMonitor.h"
#include "controls/widgets/FeedBackTrackBar.h"
#include "controls/widgets/KivWebBrowserPanel.h"
#include "controls/widgets/NImage.h"
#include "controls/widgets/PNGButton.h"
#include "controls/widgets/PNGFeedBack.h"
#include "controls/widgets/SimpleClock.h"
#include "controls/widgets/WebMonitor.h"
#include "delivery/forms/Form_LogErros.h"
#include "designer/forms/DsnInspector.h"
#include "designer/forms/Form_Components.h"
#include "designer/forms/InspectorWindow.h"
#include "designer/widgets/DsnHandle.h"
#include "designer/widgets/DsnInfo.h"
#include "designer/widgets/DsnMlRegister.h"
#include "designer/widgets/DsnPanel.h"
#include "designer/widgets/DsnSelect.h"
#include "designer/widgets/DsnStage.h"
#include "editors/forms/EditingCommandDispatcher.h"
#include "editors/forms/Form_InsertTela.h"
#include "editors/forms/Form_Menu.h"
#include "editors/forms/Form_Pocket.h"
#include "platform/widgets/FontChoiceDialog.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonBar.h"
#include "platform/widgets/WindowPlacement.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QTreeWidget>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The kinds of the palette, in the order of its buttons.
const QList<QByteArray> Kinds = {"TPNGButton",       "TNImage",        "TPNGFeedBack",    "TKivWebBrowserPanel",
                                 "TFeedBackTrackBar", "TSimpleClock",  "TBatteryMonitor", "TWebMonitor"};

// A published property's value as the inspector shows it.
QString textOf(const QObject *control, const QString &name)
{
    // Returns a placeholder instead of a value when the control or the property is absent, so a
    // failed comparison prints what was missing instead of crashing.
    if (!control)
        return QStringLiteral("<no control>");
    const TObjInfo info(control);
    const TPublishedProperty *property = info.FindProperty(name);
    return property ? PropValueText(control, *property) : QStringLiteral("<no property>");
}

using zenttest::WritePng;

} // namespace

// The editing workspace of the real main window, offscreen: the palette and
// the inspector linked to the active editor, the command dispatcher, the
// zoom, and the faults once found along the way.
class TestEditingWorkspace : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT

    TFormComponents *palette() { return form().Peers().FormComponents; }
    QString shown(const QString &name)
    {
        const int row = inspectorRow(name);
        return row < 0 ? QStringLiteral("<none>") : inspectorWindow()->StringGrid1()->item(row, 2)->text();
    }
    void type(const QString &name, const QString &text) { typeIntoInspector(name, text); }
    // Return in the edit box commits what type() put there.
    void enter() { QTest::keyClick(inspectorWindow()->Edit1(), Qt::Key_Return); }
    // Makes the row the grid's current one, as a click on it does.
    void pick(const QString &name)
    {
        const int row = inspectorRow(name);
        // Fails the test, naming the row, when the inspector has no such row.
        QVERIFY2(row >= 0, qPrintable(name));
        inspectorWindow()->StringGrid1()->setCurrentCell(row, 2);
    }
    // A value applied through the inspector: typed and entered, the next one
    // of a drop-down, or the row's "..." button.
    void apply(const QString &way, const QString &name, const QString &text)
    {
        // "typed" commits the text; "chosen" presses Down in the drop-down that picking the row
        // shows, moving it to its next entry; any other way clicks the row's "..." button, which
        // the test expects visible.
        if (way == QLatin1String("typed")) {
            type(name, text);
            enter();
        } else if (way == QLatin1String("chosen")) {
            pick(name);
            QComboBox *list = inspectorWindow()->ComboBox2();
            QVERIFY(list->isVisible());
            QTest::keyClick(list, Qt::Key_Down);
        } else {
            pick(name);
            QVERIFY(inspectorWindow()->Panel2()->isVisible());
            inspectorWindow()->SpeedButton1()->click();
        }
    }

    // The first screen's editor, its designer active.
    TFormPocket *openFirstScreen()
    {
        // Activating the designer makes this editor's register the one the inspector and palette
        // follow, as placementMakesTheMainRegisterLive and mainRoad check.
        TFormPocket *editor = MainWindowFixture::openFirstScreen();
        if (editor)
            editor->ActivateDesigner();
        return editor;
    }

    // A screen inserted through the menu tree's dialog.
    void insertScreenInTree(const QString &name)
    {
        // The dialog is answered inside the modal runner: it picks the project's first menu by
        // name, types the screen's name, presses OK and reports 1 as the dialog's result.
        form().SetModalRunner([this, name](QDialog &) {
            TFormInsertTela &dialog = *form().Peers().FormInsertTela;
            dialog.ComboBoxMenu()->setCurrentIndex(dialog.ComboBoxMenu()->findText(form().MenuR()[0].nome));
            dialog.editNome()->setText(name);
            QTest::mouseClick(dialog.buttonOK(), Qt::LeftButton);
            return 1;
        });
        form().Peers().FormMenu->InsereTelaButton()->trigger();
        // Set back to rejecting every dialog with 0, so later modal dialogs of the test are not
        // answered with this screen's name.
        form().SetModalRunner([](QDialog &) { return 0; });
    }
    // A person's double-click on the screen's node of the menu tree.
    TFormPocket *openFromTree(const QString &name)
    {
        QTreeWidget *tree = form().Peers().FormMenu->TreeView1();
        const QList<QTreeWidgetItem *> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty())
            return nullptr;
        // The node's rectangle in viewport coordinates, so the clicks land on it wherever the tree
        // is scrolled.
        const QPoint at = tree->visualItemRect(found.first()).center();
        QWidget *viewport = tree->viewport();
        // Sends the event order of a real double-click: press and release, then the double-click
        // event and its release.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &twice);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
        // The last of the open screens is taken as the one just opened; value() gives nullptr when
        // none is open, and callers check for that.
        TFormPocket *editor = form().Context().openScreens().value(form().Context().openScreens().size() - 1);
        if (editor)
            editor->ActivateDesigner();
        return editor;
    }
    void pressCtrl(QWidget *stage, Qt::Key key) { QTest::keyClick(stage, key, Qt::ControlModifier); }
    // The project written to its file and opened, at the zoom of that entry
    // of the ribbon's list: its first screen's editor.
    TFormPocket *openSavedProject(const ProjectModel &model, int zoomEntry)
    {
        // The zoom is chosen after opening the file and before the first screen opens, so the
        // stage is built at that zoom.
        openProjectFile(model, m_file);
        form().RibbonItems().dxBarListItemZoom->clickEntry(zoomEntry);
        return openFirstScreen();
    }
    // The editor's "Salvar" and the ribbon's, then the project's file opened
    // again at the zoom: its first screen's editor.
    TFormPocket *saveAndReopen(TFormPocket *editor, int zoomEntry)
    {
        // The editor's Salvar writes the screen into the project records and the ribbon's button
        // saves the project; if the project is still marked modified or reopening fails, nullptr
        // is returned and the caller's QVERIFY fails.
        editor->SalvarAction()->trigger();
        form().RibbonItems().dxBarButtonSave->trigger();
        if (form().ProjectModified() || !form().OpenProject(m_file))
            return nullptr;
        form().RibbonItems().dxBarListItemZoom->clickEntry(zoomEntry);
        return openFirstScreen();
    }
    // Each object on the editor's stage as its class and displayed bounds.
    static QStringList boundsOf(TFormPocket *editor)
    {
        QStringList found;
        // Each control becomes "Class x,y wxh" from its stage geometry, for example "TPNGButton
        // 8,8 60x40".
        for (const TScreenControl *c : controlsOf(editor)) {
            const QRect r = c->geometry();
            found << u"%1 %2,%3 %4x%5"_s.arg(QString::fromLatin1(c->metaObject()->className()))
                         .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        }
        // Sorted, so comparisons do not depend on the order in which controls were created or
        // restored.
        found.sort();
        return found;
    }
    // The main window as the program shows it, its tool windows with it.
    void showMainWindow()
    {
        form().show();
        // Later checks read frame geometries and active windows, which only hold once the window
        // is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
    }

private slots:
    void init()
    {
        // A fresh main window for each test, placed as the program places it, with the sample
        // project "Casa" as its file.
        startMainWindow();
        placeWindows();
        m_file = sampleProjectFile(QStringLiteral("Casa"));
        // The project's folder and its images folder must exist before pictures are copied into
        // them or the file is written.
        QDir().mkpath(QFileInfo(m_file).absolutePath());
        form().SetProjectFolders(m_file);
        QDir().mkpath(form().Folders().ImagesFolder);
    }
    void cleanup() { stopMainWindow(); }

    void placementMakesTheMainRegisterLive()
    {
        // Right after placement the main window's own register is the active one, before any
        // editor opens.
        QCOMPARE(form().Context().activeRegister(), static_cast<TDsnRegister *>(form().DsnDpRegister()));
        QVERIFY(inspectorWindow());
        QCOMPARE(inspectorWindow()->windowTitle(), QStringLiteral("Propriedades"));
        QVERIFY(palette()->DsnPanel()->Active());
        // Placed under the palette at the right of the work area.
        QCOMPARE(form().DsnInspector()->Position.Width, 270);
    }

    void mainRoad()
    {
        // Entry 5 of the zoom list is 50%: the context, the list's text and the inspector all take
        // the factor 0.5.
        form().RibbonItems().dxBarListItemZoom->clickEntry(5);
        QCOMPARE(form().Context().zoomFactor(), 0.5);
        QCOMPARE(form().RibbonItems().dxBarListItemZoom->text(), QStringLiteral("Zoom: 50%"));
        QCOMPARE(form().DsnInspector()->Zoom(), 0.5);

        // Held by QPointer to see the old inspector deleted once an editor opens.
        const QPointer<TInspectorFm> mainInspector = inspectorWindow();
        // A new screen of the menu tree, opened by a double-click on its node.
        insertScreenInTree(QStringLiteral("Sala"));
        // The first menu now holds the first screen and Sala.
        QCOMPARE(form().MenuR()[0].janelas.size(), 2);
        TFormPocket *editor = openFromTree(QStringLiteral("Sala"));
        QVERIFY(editor);
        QCOMPARE(editor->ScreenIndex(), 1);
        // The stage is built at the zoom of 0.5 chosen above.
        QCOMPARE(editor->Stage()->size(), QSize(120, 160));
        // Opened centred on the screen; the window system may shift it by its frame.
        const QPoint centre = editor->screen()->availableGeometry().center();
        QVERIFY((editor->frameGeometry().center() - centre).manhattanLength() <= 8);
        // Runs the deferred deletes so the replaced inspector is really gone before the QPointer
        // is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The inspector is made anew for the editor's register.
        QVERIFY(!mainInspector);
        QVERIFY(inspectorWindow());
        QVERIFY(palette()->DsnPanel()->Active());
        QCOMPARE(form().Context().activeRegister(), static_cast<TDsnRegister *>(editor->Register()));

        TScreenControl *button = nullptr;
        for (int kind = 0; kind < 7; ++kind) {
            // Two columns 56 apart and rows 32 apart: kind 0 at (8,8), kind 1 at (64,8), kind 2 at
            // (8,40), and so on to kind 6 at (8,104), each dragged 40 × 24.
            const QPoint from(8 + (kind % 2) * 56, 8 + (kind / 2) * 32);
            TScreenControl *made = create(editor, kind, from, from + QPoint(40, 24));
            QVERIFY2(made, Kinds[kind].constData());
            QCOMPARE(QByteArray(made->metaObject()->className()), Kinds[kind]);
            QVERIFY(made->isVisible());
            // Kind 0 is TPNGButton, the first of Kinds, and is kept for the inspector edits below.
            if (kind == 0)
                button = made;
        }
        // Each drawn control joins the editor's order list, seven in all.
        QCOMPARE(editor->OrderList().size(), 7);

        // A text and a position typed in the inspector, in device pixels.
        editor->Register()->SelectOnly(button);
        // The inspector shows project pixels: the button's stage x of 8 at 0.5 is 16.
        QCOMPARE(shown(QStringLiteral("Left")), QStringLiteral("16"));
        type(QStringLiteral("Caption"), QStringLiteral("Luz"));
        enter();
        type(QStringLiteral("Left"), QStringLiteral("100"));
        enter();
        QCOMPARE(static_cast<TPNGButton *>(button)->Caption(), QStringLiteral("Luz"));
        // Left typed as 100 project pixels becomes stage x 50 at 0.5; the stored record keeps 100.
        QCOMPARE(button->x(), 50);

        // The last kind goes where the pictures of the others are not.
        TScreenControl *gauge = create(editor, 7, QPoint(64, 104), QPoint(104, 128));
        QVERIFY(gauge);
        // Seven from the loop plus this one, so every kind of Kinds is on the stage.
        QCOMPARE(controlsOf(editor).size(), 8);

        // Undo takes back only the last drawing, the gauge; redo brings it back visible.
        editor->UndoCommand();
        QCOMPARE(controlsOf(editor).size(), 7);
        editor->RedoCommand();
        const QList<TScreenControl *> redone = controlsOf(editor);
        QCOMPARE(redone.size(), 8);
        for (TScreenControl *c : redone)
            QVERIFY2(c->isVisible(), c->metaObject()->className());
        // Looked up again after redo instead of reusing button, so the check holds even if redo
        // rebuilt the controls.
        TPNGButton *light = static_cast<TPNGButton *>(controlsOf(editor, "TPNGButton").value(0));
        QVERIFY(light);
        QCOMPARE(light->Caption(), QStringLiteral("Luz"));
        QCOMPARE(light->x(), 50);

        QVERIFY(editor->SaveChanges());
        // Index 1 is Sala's screen; only kind 0 is a TPNGButton, so there is one button record, in
        // project pixels.
        const TJanelas &stored = form().MenuR()[0].janelas[1];
        QCOMPARE(stored.botoes.size(), 1);
        QCOMPARE(stored.botoes[0].caption, QStringLiteral("Luz"));
        QCOMPARE(stored.botoes[0].left, 100);
        QVERIFY(form().SaveProject(m_file));

        // Opening the project closes every open editor, so opening Sala again builds a new one.
        QVERIFY(form().OpenProject(m_file));
        QVERIFY(form().Context().openScreens().isEmpty());
        // The zoom is set again before opening, so the reopened button is also compared at 0.5.
        form().RibbonItems().dxBarListItemZoom->clickEntry(5);
        TFormPocket *again = openFromTree(QStringLiteral("Sala"));
        QVERIFY(again && again != editor);
        QStringList kinds;
        for (TScreenControl *c : controlsOf(again))
            kinds << QString::fromLatin1(c->metaObject()->className());
        kinds.sort();
        QStringList expected;
        for (const QByteArray &k : Kinds)
            expected << QString::fromLatin1(k);
        expected.sort();
        // Every kind of Kinds comes back from the file.
        QCOMPARE(kinds, expected);
        auto *reopened = static_cast<TPNGButton *>(controlsOf(again, "TPNGButton").value(0));
        QCOMPARE(reopened->Caption(), QStringLiteral("Luz"));
        QCOMPARE(reopened->x(), 50);
    }

    void typedValueSurvivesAClick_data()
    {
        QTest::addColumn<bool>("onAnotherControl");
        QTest::newRow("another control") << true;
        QTest::newRow("the empty stage") << false;
    }
    void typedValueSurvivesAClick()
    {
        QFETCH(bool, onAnotherControl);
        TFormPocket *editor = openFirstScreen();
        TScreenControl *first = create(editor, 0, QPoint(8, 8), QPoint(64, 48));
        TScreenControl *second = create(editor, 0, QPoint(8, 80), QPoint(64, 120));
        editor->Register()->SelectOnly(first);
        // The caption is typed but not committed with Return.
        type(QStringLiteral("Caption"), QStringLiteral("Sala"));
        // The click changes the selection before the edit box learns it
        // lost the focus.
        const QPoint at = onAnotherControl ? second->geometry().center() : QPoint(200, 200);
        // (200,200) is clear of both controls, so the second row clicks the empty stage.
        QTest::mouseClick(editor->Stage(), Qt::LeftButton, {}, at);
        QCOMPARE(editor->Register()->Selection().contains(second), onAnotherControl);
        QVERIFY(!editor->Register()->Selection().contains(first));
        // The pending text goes to the control it was typed for, not to the one the click
        // selected.
        QCOMPARE(static_cast<TPNGButton *>(first)->Caption(), QStringLiteral("Sala"));
        QCOMPARE(static_cast<TPNGButton *>(second)->Caption(), QString());
    }

    // Each value applied in the inspector, also after a save, marks the
    // editor (so closing it asks) and is an undo step of its own.
    void inspectorEditsAreMarkedAndUndone_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("checked");
        // "checked" names the property read to see the change: the picture row is checked through
        // ImagemP, every other row through itself.
        QTest::newRow("typed caption") << "typed" << "Caption" << "Luz" << "Caption";
        QTest::newRow("typed position") << "typed" << "Left" << "40" << "Left";
        QTest::newRow("drop-down") << "chosen" << "ButtonLayout" << "" << "ButtonLayout";
        QTest::newRow("colour through ...") << "button" << "Color" << "" << "Color";
        QTest::newRow("picture through ...") << "button" << "ImageNormal" << "" << "ImagemP";
        QTest::newRow("actions through ...") << "button" << "Funcoes" << "" << "Funcoes";
    }
    void inspectorEditsAreMarkedAndUndone()
    {
        QFETCH(QString, way);
        QFETCH(QString, row);
        QFETCH(QString, text);
        QFETCH(QString, checked);
        // A picture file for the file dialog's answer, a colour picker that gives 255 and an
        // action list editor that gives one action, so each "..." row has a value to apply.
        const QString source = m_dir->filePath(QStringLiteral("luz.png"));
        WritePng(source);
        m_files->answers = {source};
        form().Dispatcher()->setColourPicker([](TColor &colour) {
            colour = 255;
            return true;
        });
        form().Dispatcher()->setActionListEditor([](ActionListRequest &request) {
            request.actions = {TFuncoes()};
            return true;
        });
        TFormPocket *editor = openFirstScreen();
        TScreenControl *button = create(editor, 0, QPoint(8, 8), QPoint(64, 48));
        // Saving and marking the project saved gives a clean start: not modified and no history,
        // although a control was just drawn.
        editor->SalvarAction()->trigger();
        form().MarkProjectSaved();
        QVERIFY(!editor->Modified());
        QCOMPARE(editor->History()->Count(), 0);

        editor->Register()->SelectOnly(button);
        // The same property is read before and after, so a value that did not take shows up as
        // equal texts.
        const QString before = textOf(button, checked);
        apply(way, row, text);
        const QString after = textOf(button, checked);
        QVERIFY2(after != before, qPrintable(after));
        QVERIFY(editor->Modified());
        QVERIFY(form().ProjectModified());
        // One applied value takes the history from 0 to 2.
        QCOMPARE(editor->History()->Count(), 2);

        editor->DesfazerAction()->trigger();
        // Read through controlsOf again after undo and redo rather than through button.
        QCOMPARE(textOf(controlsOf(editor).value(0), checked), before);
        editor->RefazerAction()->trigger();
        QCOMPARE(textOf(controlsOf(editor).value(0), checked), after);

        // The change is not lost without a question.
        m_messages->answers = {MessageService::Cancel};
        // Cancel to the save question keeps the editor open, so CloseEditor returns false, and the
        // question shown is the editor's own text.
        QVERIFY(!editor->CloseEditor());
        QCOMPARE(m_messages->shown.last().text, editor->SaveQuestionText());
    }

    // A cancelled "..." and a value typed again change nothing: no step, no mark.
    void unchangedValuesLeaveNoStep()
    {
        // The colour picker reports a cancel.
        form().Dispatcher()->setColourPicker([](TColor &) { return false; });
        TFormPocket *editor = openFirstScreen();
        TScreenControl *button = create(editor, 0, QPoint(8, 8), QPoint(64, 48));
        // Saved first, so any mark or history step afterwards could only come from the two
        // applies.
        QVERIFY(editor->SaveChanges());
        editor->Register()->SelectOnly(button);
        apply(QStringLiteral("button"), QStringLiteral("Color"), QString());
        // Left is typed as the text the inspector already shows, which changes nothing.
        apply(QStringLiteral("typed"), QStringLiteral("Left"), shown(QStringLiteral("Left")));
        QVERIFY(!editor->Modified());
        QCOMPARE(editor->History()->Count(), 0);
    }

    // Move A, then change B's caption: one Undo takes back the caption only,
    // and Redo brings it back.
    void undoWalksThroughMovesAndEdits()
    {
        TFormPocket *editor = openFirstScreen();
        TScreenControl *a = create(editor, 0, QPoint(8, 8), QPoint(64, 48));
        TScreenControl *b = create(editor, 0, QPoint(8, 120), QPoint(64, 160));
        // Names are kept so state() can find the controls by name after undo and redo.
        const QString nameA = a->objectName();
        const QString nameB = b->objectName();
        const QPoint from = a->pos();
        editor->Register()->SelectOnly(a);
        // Press at the centre, move 40 right and down, release: a drag of the selected control on
        // the stage.
        QTest::mousePress(editor->Stage(), Qt::LeftButton, {}, a->geometry().center());
        QTest::mouseMove(editor->Stage(), a->geometry().center() + QPoint(40, 40));
        QTest::mouseRelease(editor->Stage(), Qt::LeftButton, {}, a->geometry().center() + QPoint(40, 40));
        const QPoint moved = a->pos();
        QVERIFY(moved != from);
        editor->Register()->SelectOnly(b);
        type(QStringLiteral("Caption"), QStringLiteral("Sala"));
        enter();

        const auto state = [&] {
            TScreenControl *nowA = editor->Stage()->findChild<TScreenControl *>(nameA);
            auto *nowB = editor->Stage()->findChild<TPNGButton *>(nameB);
            return std::pair(nowA ? nowA->pos() : QPoint(-1, -1), nowB ? nowB->Caption() : QStringLiteral("<none>"));
        };
        QCOMPARE(state(), std::pair(moved, QStringLiteral("Sala")));
        // The first undo takes back the caption, the second the move; the redos replay them in the
        // same order, and after both nothing is left to redo.
        editor->DesfazerAction()->trigger();
        QCOMPARE(state(), std::pair(moved, QString()));
        editor->DesfazerAction()->trigger();
        QCOMPARE(state(), std::pair(from, QString()));
        editor->RefazerAction()->trigger();
        QCOMPARE(state(), std::pair(moved, QString()));
        editor->RefazerAction()->trigger();
        QCOMPARE(state(), std::pair(moved, QStringLiteral("Sala")));
        QVERIFY(!editor->RefazerAction()->isEnabled());
    }

    void negativeSizesAreRefused_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("width") << "Width";
        QTest::newRow("height") << "Height";
    }
    void negativeSizesAreRefused()
    {
        QFETCH(QString, row);
        TFormPocket *editor = openFirstScreen();
        TScreenControl *made = create(editor, 0, QPoint(8, 8), QPoint(64, 48));
        const QSize size = made->size();
        editor->Register()->SelectOnly(made);
        // -5 is refused: the size stays and exactly one message is shown.
        type(row, QStringLiteral("-5"));
        enter();
        QCOMPARE(made->size(), size);
        QCOMPARE(m_messages->shown.size(), 1);
        // Nothing at all stops where a grab handle stops.
        type(row, QStringLiteral("0"));
        enter();
        // 0 is raised to SmallestControlExtent on the edited side.
        QCOMPARE(row == QLatin1String("Width") ? made->width() : made->height(), TFormPocket::SmallestControlExtent);
    }

    void resizeIsAnUndoStepKeptBesideAMove()
    {
        TFormPocket *editor = openFirstScreen();
        TScreenControl *made = create(editor, 0, QPoint(8, 8), QPoint(64, 48));
        // Steps so far, so the resize can be seen to add one.
        const int steps = editor->History()->Count();
        editor->Register()->SelectOnly(made);
        // A grab handle's drag, as the handle reports it to the control.
        const QRect old = made->geometry();
        // The events go to the control when it is windowed, otherwise to its parent widget.
        QWidget *agentWindow = made->IsWindowed() ? made : made->parentWidget();
        TDsnEvent begin(TDsnEventType::ResizeBegin, made);
        QCoreApplication::sendEvent(agentWindow, &begin);
        // Between ResizeBegin and ResizeEnd the size becomes 96 × 72, as a handle's drag would
        // make it; ResizeEnd carries the old rectangle.
        made->setGeometry(QRect(old.topLeft(), QSize(96, 72)));
        TDsnEvent end(TDsnEventType::ResizeEnd, made, old);
        QCoreApplication::sendEvent(agentWindow, &end);
        QVERIFY(editor->History()->Count() > steps);
        const int afterResize = editor->History()->Count();

        // Then a move, undone and redone.
        editor->Register()->SelectOnly(made);
        QTest::mousePress(editor->Stage(), Qt::LeftButton, {}, made->geometry().center());
        QTest::mouseMove(editor->Stage(), made->geometry().center() + QPoint(40, 40));
        QTest::mouseRelease(editor->Stage(), Qt::LeftButton, {}, made->geometry().center() + QPoint(40, 40));
        // The move adds a step of its own after the resize.
        QVERIFY(editor->History()->Count() > afterResize);
        // Undo walks back: first the move, leaving 96 × 72 at the old corner, then the resize,
        // leaving the old rectangle; two redos give 96 × 72 moved by (40,40).
        editor->UndoCommand();
        TScreenControl *back = controlsOf(editor).value(0);
        QCOMPARE(back->geometry(), QRect(old.topLeft(), QSize(96, 72)));
        editor->UndoCommand();
        QCOMPARE(controlsOf(editor).value(0)->geometry(), old);
        editor->RedoCommand();
        editor->RedoCommand();
        TScreenControl *moved = controlsOf(editor).value(0);
        QCOMPARE(moved->size(), QSize(96, 72));
        QCOMPARE(moved->pos(), old.topLeft() + QPoint(40, 40));
        QVERIFY(moved->isVisible());
    }

    // A click, or a drag too short either way, gives the kind's usual size
    // in the project's pixels there, whatever the zoom: the control is then
    // undone, stored and opened again as the stage showed it.
    void drawnControlsKeepTheSizeShown_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("zoomEntry");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("onStage");
        QTest::addColumn<QRect>("inModel");
        // At 100% a click gives the button's usual 64 × 48; the slider's 8-high drag keeps its
        // width of 224 but takes the height 20; the clock's 8 × 8 drag is too short both ways and
        // takes 64 × 24.
        QTest::newRow("click: a button") << 0 << 0 << QPoint(40, 40) << QPoint(40, 40) << QRect(40, 40, 64, 48)
                                         << QRect(40, 40, 64, 48);
        QTest::newRow("flat drag: a slider") << 4 << 0 << QPoint(8, 96) << QPoint(232, 104)
                                             << QRect(8, 96, 224, 20) << QRect(8, 96, 224, 20);
        QTest::newRow("short drag: a clock") << 5 << 0 << QPoint(16, 200) << QPoint(24, 208)
                                             << QRect(16, 200, 64, 24) << QRect(16, 200, 64, 24);
        // At 50% the battery's 28 × 48 shows as 14 × 24 and the click at 40 is 80 in the project;
        // at 25% the slider's drag of 48 is 192 in the project, its height 20 shows as 5, and
        // (8,40) is (32,160).
        QTest::newRow("click at 50%: a battery") << 6 << 5 << QPoint(40, 40) << QPoint(40, 40)
                                                 << QRect(40, 40, 14, 24) << QRect(80, 80, 28, 48);
        QTest::newRow("flat drag at 25%: a slider") << 4 << 7 << QPoint(8, 40) << QPoint(56, 40)
                                                    << QRect(8, 40, 48, 5) << QRect(32, 160, 192, 20);
        // At 25% the button's 64 × 48 shows as 16 × 12 at project (160,160); at 60% the clock's 64
        // × 24 shows as 38 × 14 (38.4 and 14.4 rounded), and 40 / 0.6 = 66.7 gives 67.
        QTest::newRow("click at 25%: a button") << 0 << 7 << QPoint(40, 40) << QPoint(40, 40)
                                                << QRect(40, 40, 16, 12) << QRect(160, 160, 64, 48);
        QTest::newRow("click at 60%: a clock") << 5 << 4 << QPoint(40, 40) << QPoint(40, 40)
                                               << QRect(40, 40, 38, 14) << QRect(67, 67, 64, 24);
    }
    void drawnControlsKeepTheSizeShown()
    {
        QFETCH(int, kind);
        QFETCH(int, zoomEntry);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, onStage);
        QFETCH(QRect, inModel);
        // A new project written and opened at the row's zoom.
        TFormPocket *editor = openSavedProject(SampleProjectBuilder::newProject().project(), zoomEntry);
        QVERIFY(editor);
        TScreenControl *made = create(editor, kind, from, to);
        QVERIFY(made);
        QCOMPARE(made->geometry(), onStage);
        // The handles and the inspector follow the size given.
        QCOMPARE(editor->Register()->Selection(), QList<QWidget *>{made});
        // The inspector shows the project's size, not the stage's.
        QCOMPARE(shown(QStringLiteral("Width")), QString::number(inModel.width()));
        QCOMPARE(shown(QStringLiteral("Height")), QString::number(inModel.height()));
        // The one control's bounds as drawn, compared again after undo, redo and a save and
        // reopen.
        const QString drawn = boundsOf(editor).value(0);

        editor->DesfazerAction()->trigger();
        QVERIFY(controlsOf(editor).isEmpty());
        editor->RefazerAction()->trigger();
        QCOMPARE(boundsOf(editor), QStringList{drawn});

        TFormPocket *again = saveAndReopen(editor, zoomEntry);
        QVERIFY(again);
        QCOMPARE(boundsOf(again), QStringList{drawn});
        // The screen's record holds exactly one object.
        QCOMPARE(ScreenObjectCount(form().MenuR()[0].janelas[0]), 1);
        // ProjectBounds maps the control's stage rectangle back to project pixels.
        QCOMPARE(again->Stage()->ProjectBounds(controlsOf(again).value(0)), inModel);
    }

    // A grab handle dragged, or a size typed into the inspector, stops at
    // 16 of the project's pixels, however few the zoom shows: what is
    // undone, stored and opened again.
    // A camera with a picture address, cut and pasted, is drawn at once as
    // a placed one is (its box with "Câmera"), never left blank until the
    // screen is opened again, at 100% and at 60%.
    void pastedCameraWithAnAddressIsDrawnAtOnce_data()
    {
        QTest::addColumn<int>("zoomEntry");
        QTest::newRow("100%") << 0;
        QTest::newRow("60%") << 4;
    }
    void pastedCameraWithAnAddressIsDrawnAtOnce()
    {
        QFETCH(int, zoomEntry);
        const QString address = QStringLiteral("http://127.0.0.1:9/camera.jpg");
        ProjectModel model = SampleProjectBuilder::newProject().project();
        TJanelas &screen = model.menus[0].janelas[0];
        // One camera at (40,40), 80 × 80, with a picture address, written into the project before
        // it is opened.
        screen = SampleScreen(screen).add(SampleCamera().at(40, 40, 80, 80).ids(0, 0, 0).image(address));
        // The order badges drawn by every control are not what is looked at.
        RibbonAction *order = form().RibbonItems().dxBarLargeButtonMostrarOrdem;
        // The button starts checked; one trigger turns the order badges off.
        order->trigger();
        QVERIFY(!order->isChecked());
        TFormPocket *editor = openSavedProject(model, zoomEntry);
        QVERIFY(editor);
        auto *camera = qobject_cast<TNImage *>(controlsOf(editor).value(0));
        QVERIFY(camera);
        editor->Register()->SelectOnly(camera);
        // Cut with the keys; the then empty stage is rendered as the reference.
        pressCtrl(editor->Stage(), Qt::Key_X);
        QVERIFY(controlsOf(editor).isEmpty());
        const QImage empty = zenttest::RenderedOver(*editor->Stage());

        pressCtrl(editor->Stage(), Qt::Key_V);
        auto *pasted = qobject_cast<TNImage *>(controlsOf(editor).value(0));
        QVERIFY(pasted);
        // The pasted camera keeps its picture address.
        QCOMPARE(pasted->Imagem(), address);
        const QImage shown = zenttest::RenderedOver(*editor->Stage());
        // Where the camera lies, apart from the selection's handles.
        QRegion own(pasted->geometry());
        for (TSmallRect *handle : editor->Stage()->findChildren<TSmallRect *>()) {
            if (handle->isVisible())
                own -= QRect(handle->mapTo(editor->Stage(), QPoint(0, 0)), handle->size());
        }
        int differing = 0;
        for (const QRect &part : own) {
            for (int y = part.top(); y <= part.bottom(); ++y) {
                for (int x = part.left(); x <= part.right(); ++x)
                    differing += shown.pixel(x, y) != empty.pixel(x, y) ? 1 : 0;
            }
        }
        // Its box's border at least, whatever the stage's colour.
        QVERIFY2(differing >= pasted->width() + pasted->height(),
                 qPrintable(QStringLiteral("%1 pixels of %2 x %3 drawn")
                                .arg(differing)
                                .arg(pasted->width())
                                .arg(pasted->height())));
    }

    void resizeStopsAtSixteenProjectPixels_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("zoomEntry");
        QTest::addColumn<QSize>("onStage");
        QTest::addColumn<QSize>("inModel");
        // The button is 64 x 48 device pixels at (40, 40).
        QTest::newRow("handle at 100%") << "handle" << 0 << QSize(16, 48) << QSize(16, 48);
        // The 16-pixel floor as shown: at 60%, 16 × 0.6 = 9.6 → 10 and 48 × 0.6 = 28.8 → 29; at
        // 33%, 16 × 0.33 = 5.28 → 5 and 48 × 0.33 = 15.84 → 16; at 25%, 4 × 12.
        QTest::newRow("handle at 60%") << "handle" << 4 << QSize(10, 29) << QSize(16, 48);
        QTest::newRow("handle at 50%") << "handle" << 5 << QSize(8, 24) << QSize(16, 48);
        QTest::newRow("handle at 33%") << "handle" << 6 << QSize(5, 16) << QSize(16, 48);
        QTest::newRow("handle at 25%") << "handle" << 7 << QSize(4, 12) << QSize(16, 48);
        // A typed 8 is raised to 16 in the project and only the typed side changes, so at 60% the
        // height row gives 64 × 16, shown as 38 × 10.
        QTest::newRow("typed width at 100%") << "Width" << 0 << QSize(16, 48) << QSize(16, 48);
        QTest::newRow("typed height at 60%") << "Height" << 4 << QSize(38, 10) << QSize(64, 16);
        QTest::newRow("typed height at 50%") << "Height" << 5 << QSize(32, 8) << QSize(64, 16);
        QTest::newRow("typed width at 25%") << "Width" << 7 << QSize(4, 12) << QSize(16, 48);
    }
    void resizeStopsAtSixteenProjectPixels()
    {
        QFETCH(QString, way);
        QFETCH(int, zoomEntry);
        QFETCH(QSize, onStage);
        QFETCH(QSize, inModel);
        ProjectModel model = SampleProjectBuilder::newProject().project();
        TJanelas &screen = model.menus[0].janelas[0];
        screen = SampleScreen(screen).add(SampleButton().at(40, 40, 64, 48).ids(0, 0, 0));
        TFormPocket *editor = openSavedProject(model, zoomEntry);
        QVERIFY(editor);
        TScreenControl *button = controlsOf(editor).value(0);
        QVERIFY(button);
        const QRect before = button->geometry();
        editor->Register()->SelectOnly(button);
        // The right middle handle, found among the stage's handles.
        if (way == QLatin1String("handle")) {
            TSmallRect *handle = nullptr;
            for (TSmallRect *h : editor->Stage()->findChildren<TSmallRect *>()) {
                if (h->Place() == THandlePlace::MiddleRight)
                    handle = h;
            }
            QVERIFY(handle);
            // Dragged onto the left edge: the grab snaps to 0, the end to
            // the width less (to a multiple of 8 toward 0).
            const QPoint grab(3, 3);
            // end = (3,3) − (width + 3, 0), a point as far left of the grab as the control is
            // wide.
            const QPoint end = grab - QPoint(before.width() + 3, 0);
            QTest::mousePress(handle, Qt::LeftButton, {}, grab);
            QTest::mouseMove(handle, end);
            // During the drag, before release, the overlay already shows a single outline at the
            // floor size.
            QCOMPARE(editor->Stage()->Overlay()->VisibleOutlines(), QList<QRect>{QRect(before.topLeft(), onStage)});
            QTest::mouseRelease(handle, Qt::LeftButton, {}, end);
        } else {
            type(way, QStringLiteral("8"));
            enter();
            // The inspector shows the floored 16, not the 8 typed.
            QCOMPARE(shown(way), QString::number(way == QLatin1String("Width") ? inModel.width()
                                                                                : inModel.height()));
        }
        QCOMPARE(button->geometry(), QRect(before.topLeft(), onStage));

        // Undo gives back the first geometry, redo the floored one; after a save and reopen the
        // record holds the floor in project pixels.
        editor->DesfazerAction()->trigger();
        QCOMPARE(controlsOf(editor).value(0)->geometry(), before);
        editor->RefazerAction()->trigger();
        QCOMPARE(controlsOf(editor).value(0)->geometry(), QRect(before.topLeft(), onStage));

        TFormPocket *again = saveAndReopen(editor, zoomEntry);
        QVERIFY(again);
        QCOMPARE(controlsOf(again).size(), 1);
        QCOMPARE(controlsOf(again).value(0)->geometry(), QRect(before.topLeft(), onStage));
        const TBotoes &record = form().MenuR()[0].janelas[0].botoes.value(0);
        QCOMPARE(QSize(record.width, record.height), inModel);
    }

    // A width or height typed into the inspector is the project's, at any
    // zoom: shown and stored as typed (16 at least), also when the screen
    // is opened again at another zoom; a button beside it that nobody
    // touched keeps its odd lengths through both zooms.
    void typedSizesAreStoredAsTyped_data()
    {
        QTest::addColumn<int>("zoomEntry");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("reopenEntry");
        // Entries of the zoom list: 0 100%, 4 60%, 5 50%, 7 25%.
        QTest::newRow("width 41 at 100%, reopened at 25%") << 0 << "Width" << "41" << 41 << 7;
        // "kept" is the value expected back: the typed one, or 16 where less is typed (3 and 10).
        QTest::newRow("width 41 at 50%, reopened at 100%") << 5 << "Width" << "41" << 41 << 0;
        QTest::newRow("height 21 at 50%") << 5 << "Height" << "21" << 21 << 5;
        QTest::newRow("width 3 at 50%") << 5 << "Width" << "3" << 16 << 5;
        // 41 at 25% is 10.25 stage pixels; neither 10 × 4 = 40 nor 11 × 4 = 44 gives 41, so the
        // stored value cannot be rebuilt from the stage's whole pixels.
        QTest::newRow("width 41 at 25%, reopened at 60%") << 7 << "Width" << "41" << 41 << 4;
        QTest::newRow("height 10 at 25%") << 7 << "Height" << "10" << 16 << 7;
        QTest::newRow("width 16 at 25%") << 7 << "Width" << "16" << 16 << 0;
        QTest::newRow("height 23 at 60%") << 4 << "Height" << "23" << 23 << 4;
    }
    void typedSizesAreStoredAsTyped()
    {
        QFETCH(int, zoomEntry);
        QFETCH(QString, row);
        QFETCH(QString, typed);
        QFETCH(int, kept);
        QFETCH(int, reopenEntry);
        ProjectModel model = SampleProjectBuilder::newProject().project();
        TJanelas &screen = model.menus[0].janelas[0];
        // The second button's 41 × 27 at (43,101) is never touched and must keep those odd lengths
        // through both zooms.
        screen = SampleScreen(screen)
                     .add(SampleButton().at(40, 40, 64, 48).ids(0, 0, 0))
                     .add(SampleButton().at(43, 101, 41, 27).ids(1, 0, 1));
        TFormPocket *editor = openSavedProject(model, zoomEntry);
        QVERIFY(editor);
        // Finds a control by object id, so nothing rests on the order of controlsOf.
        const auto buttonWithId = [](TFormPocket *in, int id) -> TScreenControl * {
            for (TScreenControl *c : controlsOf(in)) {
                if (c->ObjectId() == id)
                    return c;
            }
            return nullptr;
        };
        TScreenControl *button = buttonWithId(editor, 0);
        QVERIFY(button);
        editor->Register()->SelectOnly(button);
        type(row, typed);
        enter();
        QCOMPARE(shown(row), QString::number(kept));
        // The other length stays as the file had it.
        const QString other = row == QLatin1String("Width") ? QStringLiteral("Height") : QStringLiteral("Width");
        // Only the typed side changes; the other keeps the file's 64 or 48.
        QCOMPARE(shown(other), other == QLatin1String("Width") ? u"64"_s : u"48"_s);

        TFormPocket *again = saveAndReopen(editor, reopenEntry);
        QVERIFY(again);
        const auto sizeOf = [](const TBotoes &record) { return QSize(record.width, record.height); };
        const QList<TBotoes> stored = form().MenuR()[0].janelas[0].botoes;
        QCOMPARE(stored.size(), 2);
        // numeroseed tells the records apart: 0 is the edited button, the other is the untouched
        // one.
        for (const TBotoes &record : stored) {
            if (record.numeroseed == 0) {
                QCOMPARE(sizeOf(record), row == QLatin1String("Width") ? QSize(kept, 48) : QSize(64, kept));
                QCOMPARE(QPoint(record.left, record.top), QPoint(40, 40));
            } else {
                QCOMPARE(QRect(record.left, record.top, record.width, record.height), QRect(43, 101, 41, 27));
            }
        }
        // Opened at the other zoom, the inspector shows what was typed.
        TScreenControl *reopened = buttonWithId(again, 0);
        QVERIFY(reopened);
        again->Register()->SelectOnly(reopened);
        QCOMPARE(shown(row), QString::number(kept));
        // Saved once more at that zoom, nothing changes.
        TFormPocket *third = saveAndReopen(again, zoomEntry);
        QVERIFY(third);
        QCOMPARE(form().MenuR()[0].janelas[0].botoes, stored);
    }

    // A paste gives the copies the sizes the project keeps for the
    // originals, at any zoom, also when the zoom changed between the copy
    // and the paste.
    void pasteKeepsTheCopySize_data()
    {
        QTest::addColumn<int>("copyEntry");
        QTest::addColumn<int>("pasteEntry");
        QTest::addColumn<int>("offset"); // 8 shown pixels in the project's
        // "offset" is 8 stage pixels in project pixels at the paste's zoom: 8 / 0.25 = 32, 8 / 0.5
        // = 16, and 8 at 100%; the zoom of the copy plays no part.
        QTest::newRow("at 25%") << 7 << 7 << 32;
        QTest::newRow("at 50%") << 5 << 5 << 16;
        QTest::newRow("at 60%") << 4 << 4 << 13; // 40 shows as 24, 32 is 53
        QTest::newRow("copied at 100%, pasted at 25%") << 0 << 7 << 32;
        QTest::newRow("copied at 25%, pasted at 100%") << 7 << 0 << 8;
    }
    void pasteKeepsTheCopySize()
    {
        QFETCH(int, copyEntry);
        QFETCH(int, pasteEntry);
        QFETCH(int, offset);
        ProjectModel model = SampleProjectBuilder::newProject().project();
        TJanelas &screen = model.menus[0].janelas[0];
        // seed 3 follows the three objects' ids 0 to 2.
        screen = SampleScreen(screen)
                     .seed(3)
                     .add(SampleButton().at(40, 40, 40, 40).ids(0, 0, 0))
                     .add(SampleSlider().at(40, 120, 41, 23).ids(1, 0, 1))
                     .add(SampleBattery().at(120, 40, 17, 33).ids(2, 0, 2));
        TFormPocket *editor = openSavedProject(model, copyEntry);
        QVERIFY(editor);
        // All three selected, then copied with Ctrl+C.
        editor->SelecionarTudoAction()->trigger();
        QCOMPARE(editor->Register()->Selection().size(), 3);
        pressCtrl(editor->Stage(), Qt::Key_C);
        // With another paste zoom the editor is saved and reopened between copy and paste, and the
        // copied content must still be there.
        if (pasteEntry != copyEntry) {
            editor = saveAndReopen(editor, pasteEntry);
            QVERIFY(editor);
        }
        pressCtrl(editor->Stage(), Qt::Key_V);
        // Events are processed before counting, so anything the paste posts has finished.
        QCoreApplication::processEvents();
        // Three originals and three copies.
        QCOMPARE(controlsOf(editor).size(), 6);
        TFormPocket *again = saveAndReopen(editor, pasteEntry);
        QVERIFY(again);

        // Each kind's copy has its original's size, and lies 8 shown pixels
        // below and right of it.
        const TJanelas &stored = form().MenuR()[0].janelas[0];
        const auto sizes = [](const auto &records) {
            QList<QSize> found;
            for (const auto &record : records)
                found << QSize(record.width, RecordHeight(record));
            return found;
        };
        // Each record list holds the original and its copy at the original's project size, odd
        // lengths such as 41 × 23 and 17 × 33 included.
        QCOMPARE(sizes(stored.botoes), QList<QSize>({QSize(40, 40), QSize(40, 40)}));
        QCOMPARE(sizes(stored.trackbars), QList<QSize>({QSize(41, 23), QSize(41, 23)}));
        QCOMPARE(sizes(stored.batteries), QList<QSize>({QSize(17, 33), QSize(17, 33)}));
        // Each copy lies "offset" project pixels right of and below its original.
        QCOMPARE(QPoint(stored.botoes[1].left, stored.botoes[1].top), QPoint(40, 40) + QPoint(offset, offset));
        QCOMPARE(QPoint(stored.batteries[1].left, stored.batteries[1].top), QPoint(120, 40) + QPoint(offset, offset));
    }

    // A small control at a low zoom stays findable: a click on it selects
    // it, and its handles stand around it, not over it.
    void handlesOfASmallControlStandAroundIt_data()
    {
        QTest::addColumn<int>("zoomEntry");
        QTest::addColumn<QSize>("size");
        // At 25% the 16 × 16 button shows as 4 × 4, at 33% as 5 × 5 (16 × 0.33 = 5.28).
        QTest::newRow("16 x 16 at 25%") << 7 << QSize(16, 16);
        QTest::newRow("16 x 16 at 33%") << 6 << QSize(16, 16);
        QTest::newRow("64 x 16 at 50%") << 5 << QSize(64, 16);
        QTest::newRow("16 x 16 at 100%") << 0 << QSize(16, 16);
    }
    void handlesOfASmallControlStandAroundIt()
    {
        QFETCH(int, zoomEntry);
        QFETCH(QSize, size);
        ProjectModel model = SampleProjectBuilder::newProject().project();
        TJanelas &screen = model.menus[0].janelas[0];
        screen = SampleScreen(screen).add(SampleButton().at(80, 80, size.width(), size.height()).ids(0, 0, 0));
        TFormPocket *editor = openSavedProject(model, zoomEntry);
        QVERIFY(editor);
        TScreenControl *button = controlsOf(editor).value(0);
        QVERIFY(button);
        // A click at the small control's centre must select it, not hit a handle lying over it.
        QTest::mouseClick(editor->Stage(), Qt::LeftButton, {}, button->geometry().center());
        QCOMPARE(editor->Register()->Selection(), QList<QWidget *>{button});
        const QList<TSmallRect *> handles = editor->Stage()->findChildren<TSmallRect *>();
        // Eight handles, each visible and none overlapping the control.
        QCOMPARE(handles.size(), 8);
        QRect around;
        for (const TSmallRect *handle : handles) {
            QVERIFY(handle->isVisible());
            QVERIFY2(!handle->geometry().intersects(button->geometry()), qPrintable(u"%1,%2"_s.arg(handle->x()).arg(handle->y())));
            around |= handle->geometry();
        }
        // Right beside it on every side.
        const int a = handles.first()->width();
        // a is the handle width; the union of the handles is the control grown by a on every side.
        QCOMPARE(around, button->geometry().adjusted(-a, -a, a, a));
        // Still dragged by its middle handle, it grows.
        TSmallRect *right = nullptr;
        for (TSmallRect *h : handles) {
            if (h->Place() == THandlePlace::MiddleRight)
                right = h;
        }
        QVERIFY(right);
        const QRect before = button->geometry();
        QTest::mousePress(right, Qt::LeftButton, {}, QPoint(0, 0));
        QTest::mouseMove(right, QPoint(16, 0));
        QTest::mouseRelease(right, Qt::LeftButton, {}, QPoint(16, 0));
        // Dragged 16 stage pixels, the right edge moves 16 stage pixels.
        QCOMPARE(button->geometry(), before.adjusted(0, 0, 16, 0));
    }

    // Objects a file holds at 15 pixels or less show as they always did and
    // are stored as shown; a copy of one comes back large enough to see,
    // and undoing the paste takes that copy away again.
    void smallObjectsOfAFileStay()
    {
        ProjectModel model = SampleProjectBuilder::newProject().project();
        TJanelas &screen = model.menus[0].janelas[0];
        // A slider 8 high, a battery 15 wide and a clock of 0 × 0: each has a side under 16
        // pixels.
        screen = SampleScreen(screen)
                     .add(SampleButton().at(8, 8, 60, 40).ids(0, 0, 0))
                     .add(SampleSlider().at(8, 100, 200, 8).ids(1, 0, 1))
                     .add(SampleBattery().at(8, 140, 15, 40).ids(2, 0, 2))
                     .add(SampleClock().at(100, 200, 0, 0).ids(3, 0, 3));
        TFormPocket *editor = openSavedProject(model, 0);
        QVERIFY(editor);
        const QStringList asStored = {u"TBatteryMonitor 8,140 15x40"_s, u"TFeedBackTrackBar 8,100 200x8"_s,
                                      u"TPNGButton 8,8 60x40"_s, u"TSimpleClock 100,200 0x0"_s};
        // Shown at 100% exactly as stored, the small sides not raised.
        QCOMPARE(boundsOf(editor), asStored);

        TScreenControl *slider = controlsOf(editor, "TFeedBackTrackBar").value(0);
        editor->Register()->SelectOnly(slider);
        pressCtrl(editor->Stage(), Qt::Key_C);
        pressCtrl(editor->Stage(), Qt::Key_V);
        QCoreApplication::processEvents();
        QStringList pasted = asStored;
        // The copy lands 8 right and below, at (16,108), with its height of 8 raised to 16; its
        // width of 200 stays.
        pasted << u"TFeedBackTrackBar 16,108 200x16"_s;
        pasted.sort();
        QCOMPARE(boundsOf(editor), pasted);

        // Undo takes the copy away and leaves the originals as stored.
        editor->DesfazerAction()->trigger();
        QCOMPARE(boundsOf(editor), asStored);
        editor->RefazerAction()->trigger();
        QCOMPARE(boundsOf(editor), pasted);

        TFormPocket *again = saveAndReopen(editor, 0);
        QVERIFY(again);
        // The raised copy and the unraised originals all survive a save and reopen.
        QCOMPARE(boundsOf(again), pasted);
    }

    // A paste undone and done again brings the copies back with the ids the
    // paste gave them: object ids of their own from the screen's next id,
    // and the screen's id. Saving and opening the project again keeps them.
    void pastedCopiesKeepTheirIdsThroughUndoAndRedo()
    {
        ProjectModel model = SampleProjectBuilder::newProject().project();
        TJanelas &screen = model.menus[0].janelas[0];
        // Screen id 4 is set both on the screen and as the project's ScreenSeed.
        constexpr int ScreenId = 4;
        screen.indice = ScreenId;
        model.ScreenSeed = ScreenId;
        // With seed 5 the next object gets id 5, although ids 2 to 4 are unused.
        screen = SampleScreen(screen)
                     .seed(5)
                     .add(SampleButton().at(8, 8, 60, 40).ids(0, ScreenId, 0))
                     .add(SampleSlider().at(8, 100, 120, 20).ids(1, ScreenId, 1));
        TFormPocket *editor = openSavedProject(model, 0);
        QVERIFY(editor);
        // Each object as its class, object id and screen id.
        const auto idsOf = [](const QList<TScreenControl *> &controls) {
            QStringList found;
            for (const TScreenControl *c : controls)
                found << u"%1 %2 %3"_s.arg(QString::fromLatin1(c->metaObject()->className()))
                             .arg(c->ObjectId()).arg(c->ScreenId());
            found.sort();
            return found;
        };
        const QStringList original = idsOf(controlsOf(editor));

        editor->SelecionarTudoAction()->trigger();
        pressCtrl(editor->Stage(), Qt::Key_C);
        pressCtrl(editor->Stage(), Qt::Key_V);
        QCoreApplication::processEvents();
        const QStringList pasted = idsOf(controlsOf(editor));
        QStringList expected = original;
        // The copies take ids 5 and 6 from the screen's seed, and the screen's id 4.
        expected << u"TPNGButton 5 4"_s << u"TFeedBackTrackBar 6 4"_s;
        expected.sort();
        QCOMPARE(pasted, expected);

        // Undo and redo give the copies back with the same ids, not fresh ones.
        editor->DesfazerAction()->trigger();
        QCOMPARE(idsOf(controlsOf(editor)), original);
        editor->RefazerAction()->trigger();
        QCOMPARE(idsOf(controlsOf(editor)), pasted);
        // Drawn after the redo, a new object takes the next id still.
        QCOMPARE(create(editor, 5, QPoint(120, 8), QPoint(200, 40))->ObjectId(), 7);

        TFormPocket *again = saveAndReopen(editor, 0);
        QVERIFY(again);
        expected << u"TSimpleClock 7 4"_s;
        expected.sort();
        QCOMPARE(idsOf(controlsOf(again)), expected);
        const TJanelas &stored = form().MenuR()[0].janelas[0];
        QList<int> storedIds;
        ForEachScreenObject(stored, [&](const auto &r) {
            storedIds << RecordObjectId(r);
            QCOMPARE(RecordScreenId(r), ScreenId);
        });
        std::sort(storedIds.begin(), storedIds.end());
        // Stored ids are 0, 1, 5, 6 and 7, all with screen id 4, and the screen's seed is 8, one
        // past the last given.
        QCOMPARE(storedIds, QList<int>({0, 1, 5, 6, 7}));
        QCOMPARE(stored.seed, 8);
    }

    void pastesLandOnTheStageShiftedEachTime()
    {
        TFormPocket *editor = openFirstScreen();
        // Kind 3 is TKivWebBrowserPanel, drawn large at the top; the button is drawn below it at y
        // 240.
        TScreenControl *web = create(editor, 3, QPoint(8, 8), QPoint(200, 200));
        TScreenControl *button = create(editor, 0, QPoint(8, 240), QPoint(64, 280));
        QVERIFY(web && button);
        auto *original = static_cast<TPNGButton *>(button);
        TFuncoes action;
        action.funcao = 7;
        // One action on the original, which every copy must bring along.
        original->SetZentFuncoes({action});
        editor->Register()->SelectOnly(button);
        pressCtrl(editor->Stage(), Qt::Key_C);
        // With the web-page placeholder selected, the paste still lands on the stage.
        editor->Register()->SelectOnly(web);
        pressCtrl(editor->Stage(), Qt::Key_V);
        pressCtrl(editor->Stage(), Qt::Key_V);
        const QList<TScreenControl *> buttons = controlsOf(editor, "TPNGButton");
        QCOMPARE(buttons.size(), 3);
        QList<QPoint> places;
        for (TScreenControl *c : buttons) {
            // Every button's parent is the stage itself, not the selected placeholder.
            QCOMPARE(c->parentWidget(), static_cast<QWidget *>(editor->Stage()));
            places << c->pos();
            QCOMPARE(static_cast<TPNGButton *>(c)->ZentFuncoes().size(), 1);
        }
        // Each paste lands one step right of and below what was copied.
        QCOMPARE(places.count(button->pos() + QPoint(8, 8)), 2);

        QVERIFY(editor->SaveChanges());
        QCOMPARE(form().MenuR()[0].janelas[0].botoes.size(), 3);
        // All three stored buttons lie at 240 or below, none moved up into the placeholder's area.
        for (const TBotoes &b : form().MenuR()[0].janelas[0].botoes)
            QVERIFY(b.top >= 240);
    }

    // A right click on a control or on the empty stage selects and opens
    // the editor's menu at the pointer.
    void rightClickOpensTheEditorsMenu_data()
    {
        QTest::addColumn<bool>("onControl");
        QTest::newRow("on a control") << true;
        QTest::newRow("on the stage") << false;
    }
    void rightClickOpensTheEditorsMenu()
    {
        QFETCH(bool, onControl);
        TFormPocket *editor = openFirstScreen();
        TScreenControl *button = create(editor, 0, QPoint(8, 8), QPoint(64, 48));
        TScreenControl *other = create(editor, 0, QPoint(8, 80), QPoint(64, 120));
        // other starts selected, so the two rows can tell a change of selection from none.
        editor->Register()->SelectOnly(other);
        QMenu *menu = editor->ContextMenu();
        QVERIFY(!menu->isVisible());
        const QPoint at = onControl ? button->geometry().center() : QPoint(200, 200);
        QTest::mouseClick(editor->Stage(), Qt::RightButton, {}, at);
        QTRY_VERIFY(menu->isVisible());
        // The menu opens within 2 pixels of the click's global position.
        QVERIFY((menu->pos() - editor->Stage()->mapToGlobal(at)).manhattanLength() <= 2);
        // The empty stage is never selected: what was selected stays.
        const QList<QWidget *> selected = editor->Register()->Selection();
        // A right click on a control selects it; on the empty stage the earlier selection stays.
        QCOMPARE(selected, QList<QWidget *>{onControl ? button : other});
        QStringList captions;
        QStringList keys;
        // Separators are skipped; Controle, the image clearing and Ações have no shortcut and give
        // empty key texts.
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator()) {
                captions << action->text();
                keys << action->shortcut().toString();
            }
        }
        QCOMPARE(captions, QStringList({"Desfazer", "Refazer", "Selecionar Tudo", "Recortar", "Copiar", "Colar",
                                        "Excluir", "Controle", "Limpar Imagem do Componente", "Ações"}));
        QCOMPARE(keys, QStringList({"Ctrl+Z", "Ctrl+Alt+Z", "Ctrl+A", "Ctrl+X", "Ctrl+C", "Ctrl+V", "Del", "", "",
                                    ""}));
        // Hidden so the open menu does not outlive the test.
        menu->hide();
    }

    // Copy, paste, cut and delete from the menu do what their keys do.
    void clipboardCommandsOfTheMenu()
    {
        TFormPocket *editor = openFirstScreen();
        auto *button = static_cast<TPNGButton *>(create(editor, 0, QPoint(8, 8), QPoint(64, 48)));
        // One action on the button, so the paste can be seen to carry it.
        button->SetZentFuncoes({TFuncoes()});
        QMenu *menu = editor->ContextMenu();
        // Right-clicks a place and clicks the menu's command, as a person does.
        const auto command = [&](QPoint at, const QString &caption) {
            QTest::mouseClick(editor->Stage(), Qt::RightButton, {}, at);
            // The action is looked up by its path under Contexto and clicked at its place in the
            // open menu.
            QAction *action = editor->CommandAction(QStringLiteral("Contexto/") + caption);
            QVERIFY(action && menu->isVisible());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            // QTRY waits for the menu to close after the click.
            QTRY_VERIFY(!menu->isVisible());
        };
        command(button->geometry().center(), QStringLiteral("Copiar"));
        command(QPoint(200, 200), QStringLiteral("Colar"));
        QList<TScreenControl *> buttons = controlsOf(editor, "TPNGButton");
        QCOMPARE(buttons.size(), 2);
        // The pasted button is whichever of the two is not the original.
        TScreenControl *pasted = buttons.value(0) == button ? buttons.value(1) : buttons.value(0);
        QCOMPARE(pasted->pos(), button->pos() + QPoint(8, 8));
        QCOMPARE(static_cast<TPNGButton *>(pasted)->ZentFuncoes().size(), 1);
        // The keys go on working on the stage.
        QCOMPARE(editor->focusWidget(), editor->Stage());

        // Cut removes the copy and delete the original; the paste after them brings the cut copy
        // back from the clipboard.
        command(pasted->geometry().center(), QStringLiteral("Recortar"));
        QCOMPARE(controlsOf(editor, "TPNGButton"), QList<TScreenControl *>{button});
        command(button->geometry().center(), QStringLiteral("Excluir"));
        QVERIFY(controlsOf(editor).isEmpty());
        command(QPoint(200, 200), QStringLiteral("Colar"));
        QCOMPARE(controlsOf(editor, "TPNGButton").size(), 1);
        // Each is an undo step: the paste goes back first.
        editor->DesfazerAction()->trigger();
        QVERIFY(controlsOf(editor).isEmpty());
    }

    void shiftTakesOnlyCopiedEntries()
    {
        TFormPocket *editor = openFirstScreen();
        // Six controls: the three that are copied and three that the shift acts on.
        auto *button = static_cast<TPNGButton *>(create(editor, 0, QPoint(8, 8), QPoint(48, 48)));
        auto *slider = static_cast<TFeedBackTrackBar *>(create(editor, 4, QPoint(64, 8), QPoint(200, 48)));
        auto *clock = create(editor, 5, QPoint(8, 64), QPoint(48, 96));
        auto *pastedButton = static_cast<TPNGButton *>(create(editor, 0, QPoint(8, 120), QPoint(48, 160)));
        auto *pastedSlider = static_cast<TFeedBackTrackBar *>(create(editor, 4, QPoint(64, 120), QPoint(120, 160)));
        auto *extraSlider = static_cast<TFeedBackTrackBar *>(create(editor, 4, QPoint(64, 200), QPoint(120, 240)));
        TFuncoes action;
        action.funcao = 3;
        button->SetZentFuncoes({action, action});
        TFuncoes kept;
        kept.funcao = 9;
        extraSlider->SetZentFuncoes({kept});

        EditingCommandDispatcher *dispatcher = form().Dispatcher();
        QString value;
        // Copia records, for each selected control in order, its actions and its kind with bounds.
        dispatcher->dispatch(TSelectedComponents({button, slider, clock}), QStringLiteral("Copia"), value);
        QCOMPARE(dispatcher->copiedActions().size(), 3);
        QCOMPARE(dispatcher->copiedBounds().size(), 3);
        // The second entry is the slider's: its class's meta-object and its geometry.
        QCOMPARE(dispatcher->copiedBounds()[1]->kind, slider->metaObject());
        QCOMPARE(dispatcher->copiedBounds()[1]->bounds, slider->geometry());

        // Position 2 was a clock: the slider there keeps its size; position 3
        // has no entry at all.
        const QSize clockPlaceSize = extraSlider->size();
        const QPoint extraAt = extraSlider->pos();
        // Four entries: positions 0 and 1 match the copied button and slider, position 2 meets the
        // copied clock's entry, and position 3 lies past the three entries.
        dispatcher->dispatch(TSelectedComponents({pastedButton, pastedSlider, extraSlider, extraSlider}),
                             QStringLiteral("Desloca"), value);
        // The button at position 0 takes the copied button's two actions; the slider at position 1
        // takes the copied slider's size and its empty action list.
        QCOMPARE(pastedButton->ZentFuncoes().size(), 2);
        QCOMPARE(pastedSlider->size(), slider->size());
        QCOMPARE(pastedSlider->ZentFuncoes().size(), 0);
        QCOMPARE(extraSlider->size(), clockPlaceSize);
        // extraSlider, listed twice, ends (16,16) from where it was.
        QCOMPARE(extraSlider->pos(), extraAt + QPoint(16, 16));
    }

    // Each word the editors and the inspector send names its own command;
    // case counts, and other words name none.
    void commandWords_data()
    {
        using C = EditingCommandDispatcher::Command;
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("command");
        // Each row pairs a word with the command expected: Color and LowColotTo both name Colour,
        // and MOVE names Move while move names none.
        const QList<std::pair<const char *, C>> rows{
            {"ImageNormal", C::ImageNormal}, {"ImageOn", C::ImageOn}, {"ImageOff", C::ImageOff},
            {"ThumbImage", C::ThumbImage}, {"Funcoes", C::ActionList}, {"Monitoramento", C::Binding},
            {"Color", C::Colour}, {"LowColotTo", C::Colour}, {"FontType", C::Font},
            {"ValidaPaste", C::ValidatePaste}, {"Controle", C::Order}, {"Organizar", C::Alignment},
            {"Apagar", C::Clear}, {"LimparAcoes", C::ClearActions}, {"Copia", C::Copy},
            {"MOVE", C::Move}, {"Desloca", C::Shift}, {"move", C::None},
            {"SliderImage", C::None}, {"", C::None},
        };
        // The empty word's row is tagged "empty" so it still has a readable name.
        for (const auto &[word, command] : rows)
            QTest::newRow(*word ? word : "empty") << QString::fromLatin1(word) << int(command);
    }
    void commandWords()
    {
        QFETCH(QString, word);
        QFETCH(int, command);
        QCOMPARE(int(EditingCommandDispatcher::commandOf(word)), command);
    }

    void pastedSliderGetsItsOwnThumbPicture()
    {
        TFormPocket *editor = openFirstScreen();
        auto *slider = static_cast<TFeedBackTrackBar *>(create(editor, 4, QPoint(8, 8), QPoint(120, 48)));
        // Screen id 3, object id 9 and an ObjectSeed of 17 name the new thumb picture
        // TB_3_9_17.png.
        slider->SetScreenId(3);
        slider->SetObjectId(9);
        // The slider's current thumb picture exists as a file, so the shift has one to copy from.
        WritePng(form().Folders().ImagesFolder + QStringLiteral("TB_3_1_0.png"));
        slider->SetThumbImage(QStringLiteral("TB_3_1_0.png"));
        form().Project().ObjectSeed = 17;
        QString value;
        form().Dispatcher()->dispatch(TSelectedComponents({slider}), QStringLiteral("Desloca"), value);
        QCOMPARE(slider->ThumbImage(), QStringLiteral("TB_3_9_17.png"));
        QVERIFY(QFile::exists(form().Folders().ImagesFolder + QStringLiteral("TB_3_9_17.png")));
        QVERIFY(!slider->ThumbPNGImage().isNull());
        // The seed advances by one for the picture made.
        QCOMPARE(form().Project().ObjectSeed, 18);
    }

    void clearingAndFontsActOnTheWholeSelection()
    {
        TFormPocket *editor = openFirstScreen();
        auto *button = static_cast<TPNGButton *>(create(editor, 0, QPoint(8, 8), QPoint(48, 48)));
        auto *feedback = static_cast<TPNGFeedBack *>(create(editor, 2, QPoint(64, 8), QPoint(104, 48)));
        auto *clock = static_cast<TSimpleClock *>(create(editor, 5, QPoint(8, 64), QPoint(48, 96)));
        TFuncoes action;
        button->SetZentFuncoes({action});
        feedback->SetZentFuncoes({action, action});
        button->SetImagemP(QStringLiteral("B_1_1_1.png"));
        // The three controls form one selection, and each command acts on all of it.
        const TSelectedComponents all({button, feedback, clock});
        QString value = QStringLiteral("Imagem");
        // LimparAcoes empties both action lists that had entries; Apagar then empties the button's
        // picture name.
        form().DsnInspectorBtnClick(nullptr, all, QStringLiteral("LimparAcoes"), value);
        QVERIFY(button->ZentFuncoes().isEmpty());
        QVERIFY(feedback->ZentFuncoes().isEmpty());
        form().DsnInspectorBtnClick(nullptr, all, QStringLiteral("Apagar"), value);
        QVERIFY(button->ImagemP().isEmpty());

        // The font picker gives colour 255, size 14 and Verdana, applied to all three and handed
        // back in value.
        form().Dispatcher()->setFontPicker([](TColor &colour, int &size, QString &name) {
            colour = 255;
            size = 14;
            name = QStringLiteral("Verdana");
            return true;
        });
        value.clear();
        form().DsnInspectorBtnClick(nullptr, all, QStringLiteral("FontType"), value);
        QCOMPARE(value, QStringLiteral("Verdana"));
        for (QWidget *w : QList<QWidget *>{button, feedback, clock}) {
            QCOMPARE(w->property("FontType").toString(), QStringLiteral("Verdana"));
            QCOMPARE(w->property("FontSize").toInt(), 14);
            QCOMPARE(w->property("FontColor").toInt(), 255);
        }
        // Words the dispatcher does not know leave everything as it was.
        value = QStringLiteral("x");
        form().DsnInspectorBtnClick(nullptr, all, QStringLiteral("SliderImage"), value);
        QCOMPARE(value, QStringLiteral("x"));
    }

    // The font command through the inspector's "..." and the font dialog:
    // each control keeps its own family and colour unless the user picked one.
    void fontCommandKeepsWhatWasNotPicked_data()
    {
        QTest::addColumn<bool>("pickFamily");
        QTest::addColumn<bool>("pickColour");
        QTest::newRow("size only") << false << false;
        QTest::newRow("colour") << false << true;
        QTest::newRow("family") << true << false;
    }
    void fontCommandKeepsWhatWasNotPicked()
    {
        QFETCH(bool, pickFamily);
        QFETCH(bool, pickColour);
        TFormPocket *editor = openFirstScreen();
        auto *first = static_cast<TPNGButton *>(create(editor, 0, QPoint(8, 8), QPoint(64, 48)));
        auto *clock = static_cast<TSimpleClock *>(create(editor, 5, QPoint(8, 80), QPoint(64, 120)));
        // As every control read from a project holds it.
        for (QWidget *control : QList<QWidget *>{first, clock})
            control->setProperty("FontType", QStringLiteral("Arial"));
        first->SetFontColor(255);
        clock->SetFontColor(0xFF0000);
        // Both are selected through the editor's select.
        editor->Select()->SelectComponents({first, clock});

        QString otherFamily;
        QString dialogShown;
        // The modal runner stands in for the person at the font dialog; a dialog of any other type
        // is rejected with 0.
        form().SetModalRunner([&](QDialog &dialog) {
            auto *fonts = qobject_cast<FontChoiceDialog *>(&dialog);
            if (!fonts)
                return 0;
            // The family the dialog opened with, kept to see that the dialog really ran.
            dialogShown = fonts->fontDialog()->currentFont().family();
            // The size typed as a person does; nothing else touched.
            for (QLineEdit *edit : fonts->fontDialog()->findChildren<QLineEdit *>()) {
                if (!edit->isReadOnly()) {
                    edit->selectAll();
                    QTest::keyClicks(edit, QStringLiteral("14"));
                }
            }
            // If that family is not installed, the dialog is rejected and nothing is picked.
            if (pickFamily) {
                // fonts-dejavu-core is one of the build's packages.
                otherFamily = QStringLiteral("DejaVu Sans");
                if (!QFontDatabase::families().contains(otherFamily))
                    return 0;
                QFont other(otherFamily);
                other.setPointSize(14);
                fonts->fontDialog()->setCurrentFont(other);
            }
            if (pickColour) {
                // The dialog's colour button runs this routine, which gives 0x00FF00.
                fonts->setColourRoutine([](TColor &colour) {
                    colour = 0x00FF00;
                    return true;
                });
                fonts->colourButton()->click();
            }
            return int(QDialog::Accepted);
        });
        apply(QStringLiteral("button"), QStringLiteral("FontType"), QString());
        QVERIFY(!dialogShown.isEmpty());

        // Expected: the picked family for both, or Arial kept; size 14 for both; the picked colour
        // for both, or each control's own 255 and 0xFF0000.
        const QString family = pickFamily ? otherFamily : QStringLiteral("Arial");
        QCOMPARE(first->FontType(), family);
        QCOMPARE(clock->FontType(), family);
        QCOMPARE(first->FontSize(), 14);
        QCOMPARE(clock->FontSize(), 14);
        QCOMPARE(first->FontColor(), pickColour ? TColor(0x00FF00) : TColor(255));
        QCOMPARE(clock->FontColor(), pickColour ? TColor(0x00FF00) : TColor(0xFF0000));
        // QTRY, since the inspector's row may update only after the dialog returns.
        QTRY_COMPARE(shown(QStringLiteral("FontType")), family);
        QVERIFY(editor->SaveChanges());
        // The button stores the family as fonttype, the clock as fontname.
        QCOMPARE(form().MenuR()[0].janelas[0].botoes.value(0).fonttype, family);
        QCOMPARE(form().MenuR()[0].janelas[0].clocks.value(0).fontname, family);
    }

    void buttonPicturesAreNumberedFromTheSeed()
    {
        TFormPocket *editor = openFirstScreen();
        auto *button = static_cast<TPNGButton *>(create(editor, 0, QPoint(8, 8), QPoint(48, 48)));
        // Screen id 12, object id 5 and seed 40 name the first copy B_12_5_40.png.
        button->SetScreenId(12);
        button->SetObjectId(5);
        form().Project().ObjectSeed = 40;
        const QString source = m_dir->filePath(QStringLiteral("luz.png"));
        WritePng(source);
        // Two answers for the two picks; the third pick has none and is cancelled.
        m_files->answers = {source, source};
        QString value;
        form().DsnInspectorBtnClick(nullptr, TSelectedComponents({button}), QStringLiteral("ImageNormal"), value);
        QCOMPARE(value, QStringLiteral("B_12_5_40.png"));
        QCOMPARE(button->ImagemP(), value);
        // Each picture copied advances the seed: 40 → 41, then 42 after the second.
        QCOMPARE(form().Project().ObjectSeed, 41);
        form().DsnInspectorBtnClick(nullptr, TSelectedComponents({button}), QStringLiteral("ImageNormal"), value);
        QCOMPARE(value, QStringLiteral("B_12_5_41.png"));
        const QString images = form().Folders().ImagesFolder;
        QVERIFY(QFile::exists(images + QStringLiteral("B_12_5_40.png")));
        QVERIFY(QFile::exists(images + QStringLiteral("B_12_5_41.png")));
        // A cancelled dialog changes nothing.
        value = QStringLiteral("x");
        form().DsnInspectorBtnClick(nullptr, TSelectedComponents({button}), QStringLiteral("ImageNormal"), value);
        QCOMPARE(value, QStringLiteral("x"));
        // The cancelled pick leaves the seed at 42 and value as it was.
        QCOMPARE(form().Project().ObjectSeed, 42);
    }

    void colourDialogStartsFromTheFirstControl_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("presets");
        QTest::newRow("button colour") << 0 << "Color" << true;
        QTest::newRow("clock font colour") << 5 << "FontColor" << true;
        QTest::newRow("slider bar") << 4 << "ColorBar" << true;
        QTest::newRow("battery border") << 6 << "BorderColor" << true;
        QTest::newRow("gauge band") << 7 << "BandColor" << true;
        // The clock is given no Color, so the picker is offered 0.
        QTest::newRow("clock has no Color preset") << 5 << "Color" << false;
    }
    void colourDialogStartsFromTheFirstControl()
    {
        QFETCH(int, kind);
        QFETCH(QString, word);
        QFETCH(bool, presets);
        TFormPocket *editor = openFirstScreen();
        TScreenControl *made = create(editor, kind, QPoint(8, 8), QPoint(64, 48));
        QVERIFY(made);
        // The preset value 0x123456 is what the picker must be offered.
        if (presets)
            made->setProperty(word.toLatin1().constData(), QVariant::fromValue<TColor>(0x123456));
        TColor offered = -1;
        form().Dispatcher()->setColourPicker([&offered](TColor &colour) {
            offered = colour;
            colour = 0x00ABCDEF;
            return true;
        });
        QString value = QStringLiteral("antes");
        form().DsnInspectorBtnClick(nullptr, TSelectedComponents({made}), word, value);
        QCOMPARE(offered, presets ? TColor(0x123456) : TColor(0));
        // value comes back as the decimal text of the picked colour: 0x00ABCDEF is 11259375.
        QCOMPARE(value, QString::number(0x00ABCDEF));

        // Cancelled: the value comes back as it went.
        form().Dispatcher()->setColourPicker([](TColor &) { return false; });
        value = QStringLiteral("antes");
        form().DsnInspectorBtnClick(nullptr, TSelectedComponents({made}), word, value);
        QCOMPARE(value, QStringLiteral("antes"));
    }

    void editorCommandsReachTheDispatcher()
    {
        TFormPocket *editor = openFirstScreen();
        TScreenControl *a = create(editor, 0, QPoint(8, 8), QPoint(48, 48));
        TScreenControl *b = create(editor, 0, QPoint(80, 64), QPoint(152, 112));
        editor->Select()->SelectComponents({a, b});
        // Aligning right puts both right edges on b's, 80 + 72 = 152.
        editor->CommandAction(QStringLiteral("Organizar/Alinhamento/Horizontal/A Direita"))->trigger();
        QCOMPARE(a->x() + a->width(), 152);
        QCOMPARE(b->x() + b->width(), 152);
        const int top = a->y();
        // Up moves the selection one pixel up at 100%.
        QTest::keyPress(editor, Qt::Key_Up);
        QCOMPARE(a->y(), top - 1);
        editor->CommandAction(QStringLiteral("Organizar/Controle/Mandar para Trás"))->trigger();
        // Sending to the back puts b first in the order list, with OrderIndex 0.
        QCOMPARE(editor->OrderList().first(), b);
        QCOMPARE(b->OrderIndex(), 0);

        // "Mostrar Ordem" reaches every open editor.
        RibbonAction *order = form().RibbonItems().dxBarLargeButtonMostrarOrdem;
        order->trigger();
        // The editor's ShowOrder follows the ribbon button after each toggle.
        QCOMPARE(editor->ShowOrder(), order->isChecked());
        order->trigger();
        QCOMPARE(editor->ShowOrder(), order->isChecked());
    }

    void doubleClickDialogsMarkTheEditor()
    {
        TFormPocket *editor = openFirstScreen();
        auto *button = static_cast<TPNGButton *>(create(editor, 0, QPoint(8, 8), QPoint(64, 48)));
        QVERIFY(editor->SaveChanges());
        // Saved and marked saved, so the double-click's dialog makes the only change.
        form().MarkProjectSaved();
        form().Dispatcher()->setActionListEditor([](ActionListRequest &request) {
            TFuncoes action;
            action.funcao = 4;
            request.actions = {action};
            // actionFire of 1 shows as the button's Continuo.
            request.actionFire = 1;
            return true;
        });
        QTest::mouseDClick(editor->Stage(), Qt::LeftButton, {}, button->geometry().center());
        QCOMPARE(button->ZentFuncoes().size(), 1);
        QCOMPARE(button->Continuo(), 1);
        QVERIFY(editor->Modified());
        QVERIFY(form().ProjectModified());
        QVERIFY(editor->SaveChanges());
        // The saved record carries the one action.
        QCOMPARE(form().MenuR()[0].janelas[0].botoes.value(0).acoes.size(), 1);
    }

    // A confirmed action list shows in the inspector without another click
    // on the control, however the list was opened.
    void confirmedActionListShowsInTheInspector_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("double-click") << true;
        QTest::newRow("context menu") << false;
    }
    void confirmedActionListShowsInTheInspector()
    {
        QFETCH(bool, doubleClick);
        TFormPocket *editor = openFirstScreen();
        TScreenControl *button = create(editor, 0, QPoint(8, 8), QPoint(64, 48));
        editor->Register()->SelectOnly(button);
        // Before any action is set, the Funcoes row reads "Nenhuma ação".
        QCOMPARE(shown(QStringLiteral("Funcoes")), QStringLiteral("Nenhuma ação"));
        form().Dispatcher()->setActionListEditor([](ActionListRequest &request) {
            request.actions = {TFuncoes(), TFuncoes()};
            return true;
        });
        if (doubleClick)
            QTest::mouseDClick(editor->Stage(), Qt::LeftButton, {}, button->geometry().center());
        else
            editor->CommandAction(QStringLiteral("Contexto/Ações/Editar ações"))->trigger();
        // QTRY, as the row is to update with no further click on the control.
        QTRY_COMPARE(shown(QStringLiteral("Funcoes")), QStringLiteral("2 ações definidas"));
    }

    void zoomWaitsForEveryEditor()
    {
        TFormPocket *editor = openFirstScreen();
        // Cancel to the question for the open editor keeps 100%: the factor, the list's text and
        // index all stay, and the editor stays open.
        m_messages->answers = {MessageService::Cancel};
        form().RibbonItems().dxBarListItemZoom->clickEntry(6);
        QCOMPARE(form().Context().zoomFactor(), 1.0);
        QCOMPARE(form().RibbonItems().dxBarListItemZoom->text(), QStringLiteral("Zoom: 100%"));
        QCOMPARE(form().RibbonItems().dxBarListItemZoom->itemIndex(), 0);
        QCOMPARE(form().Context().openScreens(), QList<TFormPocket *>{editor});

        // No closes the editor and applies entry 6, 33%.
        m_messages->answers = {MessageService::No};
        form().RibbonItems().dxBarListItemZoom->clickEntry(6);
        QCOMPARE(form().Context().zoomFactor(), 0.33);
        QCOMPARE(form().RibbonItems().dxBarListItemZoom->text(), QStringLiteral("Zoom: 33%"));
        QVERIFY(form().Context().openScreens().isEmpty());
        TFormPocket *scaled = openFirstScreen();
        // The reopened stage is built at the new factor, 79 × 106.
        QCOMPARE(scaled->Stage()->size(), QSize(79, 106));
    }

    void backgroundChangesMarkTheEditor()
    {
        TFormPocket *editor = openFirstScreen();
        QVERIFY(editor->SaveChanges());
        QVERIFY(!editor->Modified());
        // The colour routine gives 255, stored as the screen's cor after saving.
        editor->SetColorRoutine([](TColor &colour) {
            colour = 255;
            return true;
        });
        editor->CommandAction(QStringLiteral("Propriedades da Tela/Cor do Fundo"))->trigger();
        QVERIFY(editor->Modified());
        QVERIFY(editor->SaveChanges());
        QCOMPARE(form().MenuR()[0].janelas[0].cor, 255);

        // Yes to the question; clearing the background image then marks the editor too.
        m_messages->answers = {MessageService::Yes};
        editor->CommandAction(QStringLiteral("Propriedades da Tela/Imagem de Fundo/Apagar Imagem de Fundo"))->trigger();
        QVERIFY(editor->Modified());
    }

    void oneBackgroundForEveryScreenOfTheMenu()
    {
        TMenu_Geral &menus = form().MenuW();
        // A copy of the first screen with id 77 becomes a second screen of the same menu.
        TJanelas second = menus[0].janelas[0];
        second.indice = 77;
        second.nome = QStringLiteral("Tela 2");
        menus[0].janelas.append(second);
        const int firstId = menus[0].janelas[0].indice;
        TFormPocket *editor = openFirstScreen();
        const QString source = m_dir->filePath(QStringLiteral("fundo.png"));
        WritePng(source);
        m_files->answers = {source};
        // Yes, Yes, No answer the questions in order; the first asks about the menu "Principal".
        m_messages->answers = {MessageService::Yes, MessageService::Yes, MessageService::No};
        editor->CommandAction(QStringLiteral("Propriedades da Tela/Imagem de Fundo/Selecionar imagem para esse menu"))
            ->trigger();
        // The copied picture is named T_ with the first screen's id, and both screens take that
        // name.
        const QString name = QStringLiteral("T_%1.png").arg(firstId);
        QCOMPARE(menus[0].janelas[0].imagem, name);
        QCOMPARE(menus[0].janelas[1].imagem, name);
        QVERIFY(QFile::exists(form().Folders().ImagesFolder + name));
        QVERIFY(m_messages->shown.first().text.endsWith(QStringLiteral("do menu \"Principal\"?")));
        QCOMPARE(m_messages->shown.last().text, QStringLiteral("As imagens foram atualizadas com sucesso!"));
        // The open editors are closed afterwards.
        QVERIFY(form().Context().openScreens().isEmpty());
    }

    void aPictureThatIsNoPngIsReported()
    {
        const QString source = m_dir->filePath(QStringLiteral("falso.png"));
        // Text, not a PNG, under a .png name.
        zenttest::WriteFile(source, "isto não é uma imagem");
        m_files->answers = {source};
        m_messages->answers = {MessageService::Yes, MessageService::Yes};
        // AtualizaImagemProjeto fails, the screen keeps no picture, and the last message names the
        // file.
        QVERIFY(!form().AtualizaImagemProjeto(0));
        QVERIFY(form().MenuR()[0].janelas[0].imagem.isEmpty());
        QVERIFY(m_messages->shown.last().text.contains(source));
    }

    void cascadePlacesTheEditorsInSteps()
    {
        TFormPocket *one = openFirstScreen();
        TJanelas second = form().MenuR()[0].janelas[0];
        second.indice = 78;
        // A second screen with id 78, opened beside the first.
        form().MenuW()[0].janelas.append(second);
        TFormPocket *two = form().OpenScreenEditor(0, 1, 78);
        form().RibbonItems().EmCascatas1->trigger();
        // Em Cascatas places each editor 36 pixels right of and below the one before.
        QCOMPARE(two->pos() - one->pos(), QPoint(36, 36));
    }

    // Every dialog opened from an editor opens above it and takes the focus;
    // the editors and tool windows stay above the main window, and no window
    // asks to stay above other programs.
    void dialogsOpenAboveTheEditorThatOpenedThem()
    {
        showMainWindow();
        TFormPocket *editor = openFirstScreen();
        TScreenControl *button = create(editor, 0, QPoint(8, 8), QPoint(64, 48));
        QVERIFY(button);
        // The editor is made active first, so the dialog's owner and activation can be checked
        // against it.
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));

        // The action list of a button, through the real binding windows.
        struct Opened {
            QString title;
            QWindow *owner = nullptr;
            bool active = false;
        };
        QList<Opened> opened;
        // Shows each dialog, waits for it to become active, records its title, transient parent
        // and whether it became active, then hides it and rejects it with 0.
        form().SetModalRunner([&opened](QDialog &dialog) {
            dialog.show();
            const bool active = QTest::qWaitForWindowActive(&dialog);
            opened.append({dialog.windowTitle(), dialog.windowHandle()->transientParent(), active});
            dialog.hide();
            return 0;
        });
        QTest::mouseDClick(editor->Stage(), Qt::LeftButton, {}, button->geometry().center());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].title, QStringLiteral("Lista de Ações do Botão"));
        QCOMPARE(opened[0].owner, editor->windowHandle());
        QVERIFY(opened[0].active);

        // The editor's save question, in the program's own message box.
        form().SetMessageService(std::make_shared<ThemedMessageService>(&form()));
        Opened question;
        // With the themed message service a real modal box appears; this single shot runs once
        // that box's loop is running, records its title, owner and activation, and presses
        // Cancelar.
        QTimer::singleShot(0, this, [&question] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            question.active = QTest::qWaitForWindowActive(box);
            question.title = box->windowTitle();
            question.owner = box->windowHandle()->transientParent();
            for (QPushButton *answer : box->findChildren<QPushButton *>()) {
                if (answer->text() == QStringLiteral("Cancelar"))
                    answer->click();
            }
        });
        // Cancelled, close() returns false and the editor stays visible.
        QVERIFY(!editor->close());
        QCOMPARE(question.title, QStringLiteral("ZentVantix Screen"));
        QCOMPARE(question.owner, editor->windowHandle());
        QVERIFY(question.active);
        QVERIFY(editor->isVisible());

        // No top-level window carries WindowStaysOnTopHint.
        for (QWidget *window : QApplication::topLevelWidgets())
            QVERIFY2(!(window->windowFlags() & Qt::WindowStaysOnTopHint), window->metaObject()->className());
        QWidget *verification = form().Peers().LogErros;
        verification->show();
        const QList<QWidget *> tools{editor, form().Peers().FormMenu.data(), palette(), verification};
        // Each tool window is a Qt::Tool window whose transient parent is the main window.
        for (QWidget *tool : tools) {
            QCOMPARE(tool->windowType(), Qt::Tool);
            QCOMPARE(tool->windowHandle()->transientParent(), form().windowHandle());
        }
        // Their hints show on hover, without a click on them first.
        for (QWidget *tool : {static_cast<QWidget *>(editor), static_cast<QWidget *>(form().Peers().FormMenu),
                              static_cast<QWidget *>(palette()), static_cast<QWidget *>(inspectorWindow())})
            QVERIFY(tool->testAttribute(Qt::WA_AlwaysShowToolTips));
    }

    // The tool windows take their places by their frames: below the ribbon,
    // side by side, within the work area; the editors cascade from the menu
    // window's width, below the ribbon too.
    void toolWindowsStandBelowTheRibbon()
    {
        showMainWindow();
        QRect startDialog;
        // Records where the start dialog appears, then hides it and rejects it with 0.
        form().SetModalRunner([&startDialog](QDialog &dialog) {
            dialog.show();
            startDialog = dialog.frameGeometry();
            dialog.hide();
            return 0;
        });
        // Timer1Timer runs the start-up step, which opens the start dialog; the tool windows'
        // places are read after it.
        form().Timer1Timer();
        const QRect area = form().screen()->availableGeometry();
        const int ribbonBottom = ScreenBottomOf(form().Ribbon());
        const QRect menu = form().Peers().FormMenu->frameGeometry();
        const QRect tools = palette()->frameGeometry();
        const QRect inspector = inspectorWindow()->frameGeometry();
        // The menu 3 pixels below the ribbon, the palette 6 below, and the inspector from the row
        // after the palette's last (QRect::bottom is the last row).
        QCOMPARE(menu.top(), ribbonBottom + 3);
        QCOMPARE(tools.top(), ribbonBottom + 6);
        QCOMPARE(inspector.top(), tools.bottom() + 1);
        QVERIFY(area.contains(menu) && area.contains(tools) && area.contains(inspector));
        QVERIFY(!menu.intersects(tools) && !menu.intersects(inspector));
        // The start dialog and the editors open clear of the ribbon when they fit below it.
        QVERIFY(startDialog.top() > ribbonBottom);
        QVERIFY(area.contains(startDialog));

        form().RibbonItems().dxBarListItemZoom->clickEntry(5);
        // The menu window is made 300 wide, the width the editors' cascade starts from.
        form().Peers().FormMenu->resize(300, form().Peers().FormMenu->height());
        TFormPocket *one = openFirstScreen();
        QVERIFY(one->frameGeometry().top() > ribbonBottom);
        TJanelas second = form().MenuR()[0].janelas[0];
        second.indice = 78;
        form().MenuW()[0].janelas.append(second);
        TFormPocket *two = form().OpenScreenEditor(0, 1, 78);
        form().RibbonItems().EmCascatas1->trigger();
        const int menuWidth = form().Peers().FormMenu->frameGeometry().width();
        // The first editor stands 4 pixels past the menu window's width and 4 below the ribbon,
        // from the work area's corner; the second 36 further each way.
        QCOMPARE(one->frameGeometry().topLeft(), area.topLeft() + QPoint(menuWidth + 4, ribbonBottom - area.top() + 4));
        QCOMPARE(two->frameGeometry().topLeft(), one->frameGeometry().topLeft() + QPoint(36, 36));
    }

    // A tool window the user closed comes back from "Organizar Janelas" (the
    // inspector and palette from "Inspector" too); a minimised editor comes
    // back when its screen is opened again from the tree.
    void closedWindowsComeBack()
    {
        showMainWindow();
        form().Timer1Timer();
        // The menu window's place before it is closed, which it must get back.
        const QRect menuPlace = form().Peers().FormMenu->frameGeometry();
        for (QWidget *tool : {static_cast<QWidget *>(form().Peers().FormMenu), static_cast<QWidget *>(palette()),
                              static_cast<QWidget *>(inspectorWindow())})
            tool->close();
        // Em Cascatas shows all three closed tool windows again.
        form().RibbonItems().EmCascatas1->trigger();
        QVERIFY(form().Peers().FormMenu->isVisible());
        QCOMPARE(form().Peers().FormMenu->frameGeometry(), menuPlace);
        QVERIFY(palette()->isVisible());
        QVERIFY(inspectorWindow()->isVisible());
        palette()->close();
        inspectorWindow()->close();
        // Inspector1 shows both the palette and the inspector again.
        form().RibbonItems().Inspector1->trigger();
        QVERIFY(palette()->isVisible());
        QVERIFY(inspectorWindow()->isVisible());

        // Rebuilt so the tree's nodes carry their marks.
        form().RebuildMenuTree();
        // The first screen's node shows a mark after the name.
        const QString node = form().MenuR()[0].janelas[0].nome + QStringLiteral(" *");
        TFormPocket *editor = openFromTree(node);
        QVERIFY(editor);
        editor->showMinimized();
        QVERIFY(editor->isMinimized());
        // Opening the same node again returns the same editor, no longer minimised.
        QCOMPARE(openFromTree(node), editor);
        QVERIFY(!editor->isMinimized());
        QVERIFY(editor->isVisible());
    }

    // An editor taller than the screen stays on it and scrolls its stage.
    void tallEditorScrollsOnTheScreen()
    {
        showMainWindow();
        // 480 × 2000 at 100% gives a stage of that size, taller than the work area.
        form().Project().ScreenWidth = 480;
        form().Project().ScreenHeight = 2000;
        TFormPocket *editor = openFirstScreen();
        QCOMPARE(editor->Stage()->size(), QSize(480, 2000));
        const QRect area = editor->screen()->availableGeometry();
        // The editor's frame stays inside the work area, and a vertical scroll bar takes the rest.
        QVERIFY(area.contains(editor->frameGeometry()));
        auto *scroller = editor->findChild<QScrollArea *>();
        QVERIFY(scroller);
        QVERIFY(scroller->verticalScrollBar()->maximum() > 0);
        // Its keys still move the selection.
        TScreenControl *made = create(editor, 0, QPoint(8, 8), QPoint(48, 48));
        QVERIFY(made);
        const int left = made->x();
        editor->Register()->SelectOnly(made);
        QTest::keyClick(editor->Stage(), Qt::Key_Right);
        // Right on the stage moves the selected control one pixel.
        QCOMPARE(made->x(), left + 1);
    }

    void closingTheMainWindowWithALargeSelection()
    {
        TFormPocket *editor = openFirstScreen();
        TScreenControl *made = create(editor, 0, QPoint(8, 8), QPoint(48, 48));
        editor->Register()->SelectOnly(made);
        pressCtrl(editor->Stage(), Qt::Key_C);
        for (int i = 0; i < 60; ++i) {
            // The stage itself is selected before each of the 60 pastes, then everything is
            // selected at once.
            editor->Register()->SelectOnly(editor->Stage());
            pressCtrl(editor->Stage(), Qt::Key_V);
        }
        editor->SelectAllObjects();
        QVERIFY(editor->Register()->Selection().size() > 50);
        // Tears down the main window with more than 50 controls selected; the test passes if that
        // returns.
        m_windows.reset();
        QVERIFY(true);
    }

private:
    // Path of the sample project file set in init and used by the open and save helpers.
    QString m_file;
};

ZENT_TEST_MAIN_GUI(TestEditingWorkspace)
#include "tst_editing_workspace.moc"
