#include "editors/forms/Form_Pocket.h"

#include "controls/widgets/FeedBackTrackBar.h"
#include "controls/widgets/PNGButton.h"
#include "controls/widgets/PNGFeedBack.h"
#include "controls/widgets/ScreenControl.h"
#include "core/project/ProjectSession.h"
#include "editors/NewPictureNames.h"
#include "editors/TemplateCapture.h"
#include "editors/forms/EditingContext.h"
#include "editors/forms/Form_Template.h"
#include "designer/forms/DsnInspector.h"
#include "designer/widgets/DsnMlRegister.h"
#include "designer/widgets/DsnSelect.h"
#include "designer/widgets/DsnStage.h"
#include "core/settings/RegZentavo.h"
#include "platform/widgets/FileChooser.h"
#include "platform/widgets/MessageService.h"
#include "platform/widgets/ProgramActivity.h"
#include "core/model/PngColorType.h"
#include "editors/forms/PocketPictures.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonBar.h"
#include "platform/widgets/SystemColors.h"
#include "platform/widgets/WindowOwnership.h"
#include "platform/widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

const QString TFormPocket::QuestionCaption = QStringLiteral("ZentVantix Screen");

namespace {

constexpr int RibbonHeight = 126;
constexpr int StageTop = 8;

// Where the picture dialogs start: the setting "ImagesDir", first given the
// documents folder's "ZentScreen/Imagens" when it is absent or empty.
QString PictureStartFolder()
{
    const TRegZentavo store(ProductZentScreen, QCoreApplication::applicationFilePath());
    const QString name = QStringLiteral("ImagesDir");
    QString folder = store.ReadSetting(name);
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
            + QStringLiteral("/ZentScreen/Imagens");
        if (!store.EnsureSetting(name, folder))
            store.WriteSetting(name, folder);
    }
    return folder;
}

// The keyboard move of an arrow key or a numeric-pad 4, 8, 6 or 2; empty for
// any other key.
QString MoveDirection(const QKeyEvent *event)
{
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        return QStringLiteral("TOLEFT");
    case Qt::Key_Up:
        return QStringLiteral("TOUP");
    case Qt::Key_Right:
        return QStringLiteral("TORIGHT");
    case Qt::Key_Down:
        return QStringLiteral("TODOWN");
    case Qt::Key_4:
        return keypad ? QStringLiteral("TOLEFT") : QString();
    case Qt::Key_8:
        return keypad ? QStringLiteral("TOUP") : QString();
    case Qt::Key_6:
        return keypad ? QStringLiteral("TORIGHT") : QString();
    case Qt::Key_2:
        return keypad ? QStringLiteral("TODOWN") : QString();
    default:
        return {};
    }
}

// Scrolls the stage's panel but leaves every key to the editor, whose arrow
// keys move the selection.
class StageScroller : public QScrollArea {
public:
    explicit StageScroller(QWidget *parent)
        : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override { QWidget::keyPressEvent(event); }
};

} // namespace

TFormPocket::TFormPocket(EditingContext *context, QWidget *parent)
    // A tool window of the main window: above it, never above other programs.
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint),
      m_editing(context),
      m_panel(new QFrame(this)),
      m_stage(new TDsnStage(m_panel)),
      m_register(new TDsnDpRegister(this)),
      m_select(new TDsnSelect(this)),
      m_history(new TCtrlZObj(this)),
      m_codec(m_stage, this)
{
    setAttribute(Qt::WA_AlwaysShowToolTips);
    m_scroller = new StageScroller(this);
    m_scroller->setWidget(m_panel);
    m_stage->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_stage->setLineWidth(2);
    m_stage->SetColor(clWhite);
    m_stage->SetGrade(false);
    m_stage->SetGradeTamanho(10);
    m_stage->SetSmallestControlExtent(SmallestControlExtent);
    m_register->SetDsnStage(m_stage);
    m_select->SetDsnRegister(m_register);
    // The editing keys (Delete, the clipboard keys, the arrows) belong to the
    // stage: whatever gives this window the focus gives it to the stage.
    setFocusProxy(m_stage);

    m_chooseColor = [this](TColor &color) {
        const QColor chosen = QColorDialog::getColor(ToQColor(color), this);
        if (!chosen.isValid())
            return false;
        color = FromQColor(chosen);
        return true;
    };
    m_pictureDir = PictureStartFolder();
    buildRibbon();
    connectStage();

    m_history->OnCommand = [this](TCtrlZObj *, const TCtrlZItem *item, quint32 state) { replay(item, state); };
    m_history->SetOnKeyDown([this](QKeyEvent *event) { keyDown(event); });
    m_history->SetOnKeyUp([this](QKeyEvent *event) { keyUp(event); });
    m_history->ClearHistory();
    RefreshUndoButtons();

    if (m_editing) {
        // The single inspector and palette follow whichever editor is active.
        m_register->SetDsnInspector(m_editing->inspector());
        m_register->SetDsnPanel(m_editing->palette());
        m_register->SetArrowButton(m_editing->paletteArrow());
        m_codec.SetZoomFactor(m_editing->zoomFactor());
        m_codec.SetImagesFolder(m_editing->folders().ImagesFolder);
        connect(&m_editing->session(), &ProjectSession::modelReplaced, this, &TFormPocket::dropModel);
    }
    m_stage->resize(m_codec.ScaleToZoom(m_editing ? m_editing->project().ScreenWidth : 240),
                    m_codec.ScaleToZoom(m_editing ? m_editing->project().ScreenHeight : 320));
    resize(designedSize());
    placeStage();
}

