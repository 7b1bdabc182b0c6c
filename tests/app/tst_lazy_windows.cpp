#include "ZentTest.h"

#include "app/ApplicationWindows.h"
#include "app/Form_BackupList.h"
#include "app/Form_Inicial.h"
#include "app/Form_Main.h"
#include "app/Form_Projeto.h"
#include "bindings/forms/Form_AddTemplate.h"
#include "bindings/forms/Form_FuncaoVariavel.h"
#include "bindings/forms/Form_Funcoes.h"
#include "bindings/forms/Form_Mon.h"
#include "bindings/forms/Form_Sons.h"
#include "bindings/forms/PickActionDialogs.h"
#include "core/scheme/ColorScheme.h"
#include "delivery/forms/Form_AndroidServer.h"
#include "delivery/forms/Form_AppleServer.h"
#include "delivery/forms/Form_Pda.h"
#include "designer/forms/Form_Component_Config.h"
#include "designer/forms/Form_Components.h"
#include "designer/widgets/DsnPanel.h"
#include "editors/forms/Form_InsertMenu.h"
#include "editors/forms/Form_InsertTela.h"
#include "editors/forms/Form_Menu.h"
#include "editors/forms/Form_NomearTemplate.h"
#include "editors/forms/Form_Propriedades.h"
#include "editors/forms/Form_Template.h"
#include "platform/widgets/LazyWindow.h"

#include <QImage>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace {

// The windows that fill themselves when first needed, as the program names them.
const QStringList LazyWindows{
    "TFormAddMenu", "TFormAddSistema", "TFormAddTemplate", "TFormAndroidServer",
    "TFormAppleServer", "TFormBackupList", "TFormComponentConfig", "TFormComponents",
    "TFormFuncaoVariavel", "TFormFuncoes", "TFormInicial", "TFormInsertMenu",
    "TFormInsertTela", "TFormMenu", "TFormMon", "TFormNomearTemplate",
    "TFormPda", "TFormProjeto", "TFormPropriedades", "TFormSons",
    "TFormTemplate", "TFormTemporizacao",
};

template <typename Window>
Window *windowOf()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<Window *>(window))
            return found;
    }
    return nullptr;
}

QImage shownLook(QWidget &window)
{
    window.show();
    QTest::qWait(0);
    const QImage look = window.grab().toImage();
    window.hide();
    return look;
}

// A window whose scheme came before its content, and one whose content came
// first: shown, they look the same.
template <typename Window>
void compareLooks(int scheme)
{
    Window late;
    late.SetColorScheme(scheme);
    QVERIFY(!late.ContentBuilt());
    QCOMPARE(late.ColorScheme(), scheme);
    Window early;
    early.EnsureContent();
    early.SetColorScheme(scheme);
    const QImage lateLook = shownLook(late);
    const QImage earlyLook = shownLook(early);
    QVERIFY(!lateLook.isNull());
    QCOMPARE(lateLook.size(), earlyLook.size());
    QVERIFY(lateLook == earlyLook);
}

using LookCheck = std::function<void(int scheme)>;

} // namespace

Q_DECLARE_METATYPE(LookCheck)

class TestLazyWindows : public QObject {
    Q_OBJECT
private slots:
    void startFillsNoWindowThatIsNotShown();
    void aWindowIsFilledWhenShownOrUsed();
    void theSchemeGivenBeforeTheContentIsShown_data();
    void theSchemeGivenBeforeTheContentIsShown();
};

void TestLazyWindows::startFillsNoWindowThatIsNotShown()
{
    ApplicationWindows windows(SchemeSilver);
    QCoreApplication::processEvents();
    QStringList waiting;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *lazy = dynamic_cast<LazyContent *>(window);
        if (lazy && !lazy->ContentBuilt())
            waiting << QString::fromLatin1(window->metaObject()->className());
    }
    waiting.sort();
    QCOMPARE(waiting, LazyWindows);

    // Their colour scheme is known at once, though nothing shows it yet.
    const MainWindowPeers &peers = windows.form1().Peers();
    QCOMPARE(peers.FormProjeto->ColorScheme(), SchemeSilver);
    QCOMPARE(peers.FormBackupList->ColorScheme(), SchemeSilver);
    QCOMPARE(peers.FormMenu->ColorScheme(), SchemeSilver);
    QCOMPARE(peers.FormSons->ColorScheme(), SchemeSilver);
    QCOMPARE(peers.FormAppleServer->ColorScheme(), SchemeSilver);
    QCOMPARE(windowOf<TFormTemplate>()->ColorScheme(), SchemeSilver);
    QCOMPARE(windowOf<TFormFuncoes>()->ColorScheme(), SchemeSilver);
    // The palette the main window links exists from the start.
    QVERIFY(peers.FormComponents->DsnPanel());
    QCOMPARE(peers.FormComponents->DsnPanel()->DsnButtons().size(), 8);
}

