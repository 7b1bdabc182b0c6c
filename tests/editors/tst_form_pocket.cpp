#include "SampleProjectBuilder.h"
#include "ZentTest.h"
#include "ScriptedFileChooser.h"
#include "ScriptedMessageService.h"

#include "controls/widgets/PNGButton.h"
#include "controls/widgets/ScreenControl.h"
#include "app/Form_Main.h"
#include "designer/widgets/DsnMlRegister.h"
#include "designer/widgets/DsnStage.h"
#include "editors/forms/Form_Pocket.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonBar.h"
#include "platform/widgets/SystemColors.h"

#include <QAction>
#include <QHash>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Two screens on the first menu; the first holds one push button.
void fillModel(ProjectModel &model)
{
    ResetProjectModel(model);
    model.menus = SampleProjectBuilder()
                      .menu(QStringLiteral("Casa"))
                      .screen(SampleScreen(QStringLiteral("Sala"), 5)
                                  .colour(clWhite)
                                  .seed(40)
                                  .add(SampleButton().at(20, 30, 60, 40).ids(39, 5).caption(QStringLiteral("Luz"))))
                      .screen(SampleScreen(QStringLiteral("Quarto"), 6).colour(clWhite))
                      .menus();
}

TPNGButton *onlyButton(TFormPocket *editor)
{
    const QList<TPNGButton *> all = editor->Stage()->findChildren<TPNGButton *>();
    return all.size() == 1 ? all.first() : nullptr;
}

