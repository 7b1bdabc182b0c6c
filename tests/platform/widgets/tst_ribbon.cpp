/*
 * Tests the ribbon widgets: RibbonBar with its tabs, groups and the tool buttons made for
 * RibbonAction items, list and sub items, the application menu, quick access, key tips and colour
 * schemes. It also tests RibbonPictures, which returns cached pixmaps by index and side, and
 * DeferredIcon and DeferredSizedIcon, which call their factory only when a pixmap is first needed.
 * Several tests show required ordering. A tab's buttons are built when that tab is first shown. A
 * scheme's style sheet is applied only once the ribbon is polished. Items added to a tab that is
 * not shown are fitted in when it shows again.
 */
#include "ZentTest.h"

#include "platform/widgets/DeferredIcon.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonApplicationMenu.h"
#include "platform/widgets/RibbonBar.h"
#include "platform/widgets/RibbonPictures.h"

#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>

namespace {

// A ribbon of one tab holding one group, for the tests of a group's items.
struct OneGroupRibbon : RibbonBar {
    // The group is set in the member initialiser, which runs after the RibbonBar base is built, so
    // addTab can already be called on it.
    explicit OneGroupRibbon(const QString &tab = QStringLiteral("T"), const QString &groupName = QStringLiteral("G"))
        : group(addTab(tab)->addGroup(groupName))
    {
    }
    RibbonGroup *group;
};

} // namespace

class TestRibbon : public QObject {
    Q_OBJECT
private slots:
    void pictureIndexesGiveDistinctPictures();
    void toggleShowsPictureOfItsState();
    void buttonShowsCaptionWithoutMnemonic();
    void hiddenItemHasNoVisibleButton();
    void tabBuildsItsButtonsWhenFirstShown();
    void tabFitsAgainWhenShownAgain();
    void skinIsSetOnceTheRibbonIsPolished();
    void listItemReportsClickedEntry();
    void subItemHoldsItsEntries();
    void keyTipSelectsTab();
    void applicationMenuHoldsItemsButtonAndEmptyPane();
    void quickAccessSharesTheActions();
    void findItemIgnoresMnemonics();
    void deferredIconDrawsWhenFirstAsked();
    void sizedIconDrawsOnlyTheSizesAsked();
    void picturesAreDrawnOncePerRun();
};

void TestRibbon::sizedIconDrawsOnlyTheSizesAsked()
{
    QList<int> made;
    // The sizes are passed out of order. The factory records every side it is asked to draw, so
    // the test can check both when drawing happens and how often.
    const QIcon icon = DeferredSizedIcon({32, 16, 22}, [&made](int side) {
        made.append(side);
        return RibbonPictures::pixmap(3, side);
    });
    QIcon whole;
    for (int side : {16, 22, 32})
        whole.addPixmap(RibbonPictures::pixmap(3, side));
    QVERIFY(!icon.isNull());
    // Building the icon and checking isNull draw nothing.
    QCOMPARE(made, QList<int>());
    // The same pictures as an icon holding every size, each size drawn once.
    const QList<QSize> asked{{16, 16}, {16, 16}, {20, 20}, {32, 32}, {48, 48}, {12, 12}};
    // The asked sizes include repeats and sides not in the list (20, 48, 12). These must resolve
    // to the same actual size and pixels as a QIcon holding all three pixmaps, in both normal and
    // disabled mode.
    for (const QSize &size : asked) {
        QCOMPARE(icon.actualSize(size), whole.actualSize(size));
        QCOMPARE(icon.pixmap(size).toImage(), whole.pixmap(size).toImage());
        QCOMPARE(icon.pixmap(size, QIcon::Disabled).toImage(), whole.pixmap(size, QIcon::Disabled).toImage());
    }
    // After all the requests, each listed side has been drawn exactly once.
    QCOMPARE(made, (QList<int>{16, 22, 32}));
}