TFormPocket::~TFormPocket()
{
    // A freed editor must never stay in the list of open editors.
    leaveOpenScreens();
    m_history->OnCommand = nullptr;
    // Switched off before the stage's controls are freed, so no freed
    // control makes the register rebuild handles on a stage being destroyed.
    if (m_register->Active()) {
        if (m_editing)
            m_editing->releaseActiveRegister(m_register);
        m_register->SetActive(false);
    }
    m_register->ClearSelection();
    m_register->SetDsnStage(nullptr);
}

TMenu_Geral *TFormPocket::menus() const
{
    if (!m_editing || m_detached)
        return nullptr;
    return &m_editing->menuW();
}

const TMenu_Geral &TFormPocket::menusOrEmpty() const
{
    static const TMenu_Geral none;
    const TMenu_Geral *model = menus();
    return model ? *model : none;
}

MessageService::Result TFormPocket::ask(const QString &text)
{
    // The question is about this window: it opens above it. Nothing may
    // store this editor behind it (the auto-save waits until it is answered).
    const DialogInvoker asking(this);
    const ProgramActivity::Mark question;
    if (m_question)
        return m_question(text);
    return m_editing ? m_editing->askUser(text) : MessageService::NoResult;
}

// ---------------------------------------------------------------- window

void TFormPocket::buildRibbon()
{
    m_ribbon = new RibbonBar(this);
    RibbonTab *home = m_ribbon->addTab(QStringLiteral("Home"));
    RibbonGroup *file = home->addGroup(QStringLiteral("Arquivo"));
    RibbonGroup *edit = home->addGroup(QStringLiteral("Editar"));

    m_salvar = new RibbonAction(QStringLiteral("Salvar"), this);
    m_fecharJanela = new RibbonAction(QStringLiteral("Fechar Janela"), this);
    m_desfazer = new RibbonAction(QStringLiteral("Desfazer"), this);
    m_refazer = new RibbonAction(QStringLiteral("Refazer"), this);
    m_selecionarTudo = new RibbonAction(QStringLiteral("Selecionar Tudo"), this);
    // Each takes the platform's first key of its standard key (Ctrl+Z,
    // Ctrl+A) and no other; redo has no standard key of that shape.
    m_desfazer->setShortcut(QKeySequence(QKeySequence::Undo));
    m_refazer->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
    m_selecionarTudo->setShortcut(QKeySequence(QKeySequence::SelectAll));
    for (QAction *action : {m_desfazer, m_refazer, m_selecionarTudo})
        action->setShortcutContext(Qt::WindowShortcut);
    addActions({m_desfazer, m_refazer, m_selecionarTudo});

    for (QAction *action : {m_salvar, m_fecharJanela, m_desfazer, m_refazer, m_selecionarTudo})
        static_cast<RibbonAction *>(action)->setLargeImageIndex(PocketCommandPicture(action->text()));
    file->addItem(m_salvar);
    file->addItem(m_fecharJanela);
    m_templates = new RibbonAction(QStringLiteral("Templates"), this);
    static_cast<RibbonAction *>(m_templates)->setLargeImageIndex(PocketCommandPicture(m_templates->text()));
    file->addItem(m_templates);
    connect(m_templates, &QAction::triggered, this, [this] { TemplatesCommand(); });
    edit->addItem(m_desfazer, RibbonItemSize::Small);
    edit->addItem(m_refazer, RibbonItemSize::Small);
    edit->addItem(m_selecionarTudo, RibbonItemSize::Small);

    buildCommands(home);
    buildContextMenu();

    connect(m_salvar, &QAction::triggered, this, [this] { SaveChanges(); });
    connect(m_fecharJanela, &QAction::triggered, this, [this] { CloseEditor(); });
    connectCommand(m_desfazer, [this] { UndoCommand(); });
    connectCommand(m_refazer, [this] { RedoCommand(); });
    connectCommand(m_selecionarTudo, [this] { SelectAllObjects(); });
}

void TFormPocket::connectCommand(QAction *action, std::function<void()> run)
{
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
        run();
        // The keys go back to the stage (the window's focus proxy), so that
        // they act on the selection the command left.
        setFocus(Qt::OtherFocusReason);
    });
}

QAction *TFormPocket::addCommand(RibbonSubItem *menu, const QString &menuPath, const QString &caption,
                                 std::function<void()> run)
{
    // The caption stands whole: "Grade On/Off" is one command, not a path.
    const QString path = menuPath + caption;
    auto *action = new RibbonAction(caption, this);
    action->setLargeImageIndex(PocketCommandPicture(path));
    menu->addItem(action);
    connectCommand(action, std::move(run));
    m_commands.insert(path, action);
    return action;
}

