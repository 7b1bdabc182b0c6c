#pragma once

#include "controls/widgets/CtrlZ.h"
#include "core/model/Types_Zent.h"
#include "designer/widgets/DsnStage.h" // the codec hands out its stage
#include "editors/forms/TemplateTarget.h"
#include "editors/widgets/ScreenCodec.h"
#include "platform/widgets/MessageService.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QFrame;
class QKeyEvent;
class QMenu;
class QScrollArea;
class RibbonBar;
class RibbonSubItem;
class RibbonTab;
class TDsnDpRegister;
class TDsnSelect;
class TDsnStage;
class EditingContext;
class TScreenControl;

// The window in which one screen of the project is designed. It owns a design
// stage, the register and selection partner that edit it, and an undo history
// of whole-screen snapshots. The screen goes in and out of the project model
// through the screen codec; editing commands on the selection go out as
// command word pairs for the main window's dispatcher.
//
// An editor works on the model the main window holds when it is made. When
// that model is replaced (New, Open) the editor lets go of it and never
// stores into the project that took its place.
class TFormPocket : public QWidget, public TemplateTarget {
    Q_OBJECT
    Q_INTERFACES(TemplateTarget)
public:
    static const QString QuestionCaption;
    static constexpr int MinimumWindowWidth = 329;
    static constexpr int WideStageLimit = 292;
    static constexpr int WidthMargin = 37;
    static constexpr int HeightMargin = 163;
    // Keyboard moves collected into one undo step.
    static constexpr int MovesPerUndoStep = 10;
    // No control the user draws, pastes, resizes or sizes in the inspector
    // is narrower or lower than this many of the project's pixels, whatever
    // the zoom; a click or a shorter drag gives the kind's usual size that
    // way (and no less than this).
    static constexpr int SmallestControlExtent = 16;

    // Answers a three-button question: Yes (Sim), No (Não), Cancel
    // (Cancelar), NoResult otherwise.
    using QuestionRoutine = std::function<MessageService::Result(const QString &text)>;

    explicit TFormPocket(EditingContext *context, QWidget *parent = nullptr);
    ~TFormPocket() override;

    // ---- the screen being edited
    void OpenScreen(int menuIndex, int screenIndex, int screenId);
    void SetScreenPosition(int menuIndex, int screenIndex, int screenId);
    int MenuIndex() const override { return m_state.MenuIndex; }
    int ScreenIndex() const override { return m_state.ScreenIndex; }
    int ScreenId() const override { return m_state.ScreenId; }
    void SetImagesFolder(const QString &folder) { m_codec.SetImagesFolder(folder); }
    QString ImagesFolder() const { return m_codec.ImagesFolder(); }
    int ColorScheme() const { return m_colorScheme; }
    void SetColorScheme(int code);

    // ---- storing and the modified mark
    // Stores the controls into the model's screen record, clears the undo
    // history and the modified mark and marks the project modified. False,
    // with the mark kept, when nothing could be stored (the screen is no
    // longer in the model, or the model was replaced).
    bool SaveChanges();
    // When modified and the main window's NoPrompt is off: shows the window
    // and asks whether to store. Sim stores, Não drops the modified mark.
    // The answer, or NoResult when nothing was asked.
    MessageService::Result AskToSave();
    bool Modified() const { return m_modified; }
    void MarkModified();
    void ClearModified();
    // The model this editor was made on has been replaced.
    bool Detached() const { return m_detached; }

    // ---- drawing order
    TScreenControlList &OrderList() { return m_state.OrderList; }
    void RenumberOrder();
    bool ShowOrder() const { return m_codec.ShowOrder(); }
    void SetShowOrder(bool show);

    // ---- selection and the designer
    // Whether this editor's register (and with it the inspector) is on.
    bool InspectorActive() const;
    // Makes this editor's register the main window's active one.
    void ActivateDesigner();
    void SelectAllObjects();
    // Selects the first stored kind of control with that id and exactly
    // that name; tells the user when there is none. False when none.
    bool SelectObjectById(int objectId, const QString &name);
    // Frees every control of the eight kinds.
    void ClearObjects();
    // Emits the pair for the dispatcher while the inspector is active, then
    // marks the editor modified; nothing otherwise.
    void SendInspectorCommand(const QString &command, const QString &argument);

    // ---- undo
    void TakePendingImage();
    void PushUndoStep();
    // The ribbon commands: act only when the history has that way to go.
    void UndoCommand();
    void RedoCommand();
    void RefreshUndoButtons();
    void RefreshUndoButtons(TControlZState state);

    // ---- templates
    // "Templates": stores the screen, closes the editor and shows the
    // template window for it; the editor comes back when that window closes.
    void TemplatesCommand();
    // Replaces the screen by the template window's record: its pictures are
    // copied from templateFolder into the project under new names, the next
    // object id rises above every id of the record and the editor is marked
    // modified.
    void ApplyTemplate(const TJanelas &record, const QString &templateFolder) override;
    bool TemplateApplied() const { return m_templateApplied; }
    QAction *TemplatesAction() const { return m_templates; }

    // ---- closing
    // The close query as the window's close: may ask, may refuse. True when
    // the editor closed.
    bool CloseEditor();
    // Closes without a question (the caller asked or decided already).
    void CloseWithoutQuestion();
    // The window's caption in the save question.
    QString SaveQuestionText() const;