// Counts the paints each control of a stage receives.
class PaintCounter : public QObject {
public:
    QHash<const QObject *, int> paints;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<TScreenControl *>(watched))
            ++paints[watched];
        return false;
    }
};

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
        QList<TFormPocket *> opened;
        connect(&m_form->Context(), &EditingContext::editorOpened, this,
                [&opened](TFormPocket *editor) { opened << editor; });
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        QVERIFY(editor);
        QCOMPARE(m_form->Context().openScreens(), QList<TFormPocket *>{editor});
        QCOMPARE(opened, QList<TFormPocket *>{editor});
        QCOMPARE(m_form->Context().screenEditor(5), editor);
        QVERIFY(!m_form->Context().screenEditor(6));
        QVERIFY(editor->Modified());
        QVERIFY(m_form->ProjectModified());
        QCOMPARE(editor->windowTitle(), QStringLiteral("Casa | Sala"));
        QVERIFY(onlyButton(editor));
        // Opening the same screen again finds the same editor.
        QCOMPARE(m_form->OpenScreenEditor(0, 0, 5), editor);
        QCOMPARE(m_form->Context().openScreens().size(), 1);
        QCOMPARE(opened.size(), 1);
        disconnect(&m_form->Context(), nullptr, this, nullptr);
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
        // A box closed in another way answers nothing, and nothing changes.
        QTest::newRow("closed") << int(MessageService::NoResult) << 20 << true;
    }
    void askToSave()
    {
        QFETCH(int, answer);
        QFETCH(int, storedLeft);
        QFETCH(bool, stillModified);
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        onlyButton(editor)->move(77, 30);
        m_messages->answers = {answer};

        QCOMPARE(editor->AskToSave(), MessageService::Result(answer));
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
        QCOMPARE(editor->AskToSave(), MessageService::NoResult);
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
        QCOMPARE(m_form->Context().openScreens().contains(editor), !closed);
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
        QVERIFY(m_form->Context().openScreens().isEmpty());
        QVERIFY(!sala->isVisible());
        QVERIFY(!quarto->isVisible());
    }

    void cancelledEditorQuestionKeepsItOpen()
    {
        TFormPocket *sala = m_form->OpenScreenEditor(0, 0, 5);
        TFormPocket *quarto = m_form->OpenScreenEditor(0, 1, 6);
        sala->MarkModified();
        quarto->MarkModified();
        m_messages->answers = {MessageService::Yes, MessageService::Cancel};

        QVERIFY(!m_form->CloseAllScreens());
        QCOMPARE(m_form->Context().openScreens(), QList<TFormPocket *>{sala}); // its changes stay
        QVERIFY(sala->Modified());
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
        QCOMPARE(m_form->Context().openScreens().size(), 2);
    }

    void replacedModelIsNeverWritten()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        onlyButton(editor)->move(90, 30);
        m_form->ResetModel();
        QVERIFY(editor->Detached());
        QVERIFY(m_form->Context().openScreens().isEmpty());
        QVERIFY(!editor->SaveChanges());
        QVERIFY(m_form->MenuR()[0].janelas[0].botoes.isEmpty());
        // Nothing is asked of an editor whose project is gone.
        QCOMPARE(editor->AskToSave(), MessageService::NoResult);
        QVERIFY(m_messages->shown.isEmpty());
    }

    void freedEditorLeavesTheList()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        int closed = 0;
        connect(&m_form->Context(), &EditingContext::editorClosed, this, [&closed] { ++closed; });
        delete editor;
        QVERIFY(m_form->Context().openScreens().isEmpty());
        QVERIFY(!m_form->Context().screenEditor(5));
        QCOMPARE(closed, 1);
        disconnect(&m_form->Context(), nullptr, this, nullptr);
    }

    void inspectorCommandsNeedTheRegister()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        QSignalSpy sent(editor, &TFormPocket::InspectorCommand);
        editor->SendInspectorCommand(QStringLiteral("MOVE"), QStringLiteral("TOUP"));
        QCOMPARE(sent.size(), 0);

        QList<TDsnRegister *> switched;
        connect(&m_form->Context(), &EditingContext::activeRegisterChanged, this,
                [&switched](TDsnRegister *active) { switched << active; });
        editor->ActivateDesigner();
        QVERIFY(editor->Register()->Active());
        QCOMPARE(m_form->Context().activeRegister(), editor->Register());
        QCOMPARE(switched.size(), 1);
        // Activating the active editor again tells nobody.
        editor->ActivateDesigner();
        QCOMPARE(switched.size(), 1);
        editor->SendInspectorCommand(QStringLiteral("MOVE"), QStringLiteral("TOUP"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0][0].toString(), QStringLiteral("MOVE"));
        QCOMPARE(sent[0][1].toString(), QStringLiteral("TOUP"));

        // Activating another editor switches this one off.
        TFormPocket *quarto = m_form->OpenScreenEditor(0, 1, 6);
        quarto->ActivateDesigner();
        QVERIFY(!editor->Register()->Active());
        QVERIFY(quarto->Register()->Active());
        QCOMPARE(switched.size(), 2);
        QCOMPARE(switched[1], static_cast<TDsnRegister *>(quarto->Register()));
        // Freeing the active editor hands the design focus back to the
        // main window's register, as at start.
        delete quarto;
        QCOMPARE(m_form->Context().activeRegister(), static_cast<TDsnRegister *>(m_form->DsnDpRegister()));
        QVERIFY(m_form->DsnDpRegister()->Active());
        QCOMPARE(switched.size(), 3);
        QCOMPARE(switched[2], static_cast<TDsnRegister *>(m_form->DsnDpRegister()));
        disconnect(&m_form->Context(), nullptr, this, nullptr);
    }

    void tenKeyboardMovesMakeOneUndoStep()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        editor->ActivateDesigner();
        // Stands in for the dispatcher: each move shifts the button one pixel.
        connect(editor, &TFormPocket::InspectorCommand, editor, [editor](const QString &, const QString &) {
            onlyButton(editor)->move(onlyButton(editor)->pos() + QPoint(-1, 0));
        });
        for (int i = 0; i < 9; ++i)
            QTest::keyPress(editor, Qt::Key_Left);
        QTest::keyRelease(editor, Qt::Key_Left);
        QCOMPARE(editor->History()->Count(), 0);

        QTest::keyPress(editor, Qt::Key_Left);
        QTest::keyRelease(editor, Qt::Key_Left);
        QCOMPARE(editor->History()->Count(), 2);
        QCOMPARE(editor->History()->At(0)->screen.botoes[0].left, 20);
        QCOMPARE(editor->History()->At(1)->screen.botoes[0].left, 10);
        QVERIFY(editor->DesfazerAction()->isEnabled());
    }

    void keyboardMovesNeedTheRegister()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        QSignalSpy sent(editor, &TFormPocket::InspectorCommand);
        QTest::keyPress(editor, Qt::Key_Up);
        QCOMPARE(sent.size(), 0);
        editor->ActivateDesigner();
        QTest::keyPress(editor, Qt::Key_Up);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0][1].toString(), QStringLiteral("TOUP"));
    }

    void commandsSendTheirWordPairs_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("argument");
        QTest::newRow("left") << "Organizar/Alinhamento/Horizontal/A Esquerda" << "Organizar" << "Botão a Esquerda";
        QTest::newRow("right") << "Organizar/Alinhamento/Horizontal/A Direita" << "Organizar" << "Botão a Direita";
        QTest::newRow("h centre") << "Organizar/Alinhamento/Horizontal/Centralizar" << "Organizar" << "Mediana Horizontal";
        QTest::newRow("top") << "Organizar/Alinhamento/Vertical/Acima" << "Organizar" << "Botão Acima";
        QTest::newRow("bottom") << "Organizar/Alinhamento/Vertical/Abaixo" << "Organizar" << "Botão Abaixo";
        QTest::newRow("v centre") << "Organizar/Alinhamento/Vertical/Centralizar" << "Organizar" << "Mediana Vertical";
        QTest::newRow("front") << "Organizar/Controle/Trazer para Frente" << "Controle" << "BringToFront";
        QTest::newRow("back") << "Organizar/Controle/Mandar para Trás" << "Controle" << "SendToBack";
    }
    void commandsSendTheirWordPairs()
    {
        QFETCH(QString, path);
        QFETCH(QString, command);
        QFETCH(QString, argument);
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        QSignalSpy sent(editor, &TFormPocket::InspectorCommand);
        QAction *action = editor->CommandAction(path);
        QVERIFY(action);
        action->trigger();
        QCOMPARE(sent.size(), 0); // nothing while the register is off

        editor->ActivateDesigner();
        action->trigger();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0][0].toString(), command);
        QCOMPARE(sent[0][1].toString(), argument);
        if (command == QStringLiteral("Organizar"))
            QCOMPARE(m_form->Context().alignArea(), editor->Stage()->size());
    }

    void clearingCommandsAsk_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("sentOne");
        for (int answer : {int(MessageService::Yes), int(MessageService::No)}) {
            const bool yes = answer == MessageService::Yes;
            QTest::addRow("picture %d", answer) << "Organizar/Limpar Imagem do Componente" << "Apagar" << answer << yes;
            QTest::addRow("actions %d", answer) << "Organizar/Limpar lista de ações" << "LimparAcoes" << answer << yes;
        }
    }
    void clearingCommandsAsk()
    {
        QFETCH(QString, path);
        QFETCH(QString, command);
        QFETCH(int, answer);
        QFETCH(bool, sentOne);
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        editor->ActivateDesigner();
        QSignalSpy sent(editor, &TFormPocket::InspectorCommand);
        m_messages->answers = {answer};
        editor->CommandAction(path)->trigger();
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].caption, QStringLiteral("ZentVantix Screen"));
        QCOMPARE(sent.size(), sentOne ? 1 : 0);
        if (sentOne) {
            QCOMPARE(sent[0][0].toString(), command);
            QCOMPARE(sent[0][1].toString(), QStringLiteral("Imagem"));
        }
    }

    void renumberingClosesTheGaps()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        onlyButton(editor)->SetOrderIndex(7);
        editor->CommandAction(QStringLiteral("Organizar/Controle/Atualizar Ordem"))->trigger();
        QCOMPARE(onlyButton(editor)->OrderIndex(), 0);
    }

    void backgroundPicture()
    {
        QTemporaryDir dir;
        const QString images = dir.filePath(QStringLiteral("Images/"));
        QVERIFY(QDir().mkpath(images));
        const QString source = dir.filePath(QStringLiteral("praia.png"));
        QImage picture(24, 32, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(source, "PNG"));
        auto files = std::make_shared<ScriptedFileChooser>();
        m_form->Context().setFileChooser(files);

        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        editor->SetImagesFolder(images);
        editor->ClearModified();
        files->answers = {source};
        editor->CommandAction(QStringLiteral("Propriedades da Tela/Imagem de Fundo/Selecionar Imagem de Fundo"))->trigger();
        QCOMPARE(files->setups.last().filter, QStringLiteral("Portable Network Graphics (*.png)|*.png"));
        QCOMPARE(files->setups.last().initialDir,
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                     + QStringLiteral("/ZentScreen/Imagens"));
        QCOMPARE(editor->Stage()->ImageNome(), QStringLiteral("T_5.png"));
        QCOMPARE(QImage(images + QStringLiteral("T_5.png")).size(), QSize(24, 32));
        QVERIFY(editor->Modified());

        // Clearing keeps the file and marks the editor, so "Salvar" keeps it.
        editor->ClearModified();
        m_messages->answers = {MessageService::Yes};
        editor->CommandAction(QStringLiteral("Propriedades da Tela/Imagem de Fundo/Apagar Imagem de Fundo"))->trigger();
        QCOMPARE(m_messages->shown.last().text, QStringLiteral("Você deseja limpar a imagem de fundo da tela?"));
        QVERIFY(editor->Stage()->ImageNome().isEmpty());
        QVERIFY(editor->Stage()->ImageNormal().isNull());
        QVERIFY(QFile::exists(images + QStringLiteral("T_5.png")));
        QVERIFY(editor->Modified());
        QVERIFY(editor->SaveChanges());
        QVERIFY(m_form->MenuR()[0].janelas[0].imagem.isEmpty());
    }

    void newControlIsNamedNumberedAndListed()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        QVERIFY(editor->SaveChanges()); // the stored copy now holds one button
        auto *fresh = new TPNGButton(editor->Stage());
        fresh->setGeometry(100, 100, 50, 30);
        editor->Stage()->PostControlCreated(fresh);
        QTRY_COMPARE(fresh->objectName(), QStringLiteral("Botao_1"));
        QCOMPARE(fresh->ObjectId(), 40);
        QCOMPARE(fresh->ScreenId(), 5);
        QCOMPARE(fresh->OrderIndex(), 1);
        QCOMPARE(editor->OrderList().size(), 2);
        QCOMPARE(editor->EditState().NextObjectId, 41);
        QVERIFY(editor->Modified());

        QVERIFY(editor->SaveChanges());
        QCOMPARE(m_form->MenuR()[0].janelas[0].seed, 41);
        QCOMPARE(m_form->MenuR()[0].janelas[0].botoes.size(), 2);
    }

    void selectObjectById()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        editor->ActivateDesigner();
        QVERIFY(editor->SelectObjectById(39, QStringLiteral("Botao_0")));
        QCOMPARE(editor->Register()->Selection(), QList<QWidget *>{onlyButton(editor)});
        QVERIFY(m_messages->shown.isEmpty());
        QVERIFY(!editor->SelectObjectById(39, QStringLiteral("botao_0")));
        QCOMPARE(m_messages->shown.last().text, QStringLiteral("Não foi possível encontrar o objeto!"));
    }

    void backgroundColour()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        editor->ClearModified();
        TColor offered = 0;
        editor->SetColorRoutine([&offered](TColor &color) {
            offered = color;
            color = 0x00102030;
            return true;
        });
        editor->CommandAction(QStringLiteral("Propriedades da Tela/Cor do Fundo"))->trigger();
        QCOMPARE(offered, TColor(clWhite));
        QCOMPARE(editor->Stage()->Color(), TColor(0x00102030));
        // Marked, so that "Salvar" and the close question keep it.
        QVERIFY(editor->Modified());
    }

    void contextMenuFollowsTheHistory()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        QAction *desfazer = editor->CommandAction(QStringLiteral("Contexto/Desfazer"));
        QAction *refazer = editor->CommandAction(QStringLiteral("Contexto/Refazer"));
        QVERIFY(desfazer && refazer);
        QCOMPARE(editor->Stage()->CoverMenu(), editor->ContextMenu());
        QVERIFY(!desfazer->isEnabled());
        editor->TakePendingImage();
        onlyButton(editor)->move(100, 120);
        editor->PushUndoStep();
        QVERIFY(desfazer->isEnabled());
        QVERIFY(!refazer->isEnabled());

        // The context menu's undo needs the register on.
        desfazer->trigger();
        QCOMPARE(onlyButton(editor)->pos(), QPoint(100, 120));
        editor->ActivateDesigner();
        desfazer->trigger();
        QCOMPARE(onlyButton(editor)->pos(), QPoint(20, 30));
        QVERIFY(refazer->isEnabled());
    }

    void editActionsFromTheContextMenu()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        editor->ActivateDesigner();
        onlyButton(editor)->SetOrderIndex(4);
        QSignalSpy sent(editor, &TFormPocket::InspectorCommand);
        editor->CommandAction(QStringLiteral("Contexto/Ações/Editar ações"))->trigger();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0][0].toString(), QStringLiteral("Funcoes"));
        QVERIFY(sent[0][1].toString().isEmpty());
        QCOMPARE(onlyButton(editor)->OrderIndex(), 0);
    }

    void deletingLeavesAGapInTheOrder()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        auto *second = new TPNGButton(editor->Stage());
        second->setGeometry(100, 100, 50, 30);
        editor->Stage()->PostControlCreated(second);
        auto *third = new TPNGButton(editor->Stage());
        third->setGeometry(100, 200, 50, 30);
        editor->Stage()->PostControlCreated(third);
        QTRY_COMPARE(editor->OrderList().size(), 3);

        bool canDelete = false;
        editor->Stage()->DeleteQuery(editor->Stage(), second, canDelete);
        QVERIFY(canDelete);
        QCOMPARE(editor->OrderList().size(), 2);
        QCOMPARE(third->OrderIndex(), 2);
        editor->RenumberOrder();
        QCOMPARE(third->OrderIndex(), 1);
    }

    void failedStoreKeepsTheEditorOpen()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 1, 6);
        m_form->MenuW()[0].janelas.removeLast();
        m_messages->answers = {MessageService::Yes};
        QVERIFY(!editor->CloseEditor());
        QVERIFY(editor->isVisible());
        QVERIFY(editor->Modified());
        QVERIFY(m_form->Context().openScreens().contains(editor));
    }

    void openingPaintsEachControlOnce()
    {
        ProjectModel &model = m_form->Project();
        model.menus[0].janelas[1] = SampleScreen(QStringLiteral("Quarto"), 6)
                                        .colour(clWhite)
                                        .add(SampleButton().at(4, 4, 40, 40).ids(1, 6))
                                        .add(SampleClock().at(50, 4, 48, 24).ids(2, 6))
                                        .add(SampleWeb().at(4, 60, 60, 40).ids(3, 6))
                                        .add(SampleBattery().at(80, 60, 28, 48).ids(4, 6));
        PaintCounter counter;
        qApp->installEventFilter(&counter);
        TFormPocket *editor = m_form->OpenScreenEditor(0, 1, 6);
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QTRY_VERIFY(editor->InspectorActive());
        // The register takes the focus for the stage: no control repaints.
        QCOMPARE(editor->focusWidget(), editor->Stage());
        QCoreApplication::processEvents();
        qApp->removeEventFilter(&counter);
        const QList<TScreenControl *> controls = editor->Stage()->findChildren<TScreenControl *>();
        QCOMPARE(controls.size(), 4);
        for (const TScreenControl *control : controls)
            QCOMPARE(counter.paints.value(control), 1);
    }

    void openingLaysTheWindowOutBeforeItsFirstPaint()
    {
        // Larger than the screen's room: the window is bounded and the stage scrolls.
        m_form->Project().ScreenWidth = 1024;
        m_form->Project().ScreenHeight = 768;
        TFormPocket *editor = m_form->OpenScreenEditor(0, 1, 6);
        auto *scroller = editor->findChild<QScrollArea *>();
        QVERIFY(scroller);
        RibbonTab *home = editor->Ribbon()->currentTab();
        const auto laidOut = [&] {
            QList<QVariant> state{scroller->horizontalScrollBar()->isVisible(),
                                  scroller->verticalScrollBar()->isVisible(), scroller->viewport()->geometry(),
                                  home->geometry()};
            for (const RibbonGroup *group : home->groups()) {
                state << int(group->reduction()) << group->geometry();
                for (const QAction *item : group->items())
                    state << group->buttonFor(item)->geometry();
            }
            return state;
        };
        // As the window is when it is first painted...
        const QList<QVariant> opened = laidOut();
        QVERIFY(opened.at(0).toBool() && opened.at(1).toBool());
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // ...it stays: nothing shows or moves one paint later.
        QCOMPARE(laidOut(), opened);
    }

    void windowSizeFollowsTheStage()
    {
        TFormPocket *editor = m_form->OpenScreenEditor(0, 0, 5);
        QCOMPARE(editor->size(), QSize(329, 483));
        QCOMPARE(editor->Stage()->size(), QSize(240, 320));
    }

    void schemeChangeReachesOpenEditors_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("code");
        QTest::newRow("Azul") << 0 << 15647140;
        QTest::newRow("Preto") << 1 << 6908265;
        QTest::newRow("Prata") << 2 << 11906734;
    }
    void schemeChangeReachesOpenEditors()
    {
        QFETCH(int, entry);
        QFETCH(int, code);
        // Start from a scheme none of the rows picks, so every row is a change.
        m_form->SetColorScheme(123);
        TFormPocket *sala = m_form->OpenScreenEditor(0, 0, 5);
        TFormPocket *quarto = m_form->OpenScreenEditor(0, 1, 6);
        QCOMPARE(sala->ColorScheme(), 123);

        m_form->RibbonItems().EsquemaCoresdxBarListItem->clickEntry(entry);
        for (TFormPocket *editor : {sala, quarto}) {
            QCOMPARE(editor->ColorScheme(), code);
            QCOMPARE(editor->Stage()->parentWidget()->palette().color(QPalette::Window),
                     ToQColor(TColor(code)));
        }
        // An unknown code is passed on as it is.
        m_form->SetColorScheme(77);
        QCOMPARE(sala->ColorScheme(), 77);
        QCOMPARE(quarto->ColorScheme(), 77);
    }

private:
    std::unique_ptr<TForm1> m_form;
    std::shared_ptr<ScriptedMessageService> m_messages;
};

ZENT_TEST_MAIN_GUI(TestFormPocket)
#include "tst_form_pocket.moc"