void TFormPocket::buildCommands(RibbonTab *home)
{
    RibbonGroup *group = home->addGroup(QStringLiteral("Tela"));
    auto *organizar = new RibbonSubItem(QStringLiteral("Organizar"), this);
    auto *alinhamento = new RibbonSubItem(QStringLiteral("Alinhamento"), this);
    auto *horizontal = new RibbonSubItem(QStringLiteral("Horizontal"), this);
    auto *vertical = new RibbonSubItem(QStringLiteral("Vertical"), this);
    auto *controle = new RibbonSubItem(QStringLiteral("Controle"), this);
    organizar->addItem(alinhamento);
    alinhamento->addItem(horizontal);
    alinhamento->addItem(vertical);
    organizar->addItem(controle);
    for (auto [item, path] : {std::pair{organizar, "Organizar"}, {alinhamento, "Organizar/Alinhamento"},
                              {horizontal, "Organizar/Alinhamento/Horizontal"},
                              {vertical, "Organizar/Alinhamento/Vertical"}, {controle, "Organizar/Controle"}})
        item->setLargeImageIndex(PocketCommandPicture(QLatin1String(path)));
    group->addItem(organizar);

    const QString h = QStringLiteral("Organizar/Alinhamento/Horizontal/");
    const QString v = QStringLiteral("Organizar/Alinhamento/Vertical/");
    addCommand(horizontal, h, QStringLiteral("A Esquerda"), [this] { alignCommand(QStringLiteral("Botão a Esquerda")); });
    addCommand(horizontal, h, QStringLiteral("A Direita"), [this] { alignCommand(QStringLiteral("Botão a Direita")); });
    addCommand(horizontal, h, QStringLiteral("Centralizar"), [this] { alignCommand(QStringLiteral("Mediana Horizontal")); });
    addCommand(vertical, v, QStringLiteral("Acima"), [this] { alignCommand(QStringLiteral("Botão Acima")); });
    addCommand(vertical, v, QStringLiteral("Abaixo"), [this] { alignCommand(QStringLiteral("Botão Abaixo")); });
    addCommand(vertical, v, QStringLiteral("Centralizar"), [this] { alignCommand(QStringLiteral("Mediana Vertical")); });

    const QString c = QStringLiteral("Organizar/Controle/");
    const QString o = QStringLiteral("Organizar/");
    addCommand(controle, c, QStringLiteral("Trazer para Frente"), [this] { orderCommand(QStringLiteral("BringToFront")); });
    addCommand(controle, c, QStringLiteral("Mandar para Trás"), [this] { orderCommand(QStringLiteral("SendToBack")); });
    addCommand(controle, c, QStringLiteral("Atualizar Ordem"), [this] { RenumberOrder(); });

    addCommand(organizar, o, QStringLiteral("Grade On/Off"), [this] { m_stage->SetGrade(!m_stage->Grade()); });
    addCommand(organizar, o, QStringLiteral("Limpar Imagem do Componente"), [this] {
        confirmedCommand(QStringLiteral("Você deseja limpar as imagens dos componentes selecionados?"),
                         QStringLiteral("Apagar"), QStringLiteral("Imagem"));
    });
    addCommand(organizar, o, QStringLiteral("Limpar lista de ações"), [this] {
        confirmedCommand(QStringLiteral("Você deseja limpar as ações definidas aos botões selecionados?"),
                         QStringLiteral("LimparAcoes"), QStringLiteral("Imagem"));
    });

    auto *propriedades = new RibbonSubItem(QStringLiteral("Propriedades da Tela"), this);
    auto *fundo = new RibbonSubItem(QStringLiteral("Imagem de Fundo"), this);
    propriedades->addItem(fundo);
    propriedades->setLargeImageIndex(PocketCommandPicture(QStringLiteral("Propriedades da Tela")));
    fundo->setLargeImageIndex(PocketCommandPicture(QStringLiteral("Propriedades da Tela/Imagem de Fundo")));
    group->addItem(propriedades);
    const QString f = QStringLiteral("Propriedades da Tela/Imagem de Fundo/");
    const QString p = QStringLiteral("Propriedades da Tela/");
    addCommand(fundo, f, QStringLiteral("Selecionar Imagem de Fundo"), [this] { chooseBackgroundPicture(); });
    addCommand(fundo, f, QStringLiteral("Selecionar imagem para esse menu"), [this] {
        if (m_editing && !m_detached)
            emit m_editing->backgroundForMenuAsked(MenuIndex(), ScreenIndex(), ScreenId());
    });
    addCommand(fundo, f, QStringLiteral("Selecionar imagem para todo o projeto"), [this] {
        if (m_editing && !m_detached)
            emit m_editing->backgroundForProjectAsked(MenuIndex());
    });
    addCommand(fundo, f, QStringLiteral("Apagar Imagem de Fundo"), [this] { clearBackgroundPicture(); });
    addCommand(propriedades, p, QStringLiteral("Cor do Fundo"), [this] {
        TColor color = m_stage->Color();
        if (m_chooseColor(color)) {
            m_stage->SetColor(color);
            MarkModified();
        }
    });
}

QAction *TFormPocket::addMenuCommand(QMenu *menu, const QString &path, std::function<void()> run)
{
    QAction *action = menu->addAction(path.section(QLatin1Char('/'), -1));
    connectCommand(action, std::move(run));
    m_commands.insert(path, action);
    return action;
}

