#pragma once

#include "core/model/Types_Zent.h"
#include "designer/widgets/DsnTypes.h"

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QStringList>

#include <QMenu>
class TDsnOverlay;
class TDsnRegister;
class TDsnStage;
class TScreenControl;

// The stage a widget lies on (the widget itself when it is one), or null.
TDsnStage *StageOf(const QWidget *widget);

// Outline and snap settings of a stage's drags.
struct TRubberband {
    TColor Color = 8421504; // mid grey
    int PenWidth = 2;
    int MoveWidth = 8;  // horizontal snap step of moving, creating and resizing
    int MoveHeight = 8; // vertical snap step
};

// The panel on which the controls of one screen lie while it is designed. It
// draws the background picture and the grids, carries the designer's settings
// and events, and forwards the editing keys to the register bound to it.
// Without an active register it is a plain panel.
class TDsnStage : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QImage ImageNormal READ ImageNormal WRITE SetImageNormal)
    Q_PROPERTY(QString ImageNome READ ImageNome WRITE SetImageNome)
    Q_PROPERTY(bool Grade READ Grade WRITE SetGrade)
    Q_PROPERTY(int GradeTamanho READ GradeTamanho WRITE SetGradeTamanho)
    Q_PROPERTY(bool Grade2 READ Grade2 WRITE SetGrade2)
    Q_PROPERTY(int Grade2Tamanho READ Grade2Tamanho WRITE SetGrade2Tamanho)
    Q_PROPERTY(QStringList SelfProps READ SelfProps WRITE SetSelfProps)
    Q_PROPERTY(QStringList OutProps READ OutProps WRITE SetOutProps)

