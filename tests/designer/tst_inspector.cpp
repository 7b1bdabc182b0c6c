/*
 * Drives the designer's property inspector through its window as a user would. A fixture builds a
 * designed stage, links an inspector set up like the main window's to the stage's register and
 * switches the register on. The tests then select controls, click rows and type into the editor.
 * Each test checks the grid and the controls the inspector writes to; the grid holds a property's
 * name, its caption and its shown value in columns 0, 1 and 2. The window is dropped when the
 * register is switched off and made anew when it is switched on. Several tests change the
 * selection, the zoom or the register behind the inspector's back, to check that pending edits
 * never land on the wrong controls or rows.
 */
#include "ZentTest.h"

#include "DesignFixture.h"
#include "ScriptedMessageService.h"

#include "controls/widgets/ControlFactory.h"
#include "designer/widgets/DsnFunc.h"
#include "designer/forms/DsnInspector.h"
#include "designer/widgets/DsnProp.h"
#include "designer/forms/InspectorWindow.h"
#include "designer/forms/MainInspectorSetup.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// A designed stage with an inspector set up as the main window's, linked to
// the register and switched on.
struct InspectorFixture : DesignFixture {
    TDsnInspector inspector;
    ScriptedMessageService messages;

    // The inspector is set up and handed its message service before it is linked to the register.
    // Switching the register on last is what gives the fixture a window, as the switch test shows
    // by dropping the window with SetActive(false).
    InspectorFixture()
    {
        SetUpMainInspector(inspector);
        inspector.SetMessages(&messages);
        reg->SetDsnInspector(&inspector);
        reg->SetActive(true);
    }

    // Null while the register is switched off, so helpers that go through window() need it on.
    TInspectorFm *window() const { return inspector.Window(); }
    // The window system may shift a window by its frame.
    // The bounds are the window's frame, title bar included; the window
    // system may shift it, or draw a frame other than the one expected.
    bool placedAt(const QRect &bounds) const
    {
        // Compares the whole frame, title bar included, with a tolerance of 8 pixels on size and
        // on the Manhattan distance of the top-left corners. For example, bounds at (5, 6) of 300
        // x 200 still match a frame at (9, 10) of 304 x 204: each size is off by 4 and the corner
        // is off by 4 + 4 = 8.
        const QRect actual = window()->frameGeometry();
        const QSize extra = actual.size() - bounds.size();
        return qAbs(extra.width()) <= 8 && qAbs(extra.height()) <= 8
               && (actual.topLeft() - bounds.topLeft()).manhattanLength() <= 8;
    }
    // The inspector's own place (left 640, top 50, 260 x 400), moved left as
    // far as the screen needs to hold it whole.
    static QRect defaultPlace()
    {
        // Only the right edge is checked. On a screen whose free area ends at x 799, the place
        // would end at 640 + 260 - 1 = 899, so it is moved to end at 799, which puts its left edge
        // at 540.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QRect place(640, 50, 260, 400);
        if (place.right() > area.right())
            place.moveRight(area.right());
        return place;
    }
    QTableWidget *grid() const { return window()->StringGrid1(); }
    QLineEdit *edit() const { return window()->Edit1(); }

    // Looks the name up in column 0, the property names, and gives -1 when no row has it; every
    // row is expected to hold an item in that column.
    int rowOf(const QString &name) const
    {
        for (int row = 0; row < grid()->rowCount(); ++row) {
            if (grid()->item(row, 0)->text() == name)
                return row;
        }
        return -1;
    }
    QString shown(const QString &name) const
    {
        const int row = rowOf(name);
        return row < 0 ? QStringLiteral("<none>") : grid()->item(row, 2)->text();
    }
    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < grid()->rowCount(); ++row)
            texts << grid()->item(row, column)->text();
        return texts;
    }
    // Clicks the row of the property, which puts the editor on it.
    void pick(const QString &name)
    {
        const int row = rowOf(name);
        QVERIFY(row >= 0);
        // The click goes to the centre of the caption cell in column 1, so the editor is placed by
        // the grid's own click handling rather than by a direct call.
        const QRect cell = grid()->visualRect(grid()->model()->index(row, 1));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
        // Confirms that the click really moved the editor onto this row before a test types
        // anything.
        QCOMPARE(window()->LastPlacedName(), name);
    }
    void type(const QString &text)
    {
        // Selecting all first makes the typed text replace the editor's current contents instead
        // of being appended to them.
        edit()->selectAll();
        QTest::keyClicks(edit(), text);
    }
    void enter() { QTest::keyClick(edit(), Qt::Key_Return); }
};

} // namespace