void TFormPocket::buildContextMenu()
{
    // Every command below calls its member by name. A lambda that calls a
    // member through a pointer to member function, on an object it reaches
    // through its captured `this`, is miscompiled by g++ 12 with
    // -fsanitize=undefined: the non-virtual call reads `this` from a slot
    // only the virtual branch fills.
    m_contextMenu = new QMenu(this);
    m_contextDesfazer = addMenuCommand(m_contextMenu, QStringLiteral("Contexto/Desfazer"), [this] { contextUndo(); });
    m_contextRefazer = addMenuCommand(m_contextMenu, QStringLiteral("Contexto/Refazer"), [this] { contextRedo(); });
    QAction *all = addMenuCommand(m_contextMenu, QStringLiteral("Contexto/Selecionar Tudo"), [this] { SelectAllObjects(); });
    m_contextDesfazer->setShortcut(m_desfazer->shortcut());
    m_contextRefazer->setShortcut(m_refazer->shortcut());
    all->setShortcut(m_selecionarTudo->shortcut());
    m_contextMenu->addSeparator();

    // The stage's editing keys as commands; the keys go on working on the
    // stage, which keeps the focus.
    const auto stageCommand = [this](const QString &caption, std::function<void()> run, QKeySequence keys) {
        QAction *action = addMenuCommand(m_contextMenu, QStringLiteral("Contexto/") + caption, std::move(run));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
    };
    stageCommand(QStringLiteral("Recortar"), [this] { m_stage->CutCommand(); }, QKeySequence(QKeySequence::Cut));
    stageCommand(QStringLiteral("Copiar"), [this] { m_stage->CopyCommand(); }, QKeySequence(QKeySequence::Copy));
    stageCommand(QStringLiteral("Colar"), [this] { m_stage->PasteCommand(); }, QKeySequence(QKeySequence::Paste));
    stageCommand(QStringLiteral("Excluir"), [this] { m_stage->DeleteCommand(); }, QKeySequence(QKeySequence::Delete));
    m_contextMenu->addSeparator();

    QMenu *controle = m_contextMenu->addMenu(QStringLiteral("Controle"));
    addMenuCommand(controle, QStringLiteral("Contexto/Controle/Trazer para frente"),
                   [this] { orderCommand(QStringLiteral("BringToFront")); });
    addMenuCommand(controle, QStringLiteral("Contexto/Controle/Mandar para trás"),
                   [this] { orderCommand(QStringLiteral("SendToBack")); });
    addMenuCommand(m_contextMenu, QStringLiteral("Contexto/Limpar Imagem do Componente"),
                   [this] { m_commands.value(QStringLiteral("Organizar/Limpar Imagem do Componente"))->trigger(); });
    QMenu *acoes = m_contextMenu->addMenu(QStringLiteral("Ações"));
    addMenuCommand(acoes, QStringLiteral("Contexto/Ações/Editar ações"), [this] {
        SendInspectorCommand(QStringLiteral("Funcoes"), QString());
        RenumberOrder();
    });
    addMenuCommand(acoes, QStringLiteral("Contexto/Ações/Limpar lista de ações"),
                   [this] { m_commands.value(QStringLiteral("Organizar/Limpar lista de ações"))->trigger(); });
    m_stage->SetCoverMenu(m_contextMenu);
}

void TFormPocket::contextUndo()
{
    if (InspectorActive())
        m_history->Undo();
}

void TFormPocket::contextRedo()
{
    if (InspectorActive())
        m_history->Redo();
}

void TFormPocket::alignCommand(const QString &argument)
{
    if (!InspectorActive())
        return;
    if (m_editing)
        m_editing->setAlignArea(m_stage->size());
    SendInspectorCommand(QStringLiteral("Organizar"), argument);
}

void TFormPocket::orderCommand(const QString &argument)
{
    SendInspectorCommand(QStringLiteral("Controle"), argument);
    RenumberOrder();
}

void TFormPocket::confirmedCommand(const QString &question, const QString &command, const QString &argument)
{
    if (ask(question) == MessageService::Yes)
        SendInspectorCommand(command, argument);
}

void TFormPocket::chooseBackgroundPicture()
{
    if (!m_editing || m_detached)
        return;
    FileDialogSetup setup;
    setup.filter = QStringLiteral("Portable Network Graphics (*.png)|*.png");
    setup.initialDir = m_pictureDir;
    const QString chosen = m_editing->files().chooseOpenFile(setup);
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    const QString folder = ImagesFolder();
    QImage picture;
    if (!LoadPngPicture(chosen, &picture) || folder.isEmpty()) {
        m_editing->messages().notify(QuestionCaption,
                                  QStringLiteral("Não foi possível ler a imagem %1.").arg(chosen),
                                  MessageService::Icon::Error);
        return;
    }
    // A file of its own: the old one may be another screen's too, or an
    // older version's or a backup's, and stays as it is.
    const QString name =
        NewPictureNames::BackgroundPictureName(NewPictureNames::TakenNames(folder, m_editing->menuW()), ScreenId());
    // The project keeps the picture at device size; the stage shows it zoomed.
    QString error;
    if (!WriteNewPicture(picture, folder + name, &error)) {
        m_editing->messages().notify(QuestionCaption,
                                     QStringLiteral("Não foi possível gravar a imagem %1: %2.").arg(folder + name, error),
                                     MessageService::Icon::Error);
        return;
    }
    m_stage->SetImageNome(name);
    m_codec.ScalePngToZoom(picture);
    m_stage->SetImageNormal(picture);
    m_stage->update();
    MarkModified();
}

void TFormPocket::clearBackgroundPicture()
{
    if (ask(QStringLiteral("Você deseja limpar a imagem de fundo da tela?")) != MessageService::Yes)
        return;
    // The file stays in the folder; the screen just no longer names it.
    m_stage->SetImageNome(QString());
    m_stage->SetImageNormal(QImage());
    m_stage->update();
    MarkModified();
}

void TFormPocket::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeStage();
}

void TFormPocket::placeStage()
{
    // Taller when the font needs it, so no caption of the ribbon is cut.
    const int ribbonHeight = std::max(RibbonHeight, m_ribbon->sizeHint().height());
    m_ribbon->setGeometry(0, 0, width(), ribbonHeight);
    m_scroller->setGeometry(0, ribbonHeight, width(), std::max(0, height() - ribbonHeight));
    // As large as the window shows it, or as the stage needs when the window
    // is smaller than the stage: then it scrolls.
    const QSize stageRoom(m_stage->width() + 2 * StageTop, m_stage->height() + 2 * StageTop);
    m_panel->resize(m_scroller->maximumViewportSize().expandedTo(stageRoom));
    const int left = int(std::ceil((m_panel->width() - m_stage->width()) / 2.0));
    m_stage->move(std::max(0, left), StageTop);
}