void TestRibbon::picturesAreDrawnOncePerRun()
{
    // Editors made one after the other share the very same pictures.
    for (int index : {3, 12, 26}) {
        // Equal cacheKey values mean the same pixmap data is returned for the same index and side.
        // A different side gives a different pixmap.
        const QPixmap first = RibbonPictures::pixmap(index, 32);
        QCOMPARE(RibbonPictures::pixmap(index, 32).cacheKey(), first.cacheKey());
        QVERIFY(RibbonPictures::pixmap(index, 16).cacheKey() != first.cacheKey());
    }
}

void TestRibbon::deferredIconDrawsWhenFirstAsked()
{
    int made = 0;
    const QIcon icon = DeferredIcon([&made] {
        ++made;
        return QIcon(RibbonPictures::pixmap(3, 32));
    });
    QToolButton button;
    button.setIcon(icon);
    QVERIFY(!button.icon().isNull());
    // Setting the icon on a button and checking isNull does not call the factory.
    QCOMPARE(made, 0);
    // Drawn once, then the same picture every time, as the made icon's.
    QCOMPARE(button.icon().pixmap(32).toImage(), RibbonPictures::pixmap(3, 32).toImage());
    QCOMPARE(button.icon().pixmap(32, QIcon::Disabled).toImage(),
             QIcon(RibbonPictures::pixmap(3, 32)).pixmap(32, QIcon::Disabled).toImage());
    // Two pixmap requests, one of them in disabled mode, cause only one call to the factory.
    QCOMPARE(made, 1);
}

void TestRibbon::pictureIndexesGiveDistinctPictures()
{
    const QImage a = RibbonPictures::pixmap(26, 32).toImage();
    const QImage b = RibbonPictures::pixmap(32, 32).toImage();
    QCOMPARE(a.size(), QSize(32, 32));
    QVERIFY(a != b);
    // Asking for the same index and side again gives the same image.
    QCOMPARE(RibbonPictures::pixmap(26, 32).toImage(), a);
}

void TestRibbon::toggleShowsPictureOfItsState()
{
    OneGroupRibbon ribbon;
    RibbonAction toggle(QStringLiteral("Debug Inativo"));
    toggle.setCheckable(true);
    toggle.setLargeImageIndex(26);
    ribbon.group->addItem(&toggle);
    QToolButton *button = ribbon.group->buttonFor(&toggle);
    const QImage before = button->icon().pixmap(32).toImage();
    // Changing the large image index after the button exists updates that button's icon to the new
    // picture.
    toggle.setLargeImageIndex(32);
    QCOMPARE(toggle.largeImageIndex(), 32);
    QVERIFY(button->isCheckable());
    QCOMPARE(button->icon().pixmap(32).toImage(), RibbonPictures::pixmap(32, 32).toImage());
    QVERIFY(button->icon().pixmap(32).toImage() != before);
}