class TestInspector : public QObject {
    Q_OBJECT

private slots:
    void windowShowsTheMergedRowsInShownOrder()
    {
        InspectorFixture f;
        QVERIFY(f.window());
        QVERIFY(f.placedAt(InspectorFixture::defaultPlace()));
        QCOMPARE(f.window()->windowTitle(), QStringLiteral("Propriedades"));
        // Before anything is selected the grid has no rows and no editor is placed.
        QCOMPARE(f.grid()->rowCount(), 0);
        QVERIFY(!f.window()->EditorPlaced());

        f.select({f.b1});
        // The rows follow the inspector's shown order, not the alphabet; column 1 holds the
        // caption paired with each name in column 0.
        QCOMPARE(f.column(0), QStringList({"Caption", "Color", "Left", "Top", "Height", "Width", "FontColor",
                                           "FontSize", "FontType", "ButtonLayout", "ButtonStyle", "ImageNormal",
                                           "Funcoes"}));
        QCOMPARE(f.column(1), QStringList({"Texto", "Cor", "X", "Y", "Comprimento", "Largura", "Cor da Fonte",
                                           "Tamanho da Fonte", "Estilo da Fonte", "Posição do Icone",
                                           "Layout Botão", "Imagem", "Lista de Ações"}));
        QCOMPARE(f.shown("Left"), QStringLiteral("10"));
        // Colours are shown as plain decimal numbers.
        QCOMPARE(f.shown("Color"), QStringLiteral("12895428"));
    }

    void mainWindowSettings()
    {
        TDsnInspector inspector;
        SetUpMainInspector(inspector);
        QStringList names;
        QStringList captions;
        inspector.GetPropLists(names, captions);
        // The main-window setup registers 6 leading entries followed by 33 more, the six
        // bounds-and-colour names being the first ones and DataField the seventh.
        QCOMPARE(names.size(), 6 + 33);
        QCOMPARE(names.mid(0, 7), QStringList({"Caption", "Color", "Left", "Top", "Height", "Width", "DataField"}));
        QCOMPARE(captions.mid(0, 6), QStringList({"Texto", "Cor", "X", "Y", "Comprimento", "Largura"}));
        QCOMPARE(PropCaption("GreenColorTo", names, captions), QStringLiteral("Cor Nível Bom "));
        // These are the rows whose values are scaled by the zoom; Caption alone counts as a text
        // row.
        QCOMPARE(inspector.ShownZoomProps(),
                 QStringList({"Raio", "BarWidth", "BorderWidth", "FontSize", "Left", "Top", "Height", "Width"}));
        QCOMPARE(inspector.ShownTextProps(), QStringList({"Caption"}));

    }

    void everyControlClassTogetherShowsTheBounds()
    {
        InspectorFixture f;
        QList<QWidget *> controls;
        // Each control class alone must get a Left row, and the class name in the failure message
        // tells which class lacks one.
        for (const QByteArray &className : ScreenControlClasses()) {
            TScreenControl *control = CreateScreenControl(className, f.stage);
            control->setGeometry(20, 200, 60, 40);
            control->show();
            controls << control;
            f.select({control});
            QVERIFY2(f.rowOf("Left") >= 0, className.constData());
        }
        // With every class selected together, the four bounds rows must stay adjacent in the
        // merged list, and since all controls share top 200 that value is shown instead of a mixed
        // marker.
        f.select(controls);
        const QStringList names = f.column(0);
        QCOMPARE(names.mid(names.indexOf("Left"), 4), QStringList({"Left", "Top", "Height", "Width"}));
        QCOMPARE(f.shown("Top"), QStringLiteral("200"));
        f.pick("Top");
        f.type("210");
        f.enter();
        // A single typed value in the merged Top row moves every selected control.
        for (QWidget *control : std::as_const(controls))
            QCOMPARE(control->y(), 210);
    }