void TFormPocket::SetColorScheme(int code)
{
    m_colorScheme = code;
    switch (code) {
    case 6908265:
    case 11906734:
    case 15647140: {
        // The code doubles as the panels' colour value.
        QPalette palette = m_panel->palette();
        palette.setColor(QPalette::Window, ToQColor(TColor(code)));
        m_panel->setPalette(palette);
        m_panel->setAutoFillBackground(true);
        m_ribbon->setScheme(code == 6908265   ? QStringLiteral("Black")
                            : code == 11906734 ? QStringLiteral("Silver")
                                               : QStringLiteral("Blue"));
        break;
    }
    default:
        break;
    }
    update();
}

void TFormPocket::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_detached)
        ActivateDesigner();
    // Keys let go in another window never reach this one.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        m_keysPressedWithCtrl.clear();
}

// ---------------------------------------------------------------- screen

void TFormPocket::OpenScreen(int menuIndex, int screenIndex, int screenId)
{
    SetScreenPosition(menuIndex, screenIndex, screenId);
    TMenu_Geral *model = menus();
    if (!model)
        return;
    if (menuIndex < 0 || menuIndex >= model->size() || screenIndex < 0
        || screenIndex >= (*model)[menuIndex].janelas.size())
        return;
    const TJanelas &screen = (*model)[menuIndex].janelas[screenIndex];
    m_state.NextObjectId = screen.seed;
    setWindowTitle(ScreenEditorCaption(*model, menuIndex, screen));
    m_history->ClearHistory();
    m_codec.LoadScreen(m_state, screen, model);
    RefreshUndoButtons();
    placeOnScreen();
    show();
    settleLayouts();
}

void TFormPocket::settleLayouts()
{
    // A shown window is laid out one level per turn of the event loop, and
    // a scroll area shows its bars through a queued call: whatever is still
    // pending when the window is first painted paints the ribbon and the
    // bars again. Done now, innermost widgets first, it is painted once.
    QList<QWidget *> widgets = findChildren<QWidget *>();
    std::reverse(widgets.begin(), widgets.end());
    widgets.append(this);
    for (QWidget *widget : std::as_const(widgets)) {
        QCoreApplication::sendPostedEvents(widget, QEvent::LayoutRequest);
        if (qobject_cast<QAbstractScrollArea *>(widget))
            QCoreApplication::sendPostedEvents(widget, QEvent::MetaCall);
    }
}

QSize TFormPocket::designedSize() const
{
    const int width = m_stage->width() > WideStageLimit ? m_stage->width() + WidthMargin : MinimumWindowWidth;
    return QSize(width, m_stage->height() + HeightMargin);
}

void TFormPocket::placeOnScreen()
{
    // Centred on the screen and never larger than its work area; clear of
    // the main window's ribbon when it fits below it.
    const QRect area = WorkAreaOf(this);
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QMargins margins = FrameMargins(this, owner);
    const QSize client = designedSize().boundedTo(area.size().shrunkBy(margins));
    resize(client);
    const QRect free = m_editing ? m_editing->editorArea() : QRect();
    move(CentredPreferringArea(client.grownBy(margins), area, free).topLeft());
}

void TFormPocket::SetScreenPosition(int menuIndex, int screenIndex, int screenId)
{
    m_state.MenuIndex = menuIndex;
    m_state.ScreenIndex = screenIndex;
    m_state.ScreenId = screenId;
}

// ---------------------------------------------------------------- modified mark

bool TFormPocket::SaveChanges()
{
    TMenu_Geral *model = menus();
    if (!model || !m_codec.SaveScreen(m_state, *model))
        return false;
    m_history->ClearHistory();
    RefreshUndoButtons();
    ClearModified();
    if (m_editing)
        m_editing->markProjectModified();
    return true;
}

MessageService::Result TFormPocket::AskToSave()
{
    if (!m_modified || (m_editing && m_editing->noPrompt()))
        return MessageService::NoResult;
    BringWindowBack(this);
    const MessageService::Result answer = ask(SaveQuestionText());
    if (answer == MessageService::Yes)
        SaveChanges();
    else if (answer == MessageService::No)
        ClearModified();
    return answer;
}

void TFormPocket::MarkModified()
{
    if (m_modified || m_detached)
        return;
    if (m_editing)
        m_editing->markProjectModified();
    m_modified = true;
    emit ModifiedChanged(true);
}

void TFormPocket::ClearModified()
{
    if (!m_modified)
        return;
    m_modified = false;
    emit ModifiedChanged(false);
}

QString TFormPocket::SaveQuestionText() const
{
    return QStringLiteral("Você deseja salvar as modificações da tela \" ") + windowTitle()
        + QStringLiteral(" \"?");
}

// ---------------------------------------------------------------- drawing order

void TFormPocket::RenumberOrder()
{
    ::RenumberOrder(OrderList());
    ApplyShowOrder(OrderList(), ShowOrder());
}

void TFormPocket::SetShowOrder(bool show)
{
    m_codec.SetShowOrder(show);
    ApplyShowOrder(OrderList(), show);
}

// ---------------------------------------------------------------- designer

bool TFormPocket::InspectorActive() const
{
    return m_register->Active();
}

void TFormPocket::ActivateDesigner()
{
    if (!m_editing) {
        m_register->SetActive(true);
        return;
    }
    m_editing->activateEditor(this);
    m_stage->SetMenu(menus());
}

void TFormPocket::SelectAllObjects()
{
    if (!InspectorActive())
        return;
    QList<QWidget *> all;
    for (QWidget *w : m_stage->findChildren<QWidget *>()) {
        if (IsScreenObject(w))
            all.append(w);
    }
    m_select->SelectComponents(all);
}

