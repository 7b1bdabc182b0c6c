#include "ZentTest.h"
#include "ScriptedMessageService.h"

#include "controls/PNGButton.h"
#include "core/forms/Form_Main.h"
#include "designer/DsnMlRegister.h"
#include "designer/DsnStage.h"
#include "editors/Form_Pocket.h"

#include <QAction>
#include <QSignalSpy>

namespace {

// Two screens on the first menu; the first holds one push button.
void fillModel(ProjectModel &model)
{
    ResetProjectModel(model);
    model.menus[0].nome = QStringLiteral("Casa");
    TJanelas &sala = model.menus[0].janelas[0];
    sala.nome = QStringLiteral("Sala");
    sala.indice = 5;
    sala.seed = 40;
    TBotoes b;
    b.left = 20;
    b.top = 30;
    b.width = 60;
    b.height = 40;
    b.numeroseed = 39;
    b.seedjanela = 5;
    b.caption = QStringLiteral("Luz");
    sala.botoes = {b};
    TJanelas quarto;
    quarto.nome = QStringLiteral("Quarto");
    quarto.indice = 6;
    quarto.cor = clWhite;
    model.menus[0].janelas.append(quarto);
}

TPNGButton *onlyButton(TFormPocket *editor)
{
    const QList<TPNGButton *> all = editor->Stage()->findChildren<TPNGButton *>();
    return all.size() == 1 ? all.first() : nullptr;
}

} // namespace