void TestRibbon::buttonShowsCaptionWithoutMnemonic()
{
    OneGroupRibbon ribbon(QStringLiteral("Home"), QStringLiteral("Arquivo"));
    RibbonAction open(QStringLiteral("&Abrir"));
    RibbonAction saveAs(QStringLiteral("Salvar Como..."));
    RibbonAction properties(QStringLiteral("Propriedades do Projeto"));
    ribbon.group->addItem(&open);
    ribbon.group->addItem(&saveAs);
    ribbon.group->addItem(&properties);
    // The mnemonic ampersand is dropped from button text. These multi-word captions break onto two
    // lines after their first word.
    QCOMPARE(ribbon.group->buttonFor(&open)->text(), QStringLiteral("Abrir"));
    QCOMPARE(ribbon.group->buttonFor(&saveAs)->text(), QStringLiteral("Salvar\nComo..."));
    QCOMPARE(ribbon.group->buttonFor(&properties)->text(), QStringLiteral("Propriedades\ndo Projeto"));
    // Added once more after the buttons exist, it gets a button at once.
    ribbon.group->addItem(&open, RibbonItemSize::Small);
    QCOMPARE(ribbon.group->buttonFor(&open)->text(), QStringLiteral("Abrir"));
    // Adding the item as Small gives a button with its text beside the icon.
    QCOMPARE(ribbon.group->buttonFor(&open)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // Changing the action's text updates the existing button, again without the mnemonic.
    open.setText(QStringLiteral("&Abrir Projeto"));
    QCOMPARE(ribbon.group->buttonFor(&open)->text(), QStringLiteral("Abrir Projeto"));
    // A doubled ampersand is shown as one literal ampersand.
    QCOMPARE(RibbonAction::displayCaption(QStringLiteral("A && B")), QStringLiteral("A & B"));
}

void TestRibbon::hiddenItemHasNoVisibleButton()
{
    OneGroupRibbon ribbon;
    RibbonAction shown(QStringLiteral("Visível"));
    RibbonAction hidden(QStringLiteral("Oculto"));
    // Hidden before it is added, the item still gets a button, but the button stays hidden until
    // the action is made visible.
    hidden.setVisible(false);
    ribbon.group->addItem(&shown);
    ribbon.group->addItem(&hidden);
    ribbon.show();
    QVERIFY(ribbon.group->buttonFor(&shown)->isVisible());
    QVERIFY(!ribbon.group->buttonFor(&hidden)->isVisible());
    hidden.setVisible(true);
    QVERIFY(ribbon.group->buttonFor(&hidden)->isVisible());
}

void TestRibbon::tabBuildsItsButtonsWhenFirstShown()
{
    RibbonBar ribbon;
    RibbonGroup *first = ribbon.addTab(QStringLiteral("Um"))->addGroup(QStringLiteral("G1"));
    RibbonTab *second = ribbon.addTab(QStringLiteral("Dois"));
    RibbonGroup *later = second->addGroup(QStringLiteral("G2"));
    RibbonAction a(QStringLiteral("A"));
    RibbonAction b(QStringLiteral("B"));
    first->addItem(&a);
    later->addItem(&b);
    ribbon.show();
    // Waiting for exposure makes sure the first tab has actually been shown before its buttons are
    // counted.
    QVERIFY(QTest::qWaitForWindowExposed(&ribbon));
    // Only the tab on show has buttons; they show with it, not an event later.
    QCOMPARE(first->findChildren<QToolButton *>().size(), 1);
    QVERIFY(first->findChildren<QToolButton *>().first()->isVisible());
    // The second tab's group has no buttons until that tab becomes current.
    QCOMPARE(later->findChildren<QToolButton *>().size(), 0);
    ribbon.setCurrentTab(second);
    QCOMPARE(later->findChildren<QToolButton *>().size(), 1);
    QVERIFY(later->findChildren<QToolButton *>().first()->isVisible());
}

void TestRibbon::tabFitsAgainWhenShownAgain()
{
    RibbonBar ribbon;
    RibbonTab *first = ribbon.addTab(QStringLiteral("Um"));
    RibbonTab *second = ribbon.addTab(QStringLiteral("Dois"));
    second->addGroup(QStringLiteral("G"));
    RibbonGroup *wide = first->addGroup(QStringLiteral("Largo"));
    RibbonGroup *last = first->addGroup(QStringLiteral("Último"));
    RibbonAction a(QStringLiteral("Primeira Ação Longa"));
    RibbonAction b(QStringLiteral("Segunda Ação Longa"));
    RibbonAction c(QStringLiteral("Terceira Ação"));
    RibbonAction d(QStringLiteral("Quarta Ação"));
    wide->addItem(&a);
    last->addItem(&c);
    last->addItem(&d);
    // The ribbon is first shown wide. It is then narrowed so that the first tab ends up exactly 10
    // px wider than its row of groups needs.
    ribbon.resize(1600, ribbon.sizeHint().height());
    ribbon.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ribbon));
    // Just wide enough for the whole row.
    const int row = first->layout()->sizeHint().width();
    // ribbon.width() - first->width() is the space around the tab, so adding it to row+10 makes
    // the tab itself row+10 wide. QTRY waits for the layout to settle.
    ribbon.resize(row + 10 + ribbon.width() - first->width(), ribbon.height());
    QTRY_COMPARE(first->width(), row + 10);
    // When everything fits, the last group keeps its full reduction state.
    QCOMPARE(last->reduction(), RibbonReduction::Full);
    // An item added while its tab is not shown is fitted in when the tab
    // shows again, at the same width: the last group gives up some.
    ribbon.setCurrentTab(second);
    // Item b is added to the first tab while the second tab is current.
    wide->addItem(&b);
    ribbon.setCurrentTab(first);
    QCOMPARE(first->width(), row + 10);
    QVERIFY(last->reduction() != RibbonReduction::Full);
}

