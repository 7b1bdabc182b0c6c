#include "ZentTest.h"
#include "SampleProjectBuilder.h"
#include "ScriptedMessageService.h"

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
#include "controls/widgets/FeedBackTrackBar.h"
#include "controls/widgets/PNGButton.h"
#include "core/settings/RegZentavo.h"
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
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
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
    bool PlayToEnd(const QString &file, QString *) override
    {
        played << file;
        return true;
    }
};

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
class TestBindingWindows : public QObject {
    Q_OBJECT
    using Script = std::function<void(QDialog &)>;

    TForm1 &form() { return m_windows->Form1(); }

    TFormPocket *openScreenWith(int paletteKind, TScreenControl **created)
    {
        const TJanelas &screen = form().MenuR()[0].janelas[0];
        TFormPocket *editor = form().OpenScreenEditor(0, 0, screen.indice);
        editor->ActivateDesigner();
        form().Peers().FormComponents->DsnPanel()->DsnButtons().at(paletteKind)->click();
        QTest::mousePress(editor->Stage(), Qt::LeftButton, {}, QPoint(8, 8));
        QTest::mouseMove(editor->Stage(), QPoint(80, 48));
        QTest::mouseRelease(editor->Stage(), Qt::LeftButton, {}, QPoint(80, 48));
        QCoreApplication::processEvents();
        *created = editor->Stage()->findChild<TScreenControl *>();
        return editor;
    }
    // A person's double-click: a click, then the double-click event.
    void doubleClick(TFormPocket *editor, QWidget *control)
    {
        QTest::mouseClick(editor->Stage(), Qt::LeftButton, {}, control->geometry().center());
        QTest::mouseDClick(editor->Stage(), Qt::LeftButton, {}, control->geometry().center());
    }

private slots:
    void init()
    {
        QFile::remove(qEnvironmentVariable("ZENTSCREEN_REGISTRY"));
        TRegZentavo(ProductZentScreen, QCoreApplication::applicationFilePath()).InitProductKeys(ProductZentScreen);
        m_dir = std::make_unique<QTemporaryDir>();
        m_windows = std::make_unique<ApplicationWindows>(15647140);
        m_messages = std::make_shared<ScriptedMessageService>();
        form().SetMessageService(m_messages);
        // Every window shown modally is driven by the next script.
        form().SetModalRunner([this](QDialog &dialog) {
            m_shown << QString::fromLatin1(dialog.metaObject()->className());
            dialog.setResult(0);
            if (!m_scripts.isEmpty())
                m_scripts.takeFirst()(dialog);
            return dialog.result();
        });
        form().Timer1()->stop();
        form().Timer1Timer();
        m_shown.clear();
        const QString file = m_dir->filePath(u"Casa/Casa.zif"_s);
        form().SetProjectFolders(file);
        m_soundFile = m_dir->filePath(u"campainha.wav"_s);
        QFile(m_soundFile).open(QIODevice::WriteOnly);
        ProjectModel model = SampleProjectBuilder::newProject()
                                 .scene(u"Boa Noite"_s, 1, 40)
                                 .sound(u"Campainha"_s, 0, m_soundFile, 12)
                                 .module(u"AA"_s, u"Dimmer Sala"_s, 203)
                                 .module(u"BB"_s, u"Relé Portão"_s, 103)
                                 .project();
        form().Session().ReplaceModel(model);
        form().MarkProjectSaved();
    }
    void cleanup()
    {
        m_windows.reset();
        m_dir.reset();
        m_scripts.clear();
    }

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
            QCOMPARE(panel->NamePanel()->text(), u"Portões"_s);
            TItemPanelComando *row = panel->Rows().value(0);
            QVERIFY(row && !row->KindCombo()->isVisibleTo(row));
            QTest::keyClicks(row->NameEdit(), u"Abrir"_s);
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
        m_scripts << [](QDialog &d) {
            auto &name = static_cast<TNomearClasse &>(d);
            name.NameEdit()->setText(u"Portões"_s);
            name.OkButton()->click();
        };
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
            picker.ConfirmButton()->click();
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
        form().Session().ReplaceModel(model);
        form().MarkProjectSaved();
        TFormFuncaoVariavel *window = form().Peers().FormFuncaoVariavel;
        QVERIFY(window);
        m_scripts << [this](QDialog &d) {
            auto &w = static_cast<TFormFuncaoVariavel &>(d);
            QCOMPARE(w.Comandos()->Panels().size(), 3);
            w.SalvarAction()->trigger();
            QCOMPARE(m_messages->shown.value(0).text, CommandClassEditor::StoreRefusedNotice);
            w.Comandos()->Panels()[1]->Button(u"Apagar Classe"_s)->click();
            w.Comandos()->Panels()[2]->Button(u"Apagar Classe"_s)->click();
            QTRY_COMPARE(w.Comandos()->Panels().size(), 1);
            QCOMPARE(w.Comandos()->Editor.Panels().size(), 1);
            // Its own name is taken too: the rename is refused and left.
            w.Comandos()->Panels()[0]->NamePanel()->click();
            QCOMPARE(m_messages->shown.value(1).text, NameDialog::TakenNotice);
            QCOMPARE(w.Comandos()->Panels()[0]->NamePanel()->text(), u"A"_s);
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
            QCOMPARE(name.NameEdit()->text(), u"A"_s);
            name.OkButton()->click();
            QCOMPARE(d.result(), 0);
            name.SairButton()->click();
        };
        form().Ribbon()->findItem(u"Predefinir Funções"_s)->trigger();
        QCOMPARE(form().Project().commandClasses.size(), 3);
        QVERIFY(!form().ProjectModified());
    }

    // A screen item whose menu is changed to one without screens has no
    // screen any more: it turns red and the store refuses it.
    void screenItemFollowsItsMenu()
    {
        form().Session().ReplaceModel(SampleProjectBuilder(form().Project()).menu(u"Vazio"_s).project());
        form().MarkProjectSaved();
        m_scripts << [this](QDialog &d) {
            auto &w = static_cast<TFormFuncaoVariavel &>(d);
            w.Comandos()->NovaClasseButton()->click();
            TItemPanelComando *row = w.Comandos()->Panels().value(0)->Rows().value(0);
            QTest::keyClicks(row->NameEdit(), u"Ir"_s);
            choose(row->KindCombo(), u"Telas"_s);
            choose(row->Editor(0), u"Principal"_s);
            choose(row->Editor(1), u"Tela 1"_s);
            const TComandos &item = w.Comandos()->Editor.Panels()[0].rows[0].editor.item;
            QCOMPARE(item.pnt, 0);
            QVERIFY(CommandItemEditor::IsComplete(item));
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
        m_scripts << [](QDialog &d) {
            auto &name = static_cast<TNomearClasse &>(d);
            name.NameEdit()->setText(u"Telas"_s);
            name.OkButton()->click();
        };
        form().Ribbon()->findItem(u"Predefinir Funções"_s)->trigger();
        QCOMPARE(m_shown, (QStringList{u"TFormFuncaoVariavel"_s, u"TNomearClasse"_s}));
        QVERIFY(form().Project().commandClasses.isEmpty());
        QVERIFY(!form().ProjectModified());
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

        m_scripts << [this](QDialog &d) {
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
            choose(scene.Combo(), u"Boa Noite"_s);
            scene.ConfirmButton()->click();
        };
        m_scripts << [](QDialog &d) {
            auto &delay = static_cast<TFormTemporizacao &>(d);
            QCOMPARE(delay.SpinBox()->value(), 1000); // the default delay
            delay.SpinBox()->setValue(250);
            delay.ConfirmButton()->click();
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
        form().BindingEditor()->SetSoundPlayer(player);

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
            system.ConfirmButton()->click(); // nothing chosen
            QCOMPARE(m_messages->shown.value(1).text, TFormAddSistema::NothingChosenNotice);
            QCOMPARE(d.result(), 0);
            system.Combo()->setCurrentIndex(1);
            system.ConfirmButton()->click();
        };
        doubleClick(editor, control);
        QCOMPARE(control->property("ZentFuncoes").value<TGFuncoes>().size(), 16);

        // "Tocar" plays the chosen sound through the player.
        TFormAddSom *som = form().BindingEditor()->Dialogs().som;
        som->SetSounds(form().Project().sounds);
        som->SetEntries(form().PickLists().sounds);
        som->ChosenId = 12;
        som->Prepare();
        som->Tocar();
        QCOMPARE(player->played, QStringList{m_soundFile});
        // The real player answers at once for a file that is not there.
        WaveSoundPlayer real;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!real.PlayToEnd(m_dir->filePath(u"nada.wav"_s)));
        QVERIFY(clock.elapsed() < 5000);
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
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ApplicationWindows> m_windows;
    std::shared_ptr<ScriptedMessageService> m_messages;
    QList<Script> m_scripts;
    QStringList m_shown;
    QString m_soundFile;
};

ZENT_TEST_MAIN_GUI(TestBindingWindows)
#include "tst_bindingwindows.moc"