    // Questions go to the editing context's askUser() unless a routine is given.
    void SetQuestionRoutine(QuestionRoutine routine) { m_question = std::move(routine); }
    // Picks a colour starting from the given one; false when cancelled.
    using ColorRoutine = std::function<bool(TColor &color)>;
    void SetColorRoutine(ColorRoutine routine) { m_chooseColor = std::move(routine); }

    // ---- parts
    TDsnStage *Stage() const { return m_stage; }
    TDsnDpRegister *Register() const { return m_register; }
    TDsnSelect *Select() const { return m_select; }
    TCtrlZObj *History() const { return m_history; }
    TScreenCodec &Codec() { return m_codec; }
    // The edited screen's place in the model, next object id, order and stored copy.
    const ScreenEditState &EditState() const { return m_state; }
    RibbonBar *Ribbon() const { return m_ribbon; }
    QMenu *ContextMenu() const { return m_contextMenu; }
    QAction *DesfazerAction() const { return m_desfazer; }
    QAction *RefazerAction() const { return m_refazer; }
    QAction *SelecionarTudoAction() const { return m_selecionarTudo; }
    QAction *SalvarAction() const { return m_salvar; }
    QAction *FecharJanelaAction() const { return m_fecharJanela; }
    // A command of the ribbon's drop-downs or of the stage's context menu
    // ("Contexto/...") by its path of captions, such as
    // "Organizar/Controle/Atualizar Ordem"; null when there is none.
    QAction *CommandAction(const QString &path) const { return m_commands.value(path); }

signals:
    // An editing command on the selection for the main window's dispatcher.
    void InspectorCommand(const QString &command, const QString &argument);
    // The modified mark changed (the menu tree bolds the screen's node).
    void ModifiedChanged(bool modified);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildRibbon();
    void buildCommands(RibbonTab *home);
    void buildContextMenu();
    // Every command of the ribbon and of the context menu runs through this:
    // once it has run, the stage has the keys.
    void connectCommand(QAction *action, std::function<void()> run);
    QAction *addMenuCommand(QMenu *menu, const QString &path, std::function<void()> run);
    // A command of a ribbon menu, known by its menu's path and its caption.
    QAction *addCommand(RibbonSubItem *menu, const QString &menuPath, const QString &caption,
                        std::function<void()> run);
    // The context menu's undo and redo act only while the register is on.
    void contextUndo();
    void contextRedo();
    void alignCommand(const QString &argument);
    void orderCommand(const QString &argument);
    void confirmedCommand(const QString &question, const QString &command, const QString &argument);
    void chooseBackgroundPicture();
    void clearBackgroundPicture();
    void connectStage();
    void placeStage();
    // Delivers the layout work a show left pending, before the first paint.
    void settleLayouts();
    // The window's size for its stage; the screen may allow less.
    QSize designedSize() const;
    void placeOnScreen();
    void keyDown(QKeyEvent *event);
    void keyUp(QKeyEvent *event);
    void replay(const TCtrlZItem *item, quint32 packedState);
    void pushStep(const TJanelas &before, std::unique_ptr<TCtrlZItem> after);
    // A value applied in the inspector: an undo step of its own and a mark,
    // when it changed what the screen keeps.
    void recordInspectorEdit();
    void nameNewControl(QWidget *component);
    // Either way a click or too short a drag left the control smaller than
    // SmallestControlExtent, it takes its kind's usual size.
    void giveDrawnSize(TScreenControl *control);
    void dropModel();
    void leaveOpenScreens();
    void finishClose();
    void clearSelection();
    MessageService::Result ask(const QString &text);
    TMenu_Geral *menus() const;
    const TMenu_Geral &menusOrEmpty() const;

    QPointer<EditingContext> m_editing;
    RibbonBar *m_ribbon = nullptr;
    QFrame *m_panel = nullptr;
    // Shows the panel; scrolls when the screen is too small for the window.
    QScrollArea *m_scroller = nullptr;
    TDsnStage *m_stage = nullptr;
    TDsnDpRegister *m_register = nullptr;
    TDsnSelect *m_select = nullptr;
    TCtrlZObj *m_history = nullptr;
    TScreenCodec m_codec;
    ScreenEditState m_state;

    QAction *m_desfazer = nullptr;
    QAction *m_refazer = nullptr;
    QAction *m_selecionarTudo = nullptr;
    QAction *m_salvar = nullptr;
    QAction *m_fecharJanela = nullptr;
    QAction *m_templates = nullptr;
    bool m_templateApplied = false;
    QMenu *m_contextMenu = nullptr;
    QAction *m_contextDesfazer = nullptr;
    QAction *m_contextRefazer = nullptr;

    int m_colorScheme = 0;
    bool m_modified = false;
    bool m_detached = false;
    bool m_closeQuestionDetached = false;
    TJanelas m_pendingImage;
    TJanelas m_editImage; // the screen before the inspector's edit
    bool m_noPendingImage = true;
    int m_pendingMoves = 0;
    // Keys held down that were pressed with Ctrl alone.
    QSet<int> m_keysPressedWithCtrl;
    QuestionRoutine m_question;
    QHash<QString, QAction *> m_commands;
    ColorRoutine m_chooseColor;
    QString m_pictureDir;
};