void TestRibbon::skinIsSetOnceTheRibbonIsPolished()
{
    RibbonBar ribbon;
    ribbon.addTab(QStringLiteral("T"))->addGroup(QStringLiteral("G"));
    // An unknown scheme name returns false and leaves the previously set scheme in place.
    QVERIFY(ribbon.setScheme(QStringLiteral("Silver")));
    QVERIFY(!ribbon.setScheme(QStringLiteral("Verde")));
    QCOMPARE(ribbon.scheme(), QStringLiteral("Silver"));
    // Nothing is styled until the ribbon is about to show, with its items.
    QVERIFY(ribbon.styleSheet().isEmpty());
    ribbon.ensurePolished();
    // Polishing applies the style sheet of the chosen scheme, which contains that scheme's colour.
    QVERIFY(ribbon.styleSheet().contains(QStringLiteral("#e9ecf1")));
    // Once shown, a new skin is set at once.
    QVERIFY(ribbon.setScheme(QStringLiteral("Black")));
    QVERIFY(ribbon.styleSheet().contains(QStringLiteral("#535353")));
}

void TestRibbon::listItemReportsClickedEntry()
{
    RibbonListItem list(QStringLiteral("Zoom: 100%"));
    list.setEntries({QStringLiteral("100%"), QStringLiteral("90%"), QStringLiteral("80%")});
    // Triggering the third popup action emits entryClicked with index 2, sets itemIndex to 2 and
    // moves the check mark from the first entry to the third.
    list.setItemIndex(0);
    QSignalSpy spy(&list, &RibbonListItem::entryClicked);
    list.popup()->actions().at(2)->trigger();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 2);
    QCOMPARE(list.itemIndex(), 2);
    QVERIFY(list.popup()->actions().at(2)->isChecked());
    QVERIFY(!list.popup()->actions().at(0)->isChecked());

    OneGroupRibbon ribbon;
    ribbon.group->addItem(&list);
    QToolButton *button = ribbon.group->buttonFor(&list);
    // A list item's button opens its popup at once and shows the item's caption.
    QCOMPARE(button->popupMode(), QToolButton::InstantPopup);
    QCOMPARE(button->text(), QStringLiteral("Zoom: 100%"));
}

void TestRibbon::subItemHoldsItsEntries()
{
    RibbonSubItem importItem(QStringLiteral("Importar"));
    RibbonAction modules(QStringLiteral("Configuração dos Módulos"));
    importItem.addItem(&modules);
    QCOMPARE(importItem.items(), QList<QAction *>{&modules});
    // For a sub item, menu() and popup() return the same object.
    QCOMPARE(importItem.menu(), importItem.popup());
}