bool TFormPocket::SelectObjectById(int objectId, const QString &name)
{
    for (TScreenControl *control : m_stage->findChildren<TScreenControl *>()) {
        if (!IsScreenObject(control))
            continue;
        if (control->ObjectId() == objectId && control->objectName() == name) {
            // Switched on first: an editor just opened is activated by the
            // window system later, and switching on then would start from an
            // empty selection.
            if (!m_detached && !InspectorActive())
                ActivateDesigner();
            m_select->SelectComponent(control);
            return true;
        }
    }
    if (m_editing)
        m_editing->messages().notify(QuestionCaption, QStringLiteral("Não foi possível encontrar o objeto!"));
    return false;
}

void TFormPocket::clearSelection()
{
    // The inspector lets go of the selected controls before they go.
    if (TCustomInspector *inspector = m_register->DsnInspector(); inspector && InspectorActive()) {
        inspector->SetActive(false);
        m_register->ClearSelection();
        inspector->SetActive(true);
    } else {
        m_register->ClearSelection();
    }
}

void TFormPocket::ClearObjects()
{
    clearSelection();
    const QList<TScreenControl *> controls = m_stage->findChildren<TScreenControl *>();
    for (TScreenControl *control : controls) {
        if (!IsScreenObject(control))
            continue;
        OrderList().removeAll(control);
        // Freed at once: the next load names its controls afresh.
        delete control;
    }
}

void TFormPocket::SendInspectorCommand(const QString &command, const QString &argument)
{
    if (!InspectorActive())
        return;
    // The pickers and dialogs of the command open above this window.
    const DialogInvoker invoking(this);
    emit InspectorCommand(command, argument);
    if (TCustomInspector *linked = m_register->DsnInspector()) {
        if (auto *inspector = qobject_cast<TDsnInspector *>(linked)) {
            QString value = argument;
            inspector->InvokeBtnClick(command, value);
        }
    }
    MarkModified();
}

void TFormPocket::connectStage()
{
    const auto take = [this](QObject *) { TakePendingImage(); };
    const auto push = [this](QObject *) { PushUndoStep(); };
    m_stage->OnBeforeMove = take;
    m_stage->OnAfterMove = push;
    m_stage->OnBeforeCreate = take;
    m_stage->OnAfterCreate = push;
    m_stage->OnBeforeDelete = take;
    m_stage->OnAfterDelete = push;
    m_stage->OnBeforeResize = take;
    m_stage->OnAfterResize = push;
    m_stage->OnBeforeEdit = [this](QObject *) { m_codec.SnapshotScreen(m_state, m_editImage, menusOrEmpty()); };
    m_stage->OnAfterEdit = [this](QObject *) { recordInspectorEdit(); };
    m_stage->OnMoveQuery = [this](QObject *, QWidget *, bool &) {
        if (InspectorActive())
            MarkModified();
    };
    m_stage->OnDeleteQuery = [this](QObject *, QWidget *component, bool &canDelete) {
        OrderList().removeAll(static_cast<TScreenControl *>(component));
        canDelete = true;
        ApplyShowOrder(OrderList(), ShowOrder());
    };
    m_stage->OnControlCreate = [this](QObject *, QWidget *component) {
        // One made from the palette has the palette's font and lengths,
        // which are the project's whatever the zoom; a pasted one is in the
        // order list already.
        if (auto *control = qobject_cast<TScreenControl *>(component); control && !OrderList().contains(control))
            m_stage->KeepLengthsAsGiven(control);
        nameNewControl(component);
    };
    m_stage->OnCopy = [this] {
        SendInspectorCommand(QStringLiteral("Copia"), QString());
        ApplyShowOrder(OrderList(), ShowOrder());
    };
    m_stage->OnPasteAntes = [this] {
        TakePendingImage();
        if (!InspectorActive())
            return;
        // A paste lands on the stage itself, never inside a selected
        // container such as the web-page placeholder.
        if (TCustomInspector *linked = m_register->DsnInspector()) {
            if (auto *inspector = qobject_cast<TDsnInspector *>(linked))
                inspector->SelectControl(m_stage);
        }
        SendInspectorCommand(QStringLiteral("ValidaPaste"), QString());
        ApplyShowOrder(OrderList(), false);
    };
    m_stage->OnPasteDepois = [this] {
        if (m_editing && m_editing->pasteValidated()) {
            SendInspectorCommand(QStringLiteral("Desloca"), QString());
            m_editing->setPasteValidated(false);
        }
        // The pasted controls are those not yet in the order list. A control
        // copied that small comes back large enough to see, and each is
        // named and numbered here, before the step records it: a redo must
        // bring back the ids the screen keeps, not those of no control yet.
        for (TScreenControl *control : m_stage->findChildren<TScreenControl *>()) {
            if (!IsScreenObject(control) || OrderList().contains(control))
                continue;
            const QRect pasted = m_stage->ProjectBounds(control);
            QRect bounds = pasted;
            bounds.setWidth(std::max(bounds.width(), SmallestControlExtent));
            bounds.setHeight(std::max(bounds.height(), SmallestControlExtent));
            if (bounds != pasted)
                m_stage->SetProjectBounds(control, bounds);
            nameNewControl(control);
        }
        m_stage->RefreshSelection();
        ApplyShowOrder(OrderList(), ShowOrder());
        PushUndoStep();
    };
    m_stage->OnCoverDblClick = [this](QObject *, QWidget *component) {
        if (component == m_stage) {
            SendInspectorCommand(QStringLiteral("Funcoes"), QString());
            RenumberOrder();
            return;
        }
        // The control's own dialog: actions of a button, binding of a slider.
        // What it changes is the editor's to store, so it marks the editor.
        QString word;
        if (qobject_cast<TPNGButton *>(component) || qobject_cast<TPNGFeedBack *>(component))
            word = QStringLiteral("Funcoes");
        else if (qobject_cast<TFeedBackTrackBar *>(component))
            word = QStringLiteral("Monitoramento");
        if (word.isEmpty() || !InspectorActive())
            return;
        m_register->SelectOnly(component);
        SendInspectorCommand(word, QString());
    };
}