void TestLazyWindows::aWindowIsFilledWhenShownOrUsed()
{
    ApplicationWindows windows(SchemeBlack);
    const MainWindowPeers &peers = windows.form1().Peers();

    // Asked for a part, a window fills itself and shows the scheme it was given.
    TFormInsertMenu *insertMenu = peers.FormInsertMenu;
    QVERIFY(!insertMenu->ContentBuilt());
    QVERIFY(insertMenu->editNome());
    QVERIFY(insertMenu->ContentBuilt());
    QCOMPARE(insertMenu->ribbonScheme(), QString::fromLatin1(FindColorScheme(SchemeBlack)->ribbonScheme));

    // Shown, it is filled before its first layout.
    TFormPropriedades *properties = peers.FormPropriedades;
    QVERIFY(!properties->ContentBuilt());
    properties->show();
    QVERIFY(properties->ContentBuilt());
    QVERIFY(properties->EditNomeProjeto()->isVisible());
    QCOMPARE(properties->RibbonScheme(), QString::fromLatin1(FindColorScheme(SchemeBlack)->ribbonScheme));
    properties->hide();

    // Filling one leaves the others waiting.
    QVERIFY(!peers.FormProjeto->ContentBuilt());
    QVERIFY(!peers.FormSons->ContentBuilt());
}

void TestLazyWindows::theSchemeGivenBeforeTheContentIsShown_data()
{
    QTest::addColumn<LookCheck>("check");
    QTest::newRow("TFormProjeto") << LookCheck(compareLooks<TFormProjeto>);
    QTest::newRow("TFormBackupList") << LookCheck(compareLooks<TFormBackupList>);
    QTest::newRow("TFormFuncaoVariavel") << LookCheck(compareLooks<TFormFuncaoVariavel>);
    QTest::newRow("TFormMenu") << LookCheck(compareLooks<TFormMenu>);
    QTest::newRow("TFormSons") << LookCheck(compareLooks<TFormSons>);
    QTest::newRow("TFormPropriedades") << LookCheck(compareLooks<TFormPropriedades>);
    QTest::newRow("TFormTemplate") << LookCheck(compareLooks<TFormTemplate>);
    QTest::newRow("TFormAppleServer") << LookCheck(compareLooks<TFormAppleServer>);
    QTest::newRow("TFormAndroidServer") << LookCheck(compareLooks<TFormAndroidServer>);
    QTest::newRow("TFormAddTemplate") << LookCheck(compareLooks<TFormAddTemplate>);
    QTest::newRow("TFormNomearTemplate") << LookCheck(compareLooks<TFormNomearTemplate>);
    QTest::newRow("TFormMon") << LookCheck(compareLooks<TFormMon>);
    QTest::newRow("TFormFuncoes") << LookCheck(compareLooks<TFormFuncoes>);
    QTest::newRow("TFormInsertMenu") << LookCheck(compareLooks<TFormInsertMenu>);
    QTest::newRow("TFormInsertTela") << LookCheck(compareLooks<TFormInsertTela>);
    QTest::newRow("TFormPda") << LookCheck(compareLooks<TFormPda>);
    QTest::newRow("TFormInicial") << LookCheck(compareLooks<TFormInicial>);
    QTest::newRow("TFormTemporizacao") << LookCheck(compareLooks<TFormTemporizacao>);
    QTest::newRow("TFormAddMenu") << LookCheck(compareLooks<TFormAddMenu>);
    QTest::newRow("TFormAddSistema") << LookCheck(compareLooks<TFormAddSistema>);
}

void TestLazyWindows::theSchemeGivenBeforeTheContentIsShown()
{
    QFETCH(LookCheck, check);
    for (int scheme : {SchemeBlack, SchemeSilver, SchemeBlue})
        check(scheme);
}

ZENT_TEST_MAIN_GUI(TestLazyWindows)
#include "tst_lazy_windows.moc"
