#include "MainWindowFixture.h"
#include "RibbonChecks.h"
#include "SampleProjectBuilder.h"
#include "ZentTest.h"

#include "app/ApplicationWindows.h"
#include "app/Form_Main.h"
#include "bindings/ActionListEditing.h"
#include "bindings/AutomationVocabulary.h"
#include "bindings/CommandClassEditor.h"
#include "bindings/forms/ControlBindingEditor.h"
#include "bindings/forms/ComandosFrame.h"
#include "bindings/forms/MonitoramentoFrame.h"
#include "bindings/forms/Form_AddTemplate.h"
#include "bindings/forms/Form_FuncaoVariavel.h"
#include "bindings/forms/Form_Funcoes.h"
#include "bindings/forms/Form_Nomear.h"
#include "bindings/forms/Form_Mon.h"
#include "bindings/forms/PickActionDialogs.h"
#include "bindings/forms/ModuleCommandDialogs.h"
#include "bindings/forms/Form_Sons.h"
#include "platform/widgets/ElidedLabel.h"
#include "controls/widgets/FeedBackTrackBar.h"
#include "controls/widgets/PNGButton.h"
#include "platform/widgets/RibbonBar.h"
#include "delivery/CompileProject.h"
#include "designer/forms/Form_Components.h"
#include "designer/widgets/DsnPanel.h"
#include "designer/widgets/DsnStage.h"
#include "editors/forms/Form_Pocket.h"
#include "platform/sound/SoundPlayer.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QTreeWidget>
#include <QComboBox>
#include <QFile>
#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QLineEdit>
#include <QToolButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Records what it was asked to play instead of sounding.
class RecordingPlayer : public SoundPlayer {
public:
    QStringList played;
    bool playToEnd(const QString &file, QString *) override
    {
        played << file;
        return true;
    }
};

// Every shown label, check box and push button of a window whose text does
// not fit it, by its text.
QStringList cutTexts(QWidget *window)
{
    QStringList cut;
    const auto fits = [](QWidget *w, const QString &text, int room) {
        return !w->isVisibleTo(w->window()) || text.isEmpty() || w->fontMetrics().horizontalAdvance(text) <= room;
    };
    for (QLabel *label : window->findChildren<QLabel *>()) {
        // A path box shows its file name and holds the whole path in its tip.
        if (qobject_cast<ElidedLabel *>(label))
            continue;
        if (!label->wordWrap() && !fits(label, label->text(), label->contentsRect().width()))
            cut << label->text();
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (qobject_cast<QToolButton *>(button))
            continue; // the ribbon's, checked with the ribbon
        // Room beside a check box's mark, or inside a push button's bevel.
        const int mark = qobject_cast<QCheckBox *>(button) ? 20 : 8;
        if (!fits(button, button->text(), button->width() - mark))
            cut << button->text();
    }
    return cut;
}

void choose(QComboBox *combo, const QString &text)
{
    const int at = combo->findText(text);
    QVERIFY2(at >= 0, qPrintable(text));
    combo->setCurrentIndex(at);
    emit combo->activated(at);
}

} // namespace

// The action list and binding windows reached as a user reaches them: a
// double-click on a control in a screen editor of the real main window.
class TestBindingWindows : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT

    // The first screen's editor with a new object of the palette's kind.
    TFormPocket *openScreenWith(int paletteKind, TScreenControl **created)
    {
        TFormPocket *editor = openFirstScreen();
        editor->ActivateDesigner();
        *created = create(editor, paletteKind, QPoint(8, 8), QPoint(80, 48));
        return editor;
    }

    // The script of the dialog that names a new class: the name typed, "OK".
    static Script nameTheClass(const QString &typed)
    {
        return [typed](QDialog &d) {
            auto &name = static_cast<TNomearClasse &>(d);
            name.nameEdit()->setText(typed);
            name.okButton()->click();
        };
    }

