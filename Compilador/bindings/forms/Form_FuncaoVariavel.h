#pragma once

#include "core/model/ProjectModel.h"
#include "platform/widgets/MessageService.h"
#include "platform/widgets/SchemedLazyWindow.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QStatusBar;
class QTabWidget;
class RibbonBar;
class TComandosFrame;
class TMonitoramentoFrame;
class TNomearClasse;
class TNomearGrupo;

// "Configurar Funções Variáveis": the command classes (page "Comandos") and
// the monitoring groups (page "Monitoramento", whose content is shown but
// takes no input). Edits live in the frames until "Salvar Variáveis" stores
// them into the project.
class TFormFuncaoVariavel : public SchemedLazyWindow<QDialog> {
    Q_OBJECT
public:
    using ModalRunner = std::function<int(QDialog &)>;
    enum Result { Saved = 1, Left = 2 };
    static const QString ExitQuestion;
    static const QString QuestionCaption; // "ZentVantix Screen", as every save question

    explicit TFormFuncaoVariavel(QWidget *parent = nullptr);

    // 6908265 "Black", 11906734 "Silver"; any other code is kept as 15647140.
    void SetColorScheme(int code);
    void SetMessageService(std::shared_ptr<MessageService> service);
    void SetModalRunner(ModalRunner runner);
    void SetNameDialogs(TNomearClasse *classe, TNomearGrupo *grupo);
    // The project it edits, and what marks it modified.
    void SetProject(ProjectModel *project, std::function<void()> markModified);

    // Rebuilds both pages from the project; run before each showing.
    void Prepare();
    void SalvarVariaveis();
    void Sair();
    void reject() override; // Esc acts as "Sair"

    bool Salvou() const { return m_salvou; }
    TComandosFrame *Comandos() const { EnsureContent(); return m_comandos; }
    TMonitoramentoFrame *Monitoramento() const { EnsureContent(); return m_monitoramento; }
    QTabWidget *Pages() const { EnsureContent(); return m_pages; }
    QAction *SalvarAction() const { EnsureContent(); return m_salvar; }
    QAction *SairAction() const { EnsureContent(); return m_sair; }

protected:
    void BuildContent() override;
    void ApplyColorScheme() override;

private:
    // The name dialogs tell through this window's message service.
    void shareMessagesWithNameDialogs();
    bool storeCommands();
    bool storeMonitoring();
    // The store's refusal, with its one button "Continuar".
    void refuseStore();

    RibbonBar *m_ribbon = nullptr;
    QAction *m_salvar = nullptr;
    QAction *m_sair = nullptr;
    QTabWidget *m_pages = nullptr;
    QStatusBar *m_status = nullptr;
    TComandosFrame *m_comandos = nullptr;
    TMonitoramentoFrame *m_monitoramento = nullptr;
    std::shared_ptr<MessageService> m_messages;
    QPointer<TNomearClasse> m_nomearClasse;
    QPointer<TNomearGrupo> m_nomearGrupo;
    ProjectModel *m_project = nullptr;
    std::function<void()> m_markModified;
    bool m_salvou = true;
    bool m_errorCommands = false;
    bool m_errorMonitoring = false;
};