public:
    explicit TDsnStage(QWidget *parent = nullptr);
    ~TDsnStage() override;

    QImage ImageNormal() const { return m_imageNormal; }
    void SetImageNormal(const QImage &image);
    // Background colour as the screen record keeps it; white until set.
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    // File name of the background, kept for the holder.
    QString ImageNome() const { return m_imageNome; }
    void SetImageNome(const QString &name) { m_imageNome = name; }
    bool Grade() const { return m_grade; }
    // Turns both grids on or off.
    void SetGrade(bool on);
    int GradeTamanho() const { return m_gradeTamanho; }
    void SetGradeTamanho(int spacing);
    bool Grade2() const { return m_grade2; }
    void SetGrade2(bool on);
    int Grade2Tamanho() const { return m_grade2Tamanho; }
    void SetGrade2Tamanho(int spacing);
    // Lines "name|caption" offered in the context menu.
    QStringList SelfProps() const { return m_selfProps; }
    void SetSelfProps(const QStringList &lines) { m_selfProps = lines; }
    // Names left out of the context menu for two or more selected controls.
    QStringList OutProps() const { return m_outProps; }
    void SetOutProps(const QStringList &names) { m_outProps = names; }
    TRubberband &Rubberband() { return m_rubberband; }
    const TRubberband &Rubberband() const { return m_rubberband; }
    // The menu a right click on the stage or on a control on it opens while
    // designing, once the click has selected; a freed menu is forgotten.
    QMenu *CoverMenu() const { return m_coverMenu; }
    void SetCoverMenu(QMenu *menu) { m_coverMenu = menu; }
    // The project's menus, kept for the holder; the designer never reads them.
    TMenu_Geral *Menu() const { return m_menu; }
    void SetMenu(TMenu_Geral *menus) { m_menu = menus; }

    // The register bound to this stage (set by the register).
    TDsnRegister *BoundRegister() const;
    void BindRegister(TDsnRegister *reg);
    // The last palette creation produced a control still to be announced.
    bool CreatePending = false;
    // The controls' lengths are the project's pixels, shown times this
    // factor (1 unless set; a factor that is not a positive number is 1).
    double Zoom() const { return m_zoom; }
    void SetZoom(double factor);
    // A length in the project's pixels as the stage shows it (nearest
    // integer, halves to even), and back.
    int ShownLength(int projectLength) const;
    int ProjectLength(int shownLength) const;
    // A control's bounds in the project's pixels: for a screen control those
    // it was last given where it still shows them (see
    // TScreenControl::ProjectBounds), for any other widget its bounds
    // converted.
    QRect ProjectBounds(const QWidget *control) const;
    // Shows the control at bounds given in the project's pixels; a screen
    // control keeps them.
    void SetProjectBounds(QWidget *control, const QRect &project) const;
    // The same for one of the control's own lengths the zoom converts (a
    // font size, a bar's width: TScreenControl::ZoomedLengths); a property
    // the control does not keep so is converted from what it shows.
    int ProjectLengthOf(const QWidget *control, const QByteArray &name) const;
    void SetProjectLengthOf(QWidget *control, const QByteArray &name, int project) const;
    // Every own length of a screen control taken as the project's as it is
    // now: the palette gives its values in the project's pixels.
    void KeepLengthsAsGiven(QWidget *control) const;
    // No grab handle and no size typed into the inspector makes a control of
    // this stage narrower or lower than this many of the project's pixels,
    // whatever the zoom; 0 sets no limit.
    int SmallestControlExtent() const { return m_smallestControlExtent; }
    void SetSmallestControlExtent(int pixels) { m_smallestControlExtent = qMax(0, pixels); }
    // That extent as the stage shows it.
    int SmallestShownExtent() const { return ShownLength(m_smallestControlExtent); }
    // After a grab handle resized the control from shownBefore: a width
    // (height) it changed to the smallest shown extent or less is the
    // smallest extent in the project, however the zoom rounds it; other
    // lengths stay as the control keeps them.
    void KeepResizedBounds(QWidget *control, const QRect &shownBefore) const;

    // Forwarded to the bound register; nothing without one.
    void DeleteSelection();
    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();
    // What the editing keys do, for the commands of the stage's window too:
    // Ctrl+C raises OnCopy and copies, Ctrl+X cuts, Ctrl+V raises
    // OnPasteAntes, pastes and raises OnPasteDepois (also when nothing was
    // pasted), Delete deletes. The events are raised while the register is
    // off too, but the register acts only while it is on.
    void CopyCommand();
    void CutCommand();
    void PasteCommand();
    void DeleteCommand();
    // Handles re-placed and inspector values re-read.
    void RefreshSelection();

    // A component was made by a creation or a paste. Once the operation that
    // made it has returned, and in the order of the calls: OnControlCreate,
    // then OnAfterCreate when a creation is pending and the event is assigned.
    void PostControlCreated(QWidget *component);

    // Appends the signature and one component record to stream (no list end).
    void SaveComponent(QByteArray &stream, const TScreenControl *component) const;
    // Frees every control of the stage, last first, then reads the component
    // list of stream onto the stage. Each component is named by
    // ReaderSetName; records of unknown classes, unknown properties and
    // values that do not fit are skipped. A list cut short or malformed loads
    // nothing and gives false with the reason in error.
    bool LoadComponents(const QByteArray &stream, QString *error = nullptr);
    // Makes a loaded component's name unique in the stage's window, raises
    // OnControlLoading and, later, OnControlLoaded.
    virtual void ReaderSetName(QWidget *component, QString &name);

    // Called with false when the register switches designing off.
    virtual void DesigningChanged(bool designing);

    // The layer the drag outlines are drawn on.
    TDsnOverlay *Overlay() const { return m_overlay; }

    // Raisers: each calls its event when assigned.
    void DeleteQuery(QObject *sender, QWidget *component, bool &canDelete) const;
    void CoverQuery(QObject *sender, QWidget *component, TCoverAccept &canCover) const;
    void SelectQuery(QObject *sender, QWidget *component, TSelectAccept &canSelect) const;
    void MoveQuery(QObject *sender, QWidget *component, bool &canMove) const;
    void Notify(const TNotifyEvent &event);

    TDeleteQuery OnDeleteQuery;
    TCoverQuery OnCoverQuery;
    TSelectQuery OnSelectQuery;
    TNotifyEvent OnFreeSelectQuery;
    TMoveQuery OnMoveQuery;
    TNotifyEvent OnBeforeMove;
    TNotifyEvent OnAfterMove;
    TNotifyEvent OnBeforeCreate;
    TNotifyEvent OnAfterCreate;
    TNotifyEvent OnBeforeDelete;
    TNotifyEvent OnAfterDelete;
    // Around a resize by a grab handle; the after event only when the
    // control's bounds changed.
    TNotifyEvent OnBeforeResize;
    TNotifyEvent OnAfterResize;
    // Around a value the user applies in the inspector (typed, chosen or set
    // through its "..." button) to controls of this stage.
    TNotifyEvent OnBeforeEdit;
    TNotifyEvent OnAfterEdit;
    TControlCreate OnControlCreate;
    TControlCreate OnControlLoading;
    TControlCreate OnControlLoaded;
    TCallCompoEditor OnCoverDblClick;
    TCallPropEditor OnMenuClick;
    TOnPaste OnPasteAntes;
    TOnPaste OnPasteDepois;
    TOnPaste OnCopy;
    TNotifyEvent OnPopup; // sender: the register's popup menu

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // The stage draws nothing that shows its focus; the base class would
    // repaint it, and every control on it, each time the focus comes or goes.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Runs a command of the bound register, if any.
    void ToRegister(void (TDsnRegister::*command)());
    bool Designing() const;
    void PaintGrid(QPainter &painter, int spacing, Qt::PenStyle style) const;
    void ControlCreated(QWidget *component);

    QImage m_imageNormal;
    TColor m_color = clWhite;
    QString m_imageNome;
    bool m_grade = false;
    int m_gradeTamanho = 20;
    bool m_grade2 = false;
    int m_grade2Tamanho = 10;
    QStringList m_selfProps;
    QStringList m_outProps;
    TRubberband m_rubberband;
    int m_smallestControlExtent = 0;
    double m_zoom = 1.0;
    QPointer<QMenu> m_coverMenu;
    TMenu_Geral *m_menu = nullptr;
    QPointer<TDsnRegister> m_register;
    TDsnOverlay *m_overlay = nullptr;
};