private slots:
    void init()
    {
        startMainWindow();
        placeWindows();
        m_soundFile = m_dir->filePath(u"campainha.wav"_s);
        QFile(m_soundFile).open(QIODevice::WriteOnly);
        useProject(sampleProjectFile(u"Casa"_s), SampleProjectBuilder::newProject()
                                                    .scene(u"Boa Noite"_s, 1, 40)
                                                    .sound(u"Campainha"_s, 0, m_soundFile, 12)
                                                    .module(u"AA"_s, u"Dimmer Sala"_s, 203)
                                                    .module(u"BB"_s, u"Relé Portão"_s, 103)
                                                    .project());
    }
    void cleanup() { stopMainWindow(); }

    // Main road of the variable functions: a class with an item made from
    // the ribbon, stored, then picked in a button's action list.
    void variableFunctionsFromTheRibbon()
    {
        TScreenControl *control = nullptr;
        TFormPocket *editor = openScreenWith(0, &control);
        QVERIFY(editor->SaveChanges());
        form().MarkProjectSaved();
        m_scripts << [](QDialog &d) {
            auto &w = static_cast<TFormFuncaoVariavel &>(d);
            QCOMPARE(w.windowTitle(), u"Configurar Funções Variáveis"_s);
            // The monitoring page opens; its content takes no input.
            QVERIFY(w.Pages()->isTabEnabled(1));
            QVERIFY(!w.Monitoramento()->NovoGrupoButton()->isEnabled());
            w.Comandos()->NovaClasseButton()->click();
            TClassPanelComando *panel = w.Comandos()->Panels().value(0);
            QVERIFY(panel);
            QCOMPARE(panel->namePanel()->text(), u"Portões"_s);
            TItemPanelComando *row = panel->Rows().value(0);
            QVERIFY(row && !row->KindCombo()->isVisibleTo(row));
            QTest::keyClicks(row->nameEdit(), u"Abrir"_s);
            QCOMPARE(panel->Rows().size(), 2); // the trailing row grew one
            QVERIFY(row->KindCombo()->isVisibleTo(row));
            choose(row->KindCombo(), u"Individual"_s);
            choose(row->Editor(0), u"Relé Portão"_s);
            choose(row->Editor(1), u"Canal 2"_s);
            choose(row->Editor(2), u"Pulsa"_s);
            w.SalvarAction()->trigger();
            QVERIFY(w.Salvou());
            w.SairAction()->trigger(); // nothing left unsaved: no question
            QCOMPARE(d.result(), int(TFormFuncaoVariavel::Left));
        };
        m_scripts << nameTheClass(u"Portões"_s);
        form().Ribbon()->findItem(u"Predefinir Funções"_s)->trigger();
        QCOMPARE(m_shown, (QStringList{u"TFormFuncaoVariavel"_s, u"TNomearClasse"_s}));
        QVERIFY(form().ProjectModified());
        const TRClassComando_Geral &classes = form().Project().commandClasses;
        QCOMPARE(classes.size(), 1);
        QCOMPARE(classes[0].itens.size(), 2);
        QCOMPARE(classes[0].itens[0].descricao, u"Relé Portão | Canal 2 | Pulsa"_s);

        m_shown.clear();
        m_scripts << [](QDialog &d) {
            auto &list = static_cast<TFormFuncoes &>(d);
            list.InsertEntry(ActionPredefined)->trigger();
            QCOMPARE(list.Tree()->topLevelItemCount(), 1);
            for (QPushButton *b : list.findChildren<QPushButton *>())
                if (b->text() == u"Confirmar"_s)
                    b->click();
        };
        m_scripts << [](QDialog &d) {
            auto &picker = static_cast<TFormAddTemplate &>(d);
            QVERIFY(picker.PredefinirButton()->isEnabled());
            picker.PredefinirButton()->click(); // the window opens over the picker
            QCOMPARE(picker.ClassCombo()->count(), 1);
            choose(picker.ClassCombo(), u"Portões"_s);
            QVERIFY(picker.ItemCombo()->isEnabled());
            choose(picker.ItemCombo(), u"Abrir"_s);
            picker.confirmButton()->click();
        };
        m_scripts << [](QDialog &d) { static_cast<TFormFuncaoVariavel &>(d).SairAction()->trigger(); };
        doubleClick(editor, control);
        QCOMPARE(m_shown, (QStringList{u"TFormFuncoes"_s, u"TFormAddTemplate"_s, u"TFormFuncaoVariavel"_s}));
        const TGFuncoes actions = control->property("ZentFuncoes").value<TGFuncoes>();
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions[0].acao, int(ActionPredefined));
        QCOMPARE(actions[0].modulo, u"Portões"_s);
        QCOMPARE(actions[0].descricao, u"Portões | Abrir"_s);
        // The compile puts the item's command in its place.
        QVERIFY(editor->SaveChanges());
        const TMenu_Geral expanded = ExpandedProjectMenus(form().Project());
        const TFuncoes compiled = expanded.value(0).janelas.value(0).botoes.value(0).acoes.value(0);
        QCOMPARE(compiled.acao, int(ActionIndividual));
        QCOMPARE(compiled.modulo, u"Relé Portão"_s);
        QCOMPARE(compiled.funcao, 2);
        QCOMPARE(compiled.subfuncao, 3);
    }

    // Two classes deleted in quick succession both go; a refused store
    // leaves the project as it was.
    void variableFunctionsDeletionAndRefusal()
    {
        TRComando item;
        item.nome = u"Luz"_s; // of no kind: incomplete
        item.cmdtipo = -1;
        ProjectModel model = form().Project();
        model.commandClasses = SampleProjectBuilder(model).commandClass(u"A"_s, {item}).commandClass(u"B"_s, {})
                                   .commandClass(u"C"_s, {}).project().commandClasses;
        form().Session().replaceModel(model);
        form().MarkProjectSaved();
        TFormFuncaoVariavel *window = form().Peers().FormFuncaoVariavel;
        QVERIFY(window);
        m_scripts << [this](QDialog &d) {
            auto &w = static_cast<TFormFuncaoVariavel &>(d);
            QCOMPARE(w.Comandos()->Panels().size(), 3);
            w.SalvarAction()->trigger();
            QCOMPARE(m_messages->shown.value(0).text, CommandClassEditor::StoreRefusedNotice);
            w.Comandos()->Panels()[1]->button(u"Apagar Classe"_s)->click();
            w.Comandos()->Panels()[2]->button(u"Apagar Classe"_s)->click();
            QTRY_COMPARE(w.Comandos()->Panels().size(), 1);
            QCOMPARE(w.Comandos()->Editor.panels().size(), 1);
            // Its own name is taken too: the rename is refused and left.
            w.Comandos()->Panels()[0]->namePanel()->click();
            QCOMPARE(m_messages->shown.value(1).text, NameDialog::TakenNotice);
            QCOMPARE(w.Comandos()->Panels()[0]->namePanel()->text(), u"A"_s);
            // "Sim" stores, which the incomplete item refuses: the window stays.
            m_messages->answers << MessageService::Yes;
            w.SairAction()->trigger();
            QCOMPARE(m_messages->shown.value(2).text, TFormFuncaoVariavel::ExitQuestion);
            QCOMPARE(m_messages->shown.value(3).text, CommandClassEditor::StoreRefusedNotice);
            QCOMPARE(d.result(), 0);
            m_messages->answers << MessageService::No;
            w.SairAction()->trigger();
            QCOMPARE(d.result(), int(TFormFuncaoVariavel::Left));
        };
        m_scripts << [](QDialog &d) {
            auto &name = static_cast<TNomearClasse &>(d);
            QCOMPARE(name.nameEdit()->text(), u"A"_s);
            name.okButton()->click();
            QCOMPARE(d.result(), 0);
            name.sairButton()->click();
        };
        form().Ribbon()->findItem(u"Predefinir Funções"_s)->trigger();
        QCOMPARE(form().Project().commandClasses.size(), 3);
        QVERIFY(!form().ProjectModified());
    }

    // The monitoring page opens with a click on its tab and shows every group
    // and item, none of them editable; storing gives empty on and off texts
    // the "ON" and "OFF" their rows show.
    void monitoringPageShowsTheGroups()
    {
        TRMonitor sala;
        sala.nome = u"Sala"_s, sala.modulo = u"Relé Portão"_s, sala.tipo = 103;
        sala.canal = u"Canal 2"_s, sala.ncanal = 2;
        TRMonitor quarto;
        quarto.nome = u"Quarto"_s, quarto.modulo = u"Dimmer Sala"_s, quarto.tipo = 203;
        quarto.canal = u"Canal 1"_s, quarto.ncanal = 1, quarto.textoon = u"Acesa"_s;
        const TRMonitor blank;
        form().Session().replaceModel(SampleProjectBuilder(form().Project())
                                          .monitorGroup(u"Luzes"_s, {sala, quarto, blank})
                                          .monitorGroup(u"Portas"_s, {blank}, 1)
                                          .project());
        form().MarkProjectSaved();
        m_scripts << [](QDialog &d) {
            auto &w = static_cast<TFormFuncaoVariavel &>(d);
            d.show();
            QTabBar *tabs = w.Pages()->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            QCOMPARE(w.Pages()->currentIndex(), 1);
            const QList<TClassPanelMonitor *> panels = w.Monitoramento()->Panels();
            QCOMPARE(panels.size(), 2);
            QCOMPARE(panels[0]->namePanel()->text(), u"Luzes"_s);
            QCOMPARE(panels[1]->namePanel()->text(), u"Portas"_s);
            const QList<TItemPanelMonitor *> rows = panels[0]->Rows();
            QCOMPARE(rows.size(), 3);
            QCOMPARE(rows[0]->nameEdit()->text(), u"Sala"_s);
            QCOMPARE(rows[0]->ModuleCombo()->currentText(), u"Relé Portão"_s);
            QCOMPARE(rows[0]->ChannelCombo()->currentText(), u"Canal 2"_s);
            QVERIFY(rows[0]->OnEdit()->isVisible());
            QCOMPARE(rows[0]->OnEdit()->text(), u"ON"_s);
            QCOMPARE(rows[0]->OffEdit()->text(), u"OFF"_s);
            QCOMPARE(rows[1]->ChannelCombo()->currentText(), u"Canal 1"_s);
            QVERIFY(!rows[1]->OnEdit()->isVisible()); // a dimmer shows no texts
            QVERIFY(!rows[2]->ModuleCombo()->isVisible()); // the blank trailing row
            // Shown, not editable, and as easy to read.
            QVERIFY(!rows[0]->nameEdit()->isEnabled());
            const QPalette look = rows[0]->nameEdit()->palette();
            QCOMPARE(look.color(QPalette::Disabled, QPalette::Text), look.color(QPalette::Active, QPalette::Text));
            QVERIFY(!rows[0]->ModuleCombo()->isEnabled());
            QVERIFY(!panels[0]->button(u"Novo Item"_s)->isEnabled());
            QVERIFY(!w.Monitoramento()->NovoGrupoButton()->isEnabled());
            w.SalvarAction()->trigger();
            QVERIFY(w.Salvou());
            w.SairAction()->trigger();
            QCOMPARE(d.result(), int(TFormFuncaoVariavel::Left));
        };
        form().Ribbon()->findItem(u"Predefinir Funções"_s)->trigger();
        const TRClassMonitor_Geral &groups = form().Project().monitorGroups;
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups[0].itens.size(), 3);
        QCOMPARE(groups[0].itens[0].textoon, u"ON"_s);
        QCOMPARE(groups[0].itens[0].textooff, u"OFF"_s);
        QCOMPARE(groups[0].itens[1].textoon, u"Acesa"_s);
        QCOMPARE(groups[0].itens[1].textooff, u"OFF"_s);
        QCOMPARE(groups[0].itens[0].ncanal, 2);
        QCOMPARE(groups[1].nome, u"Portas"_s);
        QVERIFY(form().ProjectModified());
    }

    // A project of many classes: the window makes the widgets of the classes
    // it shows, and those of the others when they are scrolled into view.
    void classesMakeTheirWidgetsWhenShown()
    {
        TRComando item;
        item.nome = u"Espera"_s, item.cmdtipo = ActionTiming, item.acao = ActionTiming, item.funcao = 500;
        SampleProjectBuilder project(form().Project());
        for (int i = 0; i < 60; ++i)
            project.commandClass(u"Classe %1"_s.arg(i), {item, TRComando()}, i);
        form().Session().replaceModel(project.project());
        m_scripts << [](QDialog &d) {
            auto &w = static_cast<TFormFuncaoVariavel &>(d);
            d.show();
            const QList<TClassPanelComando *> panels = w.Comandos()->Panels();
            QCOMPARE(panels.size(), 60);
            QVERIFY(panels.first()->contentBuilt());
            QVERIFY(!panels.last()->contentBuilt());
            QCOMPARE(panels.last()->height(), 60 + 2 * 25); // the room its rows will take
            QScrollBar *bar = w.Comandos()->findChild<QScrollArea *>()->verticalScrollBar();
            bar->setValue(bar->maximum());
            QVERIFY(panels.last()->contentBuilt());
            QCOMPARE(panels.last()->namePanel()->text(), u"Classe 59"_s);
            QCOMPARE(panels.last()->Rows().value(0)->Spin()->value(), 500);
            QVERIFY(!panels[30]->contentBuilt());
            QCOMPARE(panels[30]->Rows().size(), 2); // made when asked for
            // Marks are not stored: marking every row changes nothing to save.
            panels.first()->selectAllBox()->click();
            QVERIFY(panels.first()->Rows().first()->checkBox()->isChecked());
            QVERIFY(!w.Comandos()->modificou());
            w.SairAction()->trigger();
            QCOMPARE(d.result(), int(TFormFuncaoVariavel::Left)); // without a question
        };
        form().Ribbon()->findItem(u"Predefinir Funções"_s)->trigger();
        QCOMPARE(m_shown, QStringList{u"TFormFuncaoVariavel"_s});
        QVERIFY(m_messages->shown.isEmpty());
    }

    // The monitoring editor as its page runs it when open to input: a group
    // named through "Nomear Grupo", an item bound to a relay channel with its
    // texts, the colours of the store's checks and the deferred deletion.
    void monitoringEditor()
    {
        TMonitoramentoFrame frame;
        TNomearGrupo nomear;
        frame.setNameDialog(&nomear);
        frame.setMessageService(m_messages);
        frame.setModalRunner([](QDialog &d) {
            auto &name = static_cast<TNomearGrupo &>(d);
            name.nameEdit()->setText(u"Luzes"_s);
            name.okButton()->click();
            return d.result();
        });
        frame.Context.modules = form().Project().modules;
        frame.Context.individualModules = form().Context().pickLists().individualModules;
        frame.Build({});
        frame.show();
        frame.NovoGrupoButton()->click();
        QCOMPARE(frame.Panels().size(), 1);
        TClassPanelMonitor *panel = frame.Panels()[0];
        QCOMPARE(panel->namePanel()->text(), u"Luzes"_s);
        QCOMPARE(nomear.nameEdit()->text(), QString()); // emptied for the next group
        TItemPanelMonitor *row = panel->Rows().value(0);
        QVERIFY(row && !row->ModuleCombo()->isVisibleTo(row));
        QTest::keyClicks(row->nameEdit(), u"Sala"_s);
        QCOMPARE(panel->Rows().size(), 2);
        QVERIFY(row->ModuleCombo()->isVisibleTo(row));
        QVERIFY(!row->OnEdit()->isVisibleTo(row));
        const QColor red(Qt::red), lightYellow(249, 236, 198);
        QVERIFY(!frame.Editor.validate()); // named, without a channel
        frame.showErrors();
        QCOMPARE(row->palette().color(QPalette::Window), red);
        QCOMPARE(row->checkBox()->palette().color(QPalette::Window), red);
        choose(row->ModuleCombo(), u"Relé Portão"_s);
        choose(row->ChannelCombo(), u"Canal 2"_s);
        QVERIFY(row->OnEdit()->isVisibleTo(row));
        QCOMPARE(row->OnEdit()->text(), u"ON"_s);
        row->OffEdit()->selectAll();
        QTest::keyClicks(row->OffEdit(), u"Fechado"_s);
        QVERIFY(frame.Editor.validate());
        frame.showErrors();
        QCOMPARE(row->palette().color(QPalette::Window), lightYellow);
        const TRMonitor stored = frame.Editor.records().value(0).itens.value(0);
        QCOMPARE(stored.ncanal, 2);
        QCOMPARE(stored.textoon, u"ON"_s);
        QCOMPARE(stored.textooff, u"Fechado"_s);

        m_messages->answers << MessageService::No;
        panel->button(u"Apagar Itens"_s)->click();
        QCOMPARE(m_messages->shown.value(0).text, MonitorGroupEditor::DeleteAllQuestion);
        QCOMPARE(panel->Rows().size(), 2);
        panel->button(u"Apagar Grupo"_s)->click();
        QCOMPARE(frame.GroupToDel().size(), 1);
        QTRY_COMPARE(frame.Panels().size(), 0);
        QVERIFY(frame.modificou());
    }

    // A screen item whose menu is changed to one without screens has no
    // screen any more: it turns red and the store refuses it.
    void screenItemFollowsItsMenu()
    {
        form().Session().replaceModel(SampleProjectBuilder(form().Project()).menu(u"Vazio"_s).project());
        form().MarkProjectSaved();
        m_scripts << [this](QDialog &d) {
            auto &w = static_cast<TFormFuncaoVariavel &>(d);
            w.Comandos()->NovaClasseButton()->click();
            TItemPanelComando *row = w.Comandos()->Panels().value(0)->Rows().value(0);
            QTest::keyClicks(row->nameEdit(), u"Ir"_s);
            choose(row->KindCombo(), u"Telas"_s);
            choose(row->Editor(0), u"Principal"_s);
            choose(row->Editor(1), u"Tela 1"_s);
            const TComandos &item = w.Comandos()->Editor.panels()[0].rows[0].editor.item;
            QCOMPARE(item.pnt, 0);
            QVERIFY(CommandItemEditor::isComplete(item));
            choose(row->Editor(0), u"Vazio"_s);
            QCOMPARE(item.funcao, 1);
            QCOMPARE(item.subfuncao, -1);
            QCOMPARE(item.pnt, -1);
            QCOMPARE(row->Editor(1)->currentText(), QString());
            w.SalvarAction()->trigger();
            QCOMPARE(m_messages->shown.value(0).text, CommandClassEditor::StoreRefusedNotice);
            QCOMPARE(m_messages->shown.value(0).buttons, MessageService::Buttons::Continue);
            QCOMPARE(row->palette().color(QPalette::Window), QColor(Qt::red));
            m_messages->answers << MessageService::No;
            w.SairAction()->trigger();
            QCOMPARE(m_messages->shown.value(1).caption, TFormFuncaoVariavel::QuestionCaption);
        };
        m_scripts << nameTheClass(u"Telas"_s);
        form().Ribbon()->findItem(u"Predefinir Funções"_s)->trigger();
        QCOMPARE(m_shown, (QStringList{u"TFormFuncaoVariavel"_s, u"TNomearClasse"_s}));
        QVERIFY(form().Project().commandClasses.isEmpty());
        QVERIFY(!form().ProjectModified());
    }

    // The sound library and the variable functions window, opened from the
    // main ribbon: pictures of the icon theme on their ribbons and every
    // text whole at the default font, the monitoring page included.
    void ribbonPicturesAndWholeTexts()
    {
        QVERIFY(RibbonPictures::useInstalledTheme());
        TRComando item;
        item.nome = u"Abrir"_s;
        TRMonitor point;
        point.nome = u"Portão"_s, point.modulo = u"Relé Portão"_s, point.tipo = 103;
        form().Session().replaceModel(SampleProjectBuilder(form().Project())
                                          .commandClass(u"Portões"_s, {item})
                                          .monitorGroup(u"Portas"_s, {point})
                                          .project());
        const auto look = [](QDialog &d, QTabWidget *pages) {
            d.show();
            auto *ribbon = d.findChild<RibbonBar *>();
            QVERIFY(ribbon);
            ribbon->layout()->activate();
            const QStringList problems = clippedItems(ribbon) + itemsWithoutPictures(ribbon);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
            for (int page = 0; page < pages->count(); ++page) {
                pages->setCurrentIndex(page);
                QCoreApplication::processEvents();
                const QStringList cut = cutTexts(&d);
                QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u", ")));
            }
            d.hide();
        };
        m_scripts << [&look](QDialog &d) {
            auto &w = static_cast<TFormFuncaoVariavel &>(d);
            look(d, w.Pages());
            w.SairAction()->trigger();
        };
        form().Ribbon()->findItem(u"Predefinir Funções"_s)->trigger();
        m_scripts << [&look](QDialog &d) { look(d, d.findChild<QTabWidget *>()); };
        form().Ribbon()->findItem(u"Configurações de Som"_s)->trigger();
        QCOMPARE(m_shown, (QStringList{u"TFormFuncaoVariavel"_s, u"TFormSons"_s}));
    }

    // Main road: a scene and a delay put on a button, confirmed, stored.
    void actionsOfAButton()
    {
        TScreenControl *control = nullptr;
        TFormPocket *editor = openScreenWith(0, &control);
        auto *button = qobject_cast<TPNGButton *>(control);
        QVERIFY(button);
        QVERIFY(editor->SaveChanges());
        form().MarkProjectSaved();

        m_scripts << [](QDialog &d) {
            auto &list = static_cast<TFormFuncoes &>(d);
            QVERIFY(!list.InsertEntry(ActionAccelerometer)->isEnabled()); // no accelerometer in this project
            list.InsertEntry(ActionScene)->trigger();
            list.InsertEntry(ActionTiming)->trigger();
            QCOMPARE(list.Tree()->topLevelItemCount(), 2);
            QCOMPARE(list.Tree()->topLevelItem(0)->text(1), u"Cenas"_s);
            list.FocusRow(1);
            list.Recuar();
            QCOMPARE(list.FocusedRow(), 0);
            QCOMPARE(list.Tree()->topLevelItem(0)->text(1), u"Temporização"_s);
            for (QPushButton *b : list.findChildren<QPushButton *>())
                if (b->text() == u"Confirmar"_s)
                    b->click();
        };
        m_scripts << [](QDialog &d) {
            auto &scene = static_cast<TFormAddCenas &>(d);
            choose(scene.combo(), u"Boa Noite"_s);
            scene.confirmButton()->click();
        };
        m_scripts << [](QDialog &d) {
            auto &delay = static_cast<TFormTemporizacao &>(d);
            QCOMPARE(delay.SpinBox()->value(), 1000); // the default delay
            // Typed as the dialog opens: the digits go to the number.
            d.show();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            // The dialog's own focus: offscreen, a tool window shown
            // meanwhile takes the activation, which a window manager keeps
            // with the modal dialog.
            QWidget *typing = d.focusWidget();
            QVERIFY(typing == delay.SpinBox() || delay.SpinBox()->isAncestorOf(typing));
            QTest::keyClicks(typing, u"250"_s);
            delay.confirmButton()->click();
        };
        doubleClick(editor, button);

        QCOMPARE(m_shown, (QStringList{u"TFormFuncoes"_s, u"TFormAddCenas"_s, u"TFormTemporizacao"_s}));
        const TGFuncoes actions = button->ZentFuncoes();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0].acao, int(ActionTiming));
        QCOMPARE(actions[0].funcao, 250);
        QCOMPARE(actions[0].descricao, u"Sleep de 250 ms."_s);
        QCOMPARE(actions[1].acao, int(ActionScene));
        QCOMPARE(actions[1].pntcena, 40);
        QCOMPARE(actions[1].descricao, u"Boa Noite"_s);
        QVERIFY(form().ProjectModified());
        QVERIFY(editor->SaveChanges());
        QCOMPARE(form().MenuR()[0].janelas[0].botoes.value(0).acoes.size(), 2);

        // Cancelling after deleting everything leaves the button's list as it was.
        m_scripts << [](QDialog &d) {
            auto &list = static_cast<TFormFuncoes &>(d);
            list.FocusRow(0);
            list.Apagar();
            list.FocusRow(0);
            list.Apagar();
            QCOMPARE(list.Tree()->topLevelItemCount(), 0);
            list.reject();
        };
        doubleClick(editor, button);
        QCOMPARE(button->ZentFuncoes().size(), 2);
    }

    // The individual command dialog shows as chosen only what is chosen:
    // no channel after a module, the relay's actions once a channel is
    // picked, no action after another channel; a custom dimmer level reads
    // where its track bar stands.
    void individualCommandShowsWhatIsChosen()
    {
        TScreenControl *control = nullptr;
        TFormPocket *editor = openScreenWith(0, &control);
        m_scripts << [](QDialog &d) {
            auto &list = static_cast<TFormFuncoes &>(d);
            list.InsertEntry(ActionIndividual)->trigger();
            list.InsertEntry(ActionIndividual)->trigger();
            for (QPushButton *b : list.findChildren<QPushButton *>())
                if (b->text() == u"Confirmar"_s)
                    b->click();
        };
        m_scripts << [this](QDialog &d) {
            auto &dialog = static_cast<TFormAddIndividual &>(d);
            choose(dialog.moduleCombo(), u"Relé Portão"_s);
            QCOMPARE(dialog.secondCombo()->currentIndex(), -1);
            QCOMPARE(dialog.actionCombo()->currentText(), QString());
            choose(dialog.secondCombo(), u"Canal 2"_s);
            QCOMPARE(dialog.actionCombo()->count(), 5); // the blank entry and the four relay actions
            QCOMPARE(dialog.actionCombo()->currentText(), QString());
            choose(dialog.actionCombo(), u"Pulsa"_s);
            choose(dialog.secondCombo(), u"Canal 3"_s);
            QCOMPARE(dialog.actionCombo()->currentText(), QString());
            dialog.confirmButton()->click(); // the shown blank action is the chosen one
            QCOMPARE(m_messages->shown.value(0).text, ModuleCommandChoice::MissingActionNotice);
            choose(dialog.actionCombo(), u"Liga"_s);
            dialog.confirmButton()->click();
        };
        m_scripts << [](QDialog &d) {
            auto &dialog = static_cast<TFormAddIndividual &>(d);
            choose(dialog.moduleCombo(), u"Dimmer Sala"_s);
            choose(dialog.secondCombo(), u"Canal 1"_s);
            choose(dialog.actionCombo(), u"Personalizado"_s);
            QCOMPARE(dialog.trackBar()->value(), 0);
            QCOMPARE(dialog.percentLabel()->text(), u"0%"_s);
            dialog.confirmButton()->click();
        };
        doubleClick(editor, control);
        QCOMPARE(m_shown, (QStringList{u"TFormFuncoes"_s, u"TFormAddIndividual"_s, u"TFormAddIndividual"_s}));
        const TGFuncoes actions = control->property("ZentFuncoes").value<TGFuncoes>();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0].funcao, 3);
        QCOMPARE(actions[0].subfuncao, 1);
        QCOMPARE(actions[0].descricao, u"Relé Portão | Canal 3 | Liga"_s);
        QCOMPARE(actions[1].funcao, 1);
        QCOMPARE(actions[1].subfuncao, 0);
    }

    // The limits and refusals of the list, and a sound tested without a device.
    void refusalsOfTheList()
    {
        TScreenControl *control = nullptr;
        TFormPocket *editor = openScreenWith(0, &control);
        TGFuncoes sixteen(16);
        for (TFuncoes &a : sixteen)
            a.acao = ActionScene;
        control->setProperty("ZentFuncoes", QVariant::fromValue(sixteen));
        auto player = std::make_shared<RecordingPlayer>();
        form().BindingEditor()->setSoundPlayer(player);

        m_scripts << [this](QDialog &d) {
            auto &list = static_cast<TFormFuncoes &>(d);
            list.InsertEntry(ActionScene)->trigger(); // refused: no dialog
            QCOMPARE(m_messages->shown.value(0).text, ActionListEditing::ListFullNotice);
            list.InsertEntry(ActionSystem)->trigger(); // not limited
            QCOMPARE(list.Tree()->topLevelItemCount(), 17);
            list.ActionFireBox()->setChecked(true);
            QVERIFY(list.ActionFireBox()->isChecked());
            list.reject();
        };
        m_scripts << [this](QDialog &d) {
            auto &system = static_cast<TFormAddSistema &>(d);
            system.confirmButton()->click(); // nothing chosen
            QCOMPARE(m_messages->shown.value(1).text, TFormAddSistema::NothingChosenNotice);
            QCOMPARE(d.result(), 0);
            system.Combo()->setCurrentIndex(1);
            system.confirmButton()->click();
        };
        doubleClick(editor, control);
        QCOMPARE(control->property("ZentFuncoes").value<TGFuncoes>().size(), 16);

        // "Tocar" plays the chosen sound through the player.
        TFormAddSom *som = form().BindingEditor()->dialogs().som;
        som->SetSounds(form().Project().sounds);
        som->setEntries(form().Context().pickLists().sounds);
        som->ChosenId = 12;
        som->prepare();
        som->Tocar();
        QCOMPARE(player->played, QStringList{m_soundFile});
        // The real player answers at once for a file that is not there:
        // before any sound device is asked.
        WaveSoundPlayer real;
        QString error;
        QVERIFY(!real.playToEnd(m_dir->filePath(u"nada.wav"_s), &error));
        QVERIFY2(error.startsWith(u"O arquivo de som não existe"_s), qPrintable(error));
    }

    // A slider bound to a dimmer channel; a relay is refused at once.
    void bindingOfASlider()
    {
        TScreenControl *control = nullptr;
        TFormPocket *editor = openScreenWith(4, &control);
        auto *slider = qobject_cast<TFeedBackTrackBar *>(control);
        QVERIFY(slider);
        form().MarkProjectSaved();
        m_scripts << [this](QDialog &d) {
            auto &mon = static_cast<TFormMon &>(d);
            QCOMPARE(mon.ModuleCombo()->currentIndex(), -1);
            choose(mon.ModuleCombo(), u"Relé Portão"_s);
            QCOMPARE(m_messages->shown.value(0).text, FeedbackBindingChoice::SliderNeedsDimmerNotice);
            QCOMPARE(mon.ChannelCombo()->count(), 0);
            choose(mon.ModuleCombo(), u"Dimmer Sala"_s);
            // No channel shows as chosen while the binding has none.
            QCOMPARE(mon.ChannelCombo()->currentIndex(), -1);
            mon.Confirmar();
            QCOMPARE(m_messages->shown.value(1).text, FeedbackBindingChoice::ModuleAndChannelNotice);
            choose(mon.ChannelCombo(), u"Canal 2"_s);
            mon.Confirmar();
        };
        doubleClick(editor, slider);
        QCOMPARE(m_shown, QStringList{u"TFormMon"_s});
        QCOMPARE(slider->Modulo(), u"Dimmer Sala"_s);
        QCOMPARE(slider->CanalP(), 2);
        QCOMPARE(slider->Tipo(), 203);
        QVERIFY(form().ProjectModified());
    }

private:
    QString m_soundFile;
};

ZENT_TEST_MAIN_GUI(TestBindingWindows)
#include "tst_bindingwindows.moc"