void TFormPocket::nameNewControl(QWidget *component)
{
    auto *control = qobject_cast<TScreenControl *>(component);
    // A pasted control was named as its paste ended; the designer's word of
    // it, which comes later, finds it in the order list.
    if (!control || OrderList().contains(control))
        return;
    const QString name = m_codec.NewNameFor(m_state.StoredCopy, component);
    if (name.isEmpty())
        return;
    control->PrepareNewControl();
    giveDrawnSize(control);
    control->setObjectName(name);
    control->SetObjectId(m_state.NextObjectId++);
    control->SetScreenId(m_state.ScreenId);
    OrderList().append(control);
    control->SetOrderIndex(int(OrderList().size()) - 1);
    control->SetShowOrder(true);
    ApplyShowOrder(OrderList(), ShowOrder());
    MarkModified();
}

void TFormPocket::giveDrawnSize(TScreenControl *control)
{
    const ControlKind *kind = ControlKindOf(control);
    if (!kind)
        return;
    const QSize usual = kind->object->usualSize;
    const auto extent = [](int drawn, int usualLength) {
        return drawn >= SmallestControlExtent ? drawn : std::max(SmallestControlExtent, usualLength);
    };
    const QRect drawn = m_stage->ProjectBounds(control);
    QRect bounds = drawn;
    bounds.setWidth(extent(drawn.width(), usual.width()));
    bounds.setHeight(extent(drawn.height(), usual.height()));
    if (bounds == drawn)
        return;
    m_stage->SetProjectBounds(control, bounds);
    // The handles and the inspector still show what the drag gave.
    m_stage->RefreshSelection();
}

// ---------------------------------------------------------------- undo

void TFormPocket::TakePendingImage()
{
    m_codec.SnapshotScreen(m_state, m_pendingImage, menusOrEmpty());
}

void TFormPocket::PushUndoStep()
{
    auto after = std::make_unique<TCtrlZItem>();
    m_codec.SnapshotScreen(m_state, after->screen, menusOrEmpty());
    pushStep(m_pendingImage, std::move(after));
}

void TFormPocket::pushStep(const TJanelas &before, std::unique_ptr<TCtrlZItem> after)
{
    auto first = std::make_unique<TCtrlZItem>();
    first->screen = before;
    m_history->AddState(std::move(first), std::move(after));
    RefreshUndoButtons();
}

void TFormPocket::recordInspectorEdit()
{
    if (m_detached)
        return;
    auto after = std::make_unique<TCtrlZItem>();
    m_codec.SnapshotScreen(m_state, after->screen, menusOrEmpty());
    // A cancelled dialog, a refused or an unchanged value: nothing that the
    // screen keeps has changed.
    if (after->screen == m_editImage)
        return;
    pushStep(m_editImage, std::move(after));
    // Keyboard moves not yet recorded belong to this step's "before" now.
    m_noPendingImage = true;
    m_pendingMoves = 0;
    MarkModified();
}

void TFormPocket::UndoCommand()
{
    const TControlZState state = m_history->GetState();
    if (state.availability == 0 || state.availability == 3)
        m_history->Undo();
}

void TFormPocket::RedoCommand()
{
    const TControlZState state = m_history->GetState();
    if (state.availability == 1 || state.availability == 3)
        m_history->Redo();
}

void TFormPocket::RefreshUndoButtons()
{
    RefreshUndoButtons(m_history->GetState());
}

void TFormPocket::RefreshUndoButtons(TControlZState state)
{
    const bool filled = state.fill == 1 || state.fill == 2;
    const bool undo = filled && (state.availability == 0 || state.availability == 3);
    const bool redo = filled && (state.availability == 1 || state.availability == 3);
    for (QAction *action : {m_desfazer, m_contextDesfazer})
        action->setEnabled(undo);
    for (QAction *action : {m_refazer, m_contextRefazer})
        action->setEnabled(redo);
}

void TFormPocket::replay(const TCtrlZItem *item, quint32 packedState)
{
    if (!item) {
        RefreshUndoButtons(TControlZState{});
        return;
    }
    // The entry lives in the history, which the rebuild does not touch; copy
    // it all the same so the load never reads a record that moves under it.
    const TJanelas screen = item->screen;
    ClearObjects();
    m_codec.LoadScreen(m_state, screen, menus());
    ActivateDesigner();
    MarkModified();
    TControlZState state;
    state.fill = quint8(packedState & 0xFF);
    state.position = quint8((packedState >> 8) & 0xFF);
    state.availability = quint8((packedState >> 16) & 0xFF);
    RefreshUndoButtons(state);
}

// ---------------------------------------------------------------- keyboard

void TFormPocket::keyDown(QKeyEvent *event)
{
    // The Ctrl keys of the table act when their key is let go, as pressed:
    // the user (and the window system) may let go of Ctrl first.
    if (!event->isAutoRepeat()) {
        if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier)
            m_keysPressedWithCtrl.insert(event->key());
        else
            m_keysPressedWithCtrl.remove(event->key());
    }
    const QString direction = MoveDirection(event);
    if (direction.isEmpty() || !InspectorActive())
        return;
    if (m_noPendingImage) {
        TakePendingImage();
        m_noPendingImage = false;
    }
    ++m_pendingMoves;
    SendInspectorCommand(QStringLiteral("MOVE"), direction);
}