// The screen editor window driven with scripted answers on a model held by
// a main window.
class TestFormPocket : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_form = std::make_unique<TForm1>();
        m_messages = std::make_shared<ScriptedMessageService>();
        m_form->SetMessageService(m_messages);
        fillModel(m_form->Project());
        m_form->MarkProjectSaved();
    }
    void cleanup()
    {
        m_form.reset();
    }

    void openingListsAndMarksTheEditor()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        QVERIFY(editor);
        QCOMPARE(m_form->OpenScreens(), QList<TFormPocket *>{editor});
        QCOMPARE(m_form->FindScreenEditor(5), 0);
        QCOMPARE(m_form->FindScreenEditor(6), -1);
        QVERIFY(editor->Modified());
        QVERIFY(m_form->ProjectModified());
        QCOMPARE(editor->windowTitle(), QStringLiteral("Casa | Sala"));
        QVERIFY(onlyButton(editor));
        // Opening the same screen again finds the same editor.
        QCOMPARE(m_form->OpenScreenEditor(0, 0, 5), editor);
        QCOMPARE(m_form->OpenScreens().size(), 1);
        // A place that holds another screen opens nothing.
        QVERIFY(!m_form->OpenScreenEditor(0, 1, 5));
    }

    void saveChangesWritesTheRecordBack()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        m_form->MarkProjectSaved();
        onlyButton(editor)->move(50, 70);

        QVERIFY(editor->SaveChanges());
        const TJanelas &sala = m_form->MenuR()[0].janelas[0];
        QCOMPARE(sala.botoes.size(), 1);
        QCOMPARE(sala.botoes[0].left, 50);
        QCOMPARE(sala.botoes[0].top, 70);
        QCOMPARE(sala.botoes[0].caption, QStringLiteral("Luz"));
        QVERIFY(!editor->Modified());
        QVERIFY(m_form->ProjectModified());
    }

    void saveIntoAScreenThatIsGoneFails()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 1, 6);
        m_form->MenuW()[0].janelas.removeLast();
        QVERIFY(!editor->SaveChanges());
        QVERIFY(editor->Modified());
        QCOMPARE(m_form->MenuR()[0].janelas.size(), 1);
    }

    void undoAndRedoRebuildTheScreen()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        QVERIFY(!editor->DesfazerAction()->isEnabled());
        QVERIFY(!editor->RefazerAction()->isEnabled());

        editor->TakePendingImage();
        onlyButton(editor)->move(100, 120);
        editor->PushUndoStep();
        QVERIFY(editor->DesfazerAction()->isEnabled());
        QVERIFY(!editor->RefazerAction()->isEnabled());

        editor->DesfazerAction()->trigger();
        QCOMPARE(onlyButton(editor)->pos(), QPoint(20, 30));
        QCOMPARE(onlyButton(editor)->objectName(), QStringLiteral("Botao_0"));
        QVERIFY(!editor->DesfazerAction()->isEnabled());
        QVERIFY(editor->RefazerAction()->isEnabled());
        // Undo with nothing before does nothing.
        editor->UndoCommand();
        QCOMPARE(onlyButton(editor)->pos(), QPoint(20, 30));

        editor->RefazerAction()->trigger();
        QCOMPARE(onlyButton(editor)->pos(), QPoint(100, 120));
        QVERIFY(editor->DesfazerAction()->isEnabled());
        QVERIFY(!editor->RefazerAction()->isEnabled());
    }

    void storingClearsTheHistory()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        editor->TakePendingImage();
        onlyButton(editor)->move(100, 120);
        editor->PushUndoStep();
        QVERIFY(editor->SaveChanges());
        QCOMPARE(editor->History()->Count(), 0);
        QVERIFY(!editor->DesfazerAction()->isEnabled());
    }

    void askToSave_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("storedLeft");
        QTest::addColumn<bool>("stillModified");
        QTest::newRow("Sim") << int(MessageService::Yes) << 77 << false;
        QTest::newRow("Não") << int(MessageService::No) << 20 << false;
        QTest::newRow("Cancelar") << int(MessageService::Cancel) << 20 << true;
    }
    void askToSave()
    {
        QFETCH(int, answer);
        QFETCH(int, storedLeft);
        QFETCH(bool, stillModified);
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        onlyButton(editor)->move(77, 30);
        m_messages->answers = {answer};

        QCOMPARE(editor->AskToSave(), answer);
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].caption, QStringLiteral("ZentVantix Screen"));
        QCOMPARE(m_messages->shown[0].text,
                 QStringLiteral("Você deseja salvar as modificações da tela \" Casa | Sala \"?"));
        QCOMPARE(m_form->MenuR()[0].janelas[0].botoes[0].left, storedLeft);
        QCOMPARE(editor->Modified(), stillModified);
    }

    void unmodifiedEditorIsNotAsked()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        editor->ClearModified();
        QCOMPARE(editor->AskToSave(), 0);
        QVERIFY(m_messages->shown.isEmpty());
    }

    void closeQuery_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("Sim") << int(MessageService::Yes) << true;
        QTest::newRow("Não") << int(MessageService::No) << true;
        QTest::newRow("Cancelar") << int(MessageService::Cancel) << false;
        QTest::newRow("closed box") << int(MessageService::NoResult) << false;
    }
    void closeQuery()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        m_messages->answers = {answer};
        QCOMPARE(editor->CloseEditor(), closed);
        QCOMPARE(editor->isVisible(), !closed);
        QCOMPARE(m_form->OpenScreens().contains(editor), !closed);
    }

    void closeAllAsksLastToFirst()
    {
        TFormPocket *sala = m_form->OpenScreenEditor(0, 0, 5);
        TFormPocket *quarto = m_form->OpenScreenEditor(0, 1, 6);
        onlyButton(sala)->move(90, 30);
        m_messages->answers = {MessageService::No, MessageService::Yes};

        m_form->CloseAllScreens();
        QCOMPARE(m_messages->shown.size(), 2);
        QVERIFY(m_messages->shown[0].text.contains(QStringLiteral("Quarto")));
        QVERIFY(m_messages->shown[1].text.contains(QStringLiteral("Sala")));
        QCOMPARE(m_form->MenuR()[0].janelas[0].botoes[0].left, 90);
        QVERIFY(m_form->OpenScreens().isEmpty());
        QVERIFY(!sala->isVisible());
        QVERIFY(!quarto->isVisible());
    }

    void salvaJanelasStoresEveryEditor()
    {
        TFormPocket *sala = m_form->OpenScreenEditor(0, 0, 5);
        TFormPocket *quarto = m_form->OpenScreenEditor(0, 1, 6);
        onlyButton(sala)->move(11, 12);
        quarto->Stage()->SetColor(0x00123456);
        m_form->SalvaJanelas();
        QCOMPARE(m_form->MenuR()[0].janelas[0].botoes[0].left, 11);
        QCOMPARE(m_form->MenuR()[0].janelas[1].cor, TColor(0x00123456));
        QVERIFY(!sala->Modified());
        QVERIFY(!quarto->Modified());
        QCOMPARE(m_form->OpenScreens().size(), 2);
    }

    void replacedModelIsNeverWritten()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        onlyButton(editor)->move(90, 30);
        m_form->ResetModel();
        QVERIFY(editor->Detached());
        QVERIFY(m_form->OpenScreens().isEmpty());
        QVERIFY(!editor->SaveChanges());
        QVERIFY(m_form->MenuR()[0].janelas[0].botoes.isEmpty());
        // Nothing is asked of an editor whose project is gone.
        QCOMPARE(editor->AskToSave(), 0);
        QVERIFY(m_messages->shown.isEmpty());
    }

    void freedEditorLeavesTheList()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        delete editor;
        QVERIFY(m_form->OpenScreens().isEmpty());
        QCOMPARE(m_form->FindScreenEditor(5), -1);
    }

    void inspectorCommandsNeedTheRegister()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        QSignalSpy sent(editor, &TFormPocket::InspectorCommand);
        editor->SendInspectorCommand(QStringLiteral("MOVE"), QStringLiteral("TOUP"));
        QCOMPARE(sent.size(), 0);

        editor->ActivateDesigner();
        QVERIFY(editor->Register()->Active());
        QCOMPARE(m_form->ActiveRegister().data(), editor->Register());
        editor->SendInspectorCommand(QStringLiteral("MOVE"), QStringLiteral("TOUP"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0][0].toString(), QStringLiteral("MOVE"));
        QCOMPARE(sent[0][1].toString(), QStringLiteral("TOUP"));

        // Activating another editor switches this one off.
        TFormPocket *quarto = m_form->OpenScreenEditor(0, 1, 6);
        quarto->ActivateDesigner();
        QVERIFY(!editor->Register()->Active());
        QVERIFY(quarto->Register()->Active());
    }

    void windowSizeFollowsTheStage()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        QCOMPARE(editor->size(), QSize(329, 483));
        QCOMPARE(editor->Stage()->size(), QSize(240, 320));
    }

private:
    std::unique_ptr<TForm1> m_form;
    std::shared_ptr<ScriptedMessageService> m_messages;
};

ZENT_TEST_MAIN_GUI(TestFormPocket)
#include "tst_form_pocket.moc"