void TestRibbon::keyTipSelectsTab()
{
    RibbonBar ribbon;
    ribbon.addTab(QStringLiteral("Home"), QStringLiteral("H"));
    RibbonTab *projeto = ribbon.addTab(QStringLiteral("Projeto"), QStringLiteral("A"));
    ribbon.addTab(QStringLiteral("Janelas"));
    QCOMPARE(projeto->keyTip(), QStringLiteral("A"));
    // The key tip matches regardless of case ("a" finds tip "A"). A tab added without a key tip is
    // not reachable by its initial letter, and a failed match leaves the current tab unchanged.
    QVERIFY(ribbon.activateKeyTip(QStringLiteral("a")));
    QCOMPARE(ribbon.currentTab(), projeto);
    QVERIFY(!ribbon.activateKeyTip(QStringLiteral("J")));
    QCOMPARE(ribbon.currentTab(), projeto);
}

void TestRibbon::applicationMenuHoldsItemsButtonAndEmptyPane()
{
    RibbonBar ribbon;
    RibbonApplicationMenu *menu = ribbon.applicationMenu();
    RibbonAction novo(QStringLiteral("&Novo"));
    RibbonAction sair(QStringLiteral("Sai&r"));
    menu->addItem(&novo);
    menu->setButton(&sair);
    menu->setExtraPaneCaption(QStringLiteral("Projetos Recentes"));
    // The action set with setButton is kept apart from the item list. The extra pane starts with
    // no entries.
    QCOMPARE(menu->items(), QList<QAction *>{&novo});
    QCOMPARE(menu->button(), &sair);
    QCOMPARE(menu->extraPaneCaption(), QStringLiteral("Projetos Recentes"));
    QCOMPARE(menu->extraPane()->count(), 0);

    ribbon.show();
    // Clicking the application button opens the menu, and triggering one of its items closes it
    // again.
    ribbon.applicationButton()->click();
    QVERIFY(menu->isVisible());
    QSignalSpy spy(&novo, &QAction::triggered);
    novo.trigger();
    QCOMPARE(spy.count(), 1);
    QVERIFY(!menu->isVisible());
}

void TestRibbon::quickAccessSharesTheActions()
{
    RibbonBar ribbon;
    RibbonAction save(QStringLiteral("&Salvar"));
    ribbon.addTab(QStringLiteral("Home"))->addGroup(QStringLiteral("Arquivo"))->addItem(&save);
    // The same action sits both in a group and in quick access, and quickAccessItems returns that
    // same pointer.
    ribbon.addQuickAccessItem(&save);
    QCOMPARE(ribbon.quickAccessItems(), QList<QAction *>{&save});
}

void TestRibbon::findItemIgnoresMnemonics()
{
    OneGroupRibbon ribbon(QStringLiteral("Home"), QStringLiteral("Arquivo"));
    RibbonAction novo(QStringLiteral("&Novo"));
    RibbonSubItem importItem(QStringLiteral("Importar"));
    RibbonAction modules(QStringLiteral("Configuração dos Módulos"));
    importItem.addItem(&modules);
    ribbon.group->addItem(&novo);
    ribbon.group->addItem(&importItem);
    RibbonAction sair(QStringLiteral("Sai&r"));
    ribbon.applicationMenu()->setButton(&sair);

    // findItem matches captions with the ampersand removed. It also searches sub items and the
    // application menu's button, and returns nullptr when nothing matches.
    QCOMPARE(ribbon.findItem(QStringLiteral("Novo")), &novo);
    QCOMPARE(ribbon.findItem(QStringLiteral("Configuração dos Módulos")), &modules);
    QCOMPARE(ribbon.findItem(QStringLiteral("Sair")), &sair);
    QCOMPARE(ribbon.findItem(QStringLiteral("Nada")), nullptr);
    // Tabs and groups can also be looked up by their names.
    QCOMPARE(ribbon.tab(QStringLiteral("Home"))->group(QStringLiteral("Arquivo")), ribbon.group);
}

ZENT_TEST_MAIN_GUI(TestRibbon)
#include "tst_ribbon.moc"