void TFormPocket::keyUp(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const int key = event->key();
    if (!MoveDirection(event).isEmpty()) {
        if (!event->isAutoRepeat() && !m_noPendingImage && m_pendingMoves >= MovesPerUndoStep) {
            PushUndoStep();
            m_noPendingImage = true;
            m_pendingMoves = 0;
        }
        return;
    }
    if (event->isAutoRepeat())
        return;
    const bool pressedWithCtrl = m_keysPressedWithCtrl.remove(key);
    if (mods != Qt::ControlModifier && !pressedWithCtrl)
        return;
    if (key == Qt::Key_Y || key == Qt::Key_F10)
        RedoCommand();
    else if (key == Qt::Key_A || (keypad && key == Qt::Key_1))
        SelectAllObjects();
}

// ---------------------------------------------------------------- closing

bool TFormPocket::CloseEditor()
{
    return close();
}

void TFormPocket::CloseWithoutQuestion()
{
    m_closeQuestionDetached = true;
    close();
    m_closeQuestionDetached = false;
}

void TFormPocket::closeEvent(QCloseEvent *event)
{
    const bool noPrompt = m_editing && m_editing->noPrompt();
    if (!m_closeQuestionDetached && m_modified && !noPrompt && !m_detached) {
        BringWindowBack(this);
        switch (ask(SaveQuestionText())) {
        case MessageService::Yes:
            // A store that failed keeps the window and its changes.
            if (!SaveChanges()) {
                event->ignore();
                return;
            }
            break;
        case MessageService::No:
            ClearModified();
            break;
        default:
            event->ignore();
            return;
        }
    }
    finishClose();
    event->accept();
}

void TFormPocket::finishClose()
{
    clearSelection();
    leaveOpenScreens();
}

void TFormPocket::leaveOpenScreens()
{
    if (m_editing)
        m_editing->removeEditor(this);
}

void TFormPocket::dropModel()
{
    // The project this editor showed is gone: whatever it holds belongs to
    // no model any more and must never be stored into the new one.
    m_detached = true;
    m_modified = false;
    m_history->ClearHistory();
    RefreshUndoButtons();
    m_stage->SetMenu(nullptr);
    if (m_register->Active() && m_editing)
        m_editing->releaseActiveRegister(m_register);
    leaveOpenScreens();
    // Closed, not just hidden: an editor its opener frees on close goes now.
    CloseWithoutQuestion();
}

// ---------------------------------------------------------------- templates

void TFormPocket::TemplatesCommand()
{
    TFormTemplate *window = m_editing ? m_editing->templateWindow() : nullptr;
    TMenu_Geral *model = menus();
    if (!window || !model)
        return;
    if (m_editing->messages().ask(QuestionCaption,
                                  QStringLiteral("Antes de capturar uma janela como template,\r\n"
                                                 " é necessário Salvá-la. Você deseja fazê-lo?"),
                                  MessageService::Buttons::YesNo, MessageService::Icon::Information)
        != MessageService::Yes)
        return;
    if (!SaveChanges())
        return;
    TMyMenu &menu = (*model)[m_state.MenuIndex];
    TJanelas &record = menu.janelas[m_state.ScreenIndex];
    record.stageheight = m_stage->height();
    record.stagewidth = m_stage->width();
    window->SetContext(m_editing);
    window->SetOwnerEditor(this);
    window->SetColorScheme(m_colorScheme);
    window->SetPosition(m_state.MenuIndex, m_state.ScreenIndex, m_state.ScreenId);
    window->SetScreen(record);
    window->SetSourcePictureFolder(m_codec.ImagesFolder());
    // The template window applies its template to this very editor and
    // shows it again: closed, it is kept until that window is done.
    const QPointer<TFormPocket> self(this);
    const bool freedOnClose = testAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_DeleteOnClose, false);
    CloseWithoutQuestion();
    window->SetNames(menu.nome, record.nome);
    window->FormShow();
    {
        // Opened from this editor, which is back and active once it closes.
        const DialogInvoker invoking(this);
        m_editing->runModal(*window);
    }
    if (!self)
        return;
    setAttribute(Qt::WA_DeleteOnClose, freedOnClose);
    // The window is done with this editor: it is open again, also when
    // nothing was applied; when its project went meanwhile, it goes too.
    if (m_editing && !m_detached) {
        m_editing->addEditor(this);
        show();
        raise();
    } else if (freedOnClose) {
        deleteLater();
    }
}

void TFormPocket::ApplyTemplate(const TJanelas &record, const QString &templateFolder)
{
    TMenu_Geral *model = menus();
    if (!model || m_state.MenuIndex < 0 || m_state.MenuIndex >= model->size() || m_state.ScreenIndex < 0
        || m_state.ScreenIndex >= (*model)[m_state.MenuIndex].janelas.size())
        return;
    m_closeQuestionDetached = true;
    ClearObjects();
    TJanelas applied = record;
    int objectSeed = m_editing->project().ObjectSeed;
    QString error;
    if (!TemplateCapture::CopyTemplateImages(applied, templateFolder, m_codec.ImagesFolder(), m_state.MenuIndex,
                                             m_state.ScreenIndex, objectSeed, &error,
                                             NewPictureNames::PictureNamesOf(*model)))
        m_editing->messages().notify(QuestionCaption, error, MessageService::Icon::Warning);
    m_editing->project().ObjectSeed = objectSeed;
    // Ids handed out by the template must never be handed out again.
    applied.seed = TemplateCapture::NextObjectId(applied);
    (*model)[m_state.MenuIndex].janelas[m_state.ScreenIndex] = applied;
    m_state.NextObjectId = applied.seed;
    m_templateApplied = true;
    m_history->ClearHistory();
    m_codec.LoadScreen(m_state, applied, model);
    for (TScreenControl *control : m_stage->findChildren<TScreenControl *>())
        control->show();
    m_stage->update();
    RefreshUndoButtons();
    MarkModified();
    m_closeQuestionDetached = false;
}