    void nothingSelectedLeavesOnlyTheHeader()
    {
        InspectorFixture f;
        f.select({f.b1});
        f.pick("Caption");
        // Clearing the selection while the editor sits on a row must remove the rows and unplace
        // the editor.
        f.select({});
        QCOMPARE(f.grid()->rowCount(), 0);
        QVERIFY(!f.window()->EditorPlaced());
    }

    void differingValuesOfSeveralButtons()
    {
        InspectorFixture f;
        f.b1->SetCaption("A");
        f.b2->SetCaption("B");
        f.select({f.b1, f.b2});
        // Captions that differ between the two buttons show ".", while Top, equal at 10 on both,
        // shows its value; Left and ImageNormal show nothing.
        QCOMPARE(f.shown("Caption"), QStringLiteral("."));
        QCOMPARE(f.shown("Top"), QStringLiteral("10"));
        QCOMPARE(f.shown("Left"), QString());
        QCOMPARE(f.shown("ImageNormal"), QString());
    }

    void pixelRowsFollowTheZoom_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("written");
        // The shown value is the pixel value divided by the zoom, and a typed value is multiplied
        // by it. For example, at 0.5 a left of 100 shows 200, and typing 150 writes 75.
        QTest::newRow("half") << 0.5 << 100 << "200" << "150" << 75;
        QTest::newRow("one") << 1.0 << 100 << "100" << "42" << 42;
        // Typing 5 at zoom 0.5 gives 2.5, which must round to the even 2, while the left of 5 is
        // shown as 10.
        QTest::newRow("halves to even") << 0.5 << 5 << "10" << "5" << 2;
    }
    void pixelRowsFollowTheZoom()
    {
        QFETCH(double, zoom);
        QFETCH(int, left);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(int, written);
        InspectorFixture f;
        // The main window gives the inspector and the screen's stage one zoom.
        f.inspector.SetZoom(zoom);
        f.stage->SetZoom(zoom);
        f.b1->move(left, 10);
        f.select({f.b1});
        QCOMPARE(f.shown("Left"), shown);
        f.pick("Left");
        f.type(typed);
        f.enter();
        QCOMPARE(f.b1->x(), written);
    }

    void leavingARowUntouchedWritesNothing()
    {
        InspectorFixture f;
        // At zoom 3 the shown 33 would write back 99.
        f.inspector.SetZoom(3.0);
        f.b1->move(100, 10);
        f.b1->SetCaption("A");
        f.b2->SetCaption("B");
        f.select({f.b1});
        f.pick("Left");
        // Applying and pressing Return without typing anything must not turn the rounded shown
        // value back into a new position.
        f.window()->ApplyEditor();
        f.enter();
        QCOMPARE(f.b1->x(), 100);

        // The "." shown for differing captions must not be written to both buttons when the editor
        // leaves the row or when a click lands on the stage.
        f.select({f.b1, f.b2});
        f.pick("Caption");
        f.pick("ImageNormal");
        QTest::mouseClick(f.stage, Qt::LeftButton, {}, QPoint(300, 250));
        QCOMPARE(f.b1->Caption(), QStringLiteral("A"));
        QCOMPARE(f.b2->Caption(), QStringLiteral("B"));
    }

    void typedTextGoesToEverySelectedControl()
    {
        InspectorFixture f;
        f.select({f.b1, f.b2, f.b3});
        f.pick("Caption");
        f.type("Sala");
        f.enter();
        for (TPNGButton *b : {f.b1, f.b2, f.b3})
            QCOMPARE(b->Caption(), QStringLiteral("Sala"));
        QCOMPARE(f.shown("Caption"), QStringLiteral("Sala"));
        // After Return the editor stays on the same row and the shown value is refreshed from the
        // controls.
        QCOMPARE(f.window()->LastPlacedName(), QStringLiteral("Caption"));
    }

    void enumerationRowOffersItsNames()
    {
        InspectorFixture f;
        f.select({f.b1, f.b2});
        f.pick("ButtonLayout");
        QComboBox *combo = f.window()->ComboBox2();
        QVERIFY(combo->isVisible());
        QStringList offered;
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        // The combo offers the enumeration's names in its value order, so activating index 3 means
        // Direita for every selected button.
        QCOMPARE(offered, QStringList({"Acima", "Abaixo", "Esquerda", "Direita", "Fundo"}));
        emit combo->activated(3);
        QCOMPARE(f.b1->ButtonLayout(), TPNGButtonLayout::Direita);
        QCOMPARE(f.b2->ButtonLayout(), TPNGButtonLayout::Direita);
        QCOMPARE(f.shown("ButtonLayout"), QStringLiteral("Direita"));
    }

    void colourThroughTheButtonGoesToEverySelected()
    {
        InspectorFixture f;
        QString asked;
        int targets = 0;
        // The handler gets the property name and the current selection, and hands back the chosen
        // value through its reference argument. The inspector then writes that value to every
        // selected control.
        f.inspector.OnBtnClick = [&](QObject *, const TSelectedComponents &selected, const QString &name,
                                     QString &value) {
            asked = name;
            targets = selected.GetCount();
            value = QStringLiteral("255");
        };
        f.select({f.b1, f.b2});
        f.pick("Color");
        // A button property shows the button panel and disables typing into the edit.
        QVERIFY(f.window()->Panel2()->isVisible());
        QVERIFY(!f.edit()->isEnabled());
        QTest::mouseClick(f.window()->SpeedButton1(), Qt::LeftButton);
        QCOMPARE(asked, QStringLiteral("Color"));
        QCOMPARE(targets, 2);
        QCOMPARE(f.b1->Color(), 255);
        QCOMPARE(f.b2->Color(), 255);
        QCOMPARE(f.shown("Color"), QStringLiteral("255"));
    }

    void commandWordsPassThrough()
    {
        InspectorFixture f;
        QStringList seen;
        f.inspector.OnBtnClick = [&](QObject *sender, const TSelectedComponents &selected, const QString &name,
                                     QString &value) {
            QCOMPARE(sender, &f.inspector);
            seen << name << value << QString::number(selected.GetCount());
        };
        f.select({f.b1, f.b2});
        QString word = QStringLiteral("Esquerda");
        // InvokeBtnClick passes a name and a word unchanged to the same handler, with the
        // inspector as sender and the current selection.
        f.inspector.InvokeBtnClick(QStringLiteral("Organizar"), word);
        QCOMPARE(seen, QStringList({"Organizar", "Esquerda", "2"}));
    }

    void refusedTextIsReportedAndKeepsTheValues()
    {
        InspectorFixture f;
        f.select({f.b1, f.b2});
        // Text that does not parse for Top gives exactly one message, naming the text and the
        // property, and no control moves.
        f.inspector.SetValue(QStringLiteral("Top"), QStringLiteral("12x"));
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.shown.first().text, QStringLiteral("12x is illegal (Top)"));
        QCOMPARE(f.b1->y(), 10);
        QCOMPARE(f.shown("Top"), QStringLiteral("10"));

        f.pick("FontSize");
        f.type("abc");
        f.enter();
        // Text typed through the editor is refused in the same way and gives the second message.
        QCOMPARE(f.messages.shown.size(), 2);
        QCOMPARE(f.b1->FontSize(), 8);
    }

    void controlFreedWhileEditingLeavesNoReference()
    {
        InspectorFixture f;
        f.b1->SetCaption("A");
        f.select({f.b1, f.b2});
        f.pick("Caption");
        f.type("Novo");
        // Deleting a selected control must drop it from the receiver at once, so nothing keeps a
        // pointer to freed memory.
        delete f.b2;
        f.b2 = nullptr;
        QCOMPARE(f.inspector.PropsReceiver()->Objects(), QList<QWidget *>({f.b1}));
        // The grid is rebuilt from what is left, so it shows b1's own caption and not the typed
        // text.
        QCOMPARE(f.shown("Caption"), QStringLiteral("A"));
        f.enter();
        f.window()->ApplyEditor();
        // Text typed for the two-control selection is dropped rather than written to the one
        // control that remains.
        QCOMPARE(f.b1->Caption(), QStringLiteral("A"));
        // The editor serves the remaining control.
        f.type("Novo");
        f.enter();
        QCOMPARE(f.b1->Caption(), QStringLiteral("Novo"));
    }

    void typedTextNeverReachesAnotherSelection()
    {
        InspectorFixture f;
        f.select({f.b1});
        f.pick("Caption");
        f.type("So b1");
        // The selection changes before the edit is left and before the
        // inspector is told.
        TTargetList *list = f.reg->EnsureTargetList();
        list->Clear();
        list->Add(f.b2);
        f.enter();
        QCOMPARE(f.b2->Caption(), QString());
        QCOMPARE(f.b1->Caption(), QString());
    }

    void typedTextNeverGoesUnderAnotherRow()
    {
        InspectorFixture f;
        f.select({f.b1});
        f.pick("FontType");
        f.pick("Caption");
        // The window is made active and the edit focused so that the hiding in PlaceEditor can
        // cause a real focus loss.
        f.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window()));
        f.edit()->setFocus();
        QVERIFY(f.edit()->hasFocus());
        f.type("Direita");
        // Moving to an enumeration row hides the focused edit box.
        f.window()->PlaceEditor(f.rowOf("ButtonLayout"), true);
        // Text typed for Caption must not be applied to ButtonLayout, nor raise a refusal message,
        // when the editor moves under it.
        QCOMPARE(f.b1->ButtonLayout(), TPNGButtonLayout::Acima);
        QVERIFY(f.messages.shown.isEmpty());
    }

    void choiceNeverReachesAnotherSelection()
    {
        InspectorFixture f;
        f.select({f.b1});
        f.pick("ButtonLayout");
        TTargetList *list = f.reg->EnsureTargetList();
        list->Clear();
        list->Add(f.b2);
        // Index 4 is Fundo; with the selection changed behind the inspector, neither the old nor
        // the new button may take it.
        emit f.window()->ComboBox2()->activated(4);
        QCOMPARE(f.b1->ButtonLayout(), TPNGButtonLayout::Acima);
        QCOMPARE(f.b2->ButtonLayout(), TPNGButtonLayout::Acima);
    }

    void zoomChangeShowsPixelRowsAnew()
    {
        InspectorFixture f;
        f.b1->SetFontSize(10);
        f.select({f.b1});
        // The main window gives the inspector and the screen's stage one zoom.
        f.stage->SetZoom(0.5);
        f.inspector.SetZoom(0.5);
        // A zoom change alone makes the rows show again: a font size of 10 at zoom 0.5 shows 20
        // with no new selection.
        QCOMPARE(f.shown("FontSize"), QStringLiteral("20"));
    }

    void lostSelectionListLeavesNoRows()
    {
        InspectorFixture f;
        f.select({f.b1});
        QVERIFY(f.grid()->rowCount() > 0);
        // Destroying the register takes the selection list away; the inspector must drop its
        // receiver and clear the rows.
        f.reg.reset();
        QVERIFY(!f.inspector.PropsReceiver());
        QCOMPARE(f.grid()->rowCount(), 0);
    }

    void controlFreedByTheButtonHandler()
    {
        InspectorFixture f;
        // The handler frees one of the two controls before returning a value.
        f.inspector.OnBtnClick = [&](QObject *, const TSelectedComponents &, const QString &, QString &value) {
            delete f.b2;
            f.b2 = nullptr;
            value = QStringLiteral("255");
        };
        f.select({f.b1, f.b2});
        f.pick("Color");
        QTest::mouseClick(f.window()->SpeedButton1(), Qt::LeftButton);
        // The colour was chosen for two controls; it is not written to what is left.
        QCOMPARE(f.b1->Color(), 12895428);
        QCOMPARE(f.shown("Color"), QStringLiteral("12895428"));
    }

    void registerSwitchedOffByTheButtonHandler()
    {
        InspectorFixture f;
        f.inspector.OnBtnClick = [&](QObject *, const TSelectedComponents &, const QString &, QString &value) {
            // Switching the register off from inside the handler drops the window while its own
            // click is still running.
            f.reg->SetActive(false);
            value = QStringLiteral("255");
        };
        f.select({f.b1});
        f.pick("Color");
        const QPointer<TInspectorFm> window = f.window();
        QTest::mouseClick(window->SpeedButton1(), Qt::LeftButton);
        QVERIFY(!f.inspector.Window());
        // The window is only marked for deferred deletion, so posted deletions must run before the
        // guarded pointer becomes null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        QCOMPARE(f.b1->Color(), 12895428);
    }

    void windowIsMadeAnewAtEverySwitch()
    {
        InspectorFixture f;
        f.select({f.b1});
        f.pick("Caption");
        // Bounds set on the old window are not kept; the new window goes back to the default place
        // with no editor row.
        f.inspector.SetWindowBounds(5, 6, 300, 200);
        QVERIFY(f.placedAt(QRect(5, 6, 300, 200)));
        const QPointer<TInspectorFm> first = f.window();
        f.reg->SetActive(false);
        QVERIFY(!f.inspector.Window());
        QVERIFY(!f.inspector.PropsReceiver());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        f.reg->SetActive(true);
        QVERIFY(f.window());
        QVERIFY(f.placedAt(InspectorFixture::defaultPlace()));
        QCOMPARE(f.window()->LastPlacedName(), QString());
    }

    void selectControlMakesItTheOnlySelected()
    {
        InspectorFixture f;
        f.select({f.b1, f.b3});
        // SelectControl replaces the whole selection with the one control.
        f.inspector.SelectControl(f.b2);
        QCOMPARE(f.selection(), QStringList({"b2"}));
        // When the stage is among the controls passed, the stage alone ends up selected.
        f.inspector.SelectControls({f.b1, f.stage});
        QCOMPARE(f.selection(), QStringList({"stage"}));
    }

    // The web page's own colour gives it the "Cor" row, alone and beside a
    // button.
    void webPageShowsItsColour_data()
    {
        QTest::addColumn<bool>("withButton");
        QTest::newRow("web page alone") << false;
        QTest::newRow("web page and button") << true;
    }
    void webPageShowsItsColour()
    {
        QFETCH(bool, withButton);
        InspectorFixture f;
        // The web page is made through the same factory as the other classes, by class name.
        TScreenControl *page = CreateScreenControl("TKivWebBrowserPanel", f.stage);
        page->setGeometry(200, 100, 80, 60);
        page->show();
        QList<QWidget *> selection{page};
        if (withButton)
            selection << f.b1;
        f.select(selection);
        const int row = f.rowOf(QStringLiteral("Color"));
        QVERIFY(row >= 0);
        QCOMPARE(f.grid()->item(row, 1)->text(), QStringLiteral("Cor"));
    }

    // Where the editor of each kind of row sits over the value cell.
    void editorsSitOverTheValueCell_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("editor"); // "edit", "combo" or "panel"
        QTest::newRow("typed value") << u"Left"_s << u"edit"_s;
        QTest::newRow("enumeration") << u"ButtonLayout"_s << u"combo"_s;
        QTest::newRow("button property") << u"ImageNormal"_s << u"panel"_s;
    }
    void editorsSitOverTheValueCell()
    {
        QFETCH(QString, property);
        QFETCH(QString, editor);
        InspectorFixture f;
        f.select({f.b1});
        // The value column keeps its width of 125 before and after an editor is placed.
        QCOMPARE(f.grid()->columnWidth(2), 125);
        f.pick(property);
        QCOMPARE(f.grid()->columnWidth(2), 125);
        const int row = f.rowOf(property);
        const QRect cell = f.grid()->visualRect(f.grid()->model()->index(row, 2));
        // Edit and combo boxes cover the value cell grown by 3 pixels to the right and downwards.
        const QRect larger(cell.topLeft(), cell.size() + QSize(3, 3));
        if (editor == u"edit"_s) {
            QCOMPARE(f.edit()->geometry(), larger);
        } else if (editor == u"combo"_s) {
            QVERIFY(f.window()->ComboBox2()->isVisible());
            QCOMPARE(f.window()->ComboBox2()->geometry(), larger);
        } else {
            QVERIFY(f.window()->Panel2()->isVisible());
            // The button panel is 25 pixels wide, flush with the cell's right edge and 2 pixels
            // down. For a cell spanning x 100 to 224, it spans 200 to 224, over the edit that
            // still covers the cell.
            QCOMPARE(f.window()->Panel2()->geometry(),
                     QRect(cell.right() - 25 + 1, cell.top() + 2, 25, cell.height()));
            QCOMPARE(f.edit()->geometry(), larger);
        }
    }
};

// Runs the test class with a GUI application, since the tests show windows and send mouse and key
// events.
ZENT_TEST_MAIN_GUI(TestInspector)
#include "tst_inspector.moc"
