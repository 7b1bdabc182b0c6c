#pragma once

#include "designer/forms/InspectorWindowHost.h"
#include "designer/widgets/DsnLinks.h"
#include "designer/widgets/DsnTypes.h"

#include <QPixmap>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class MessageService;
class TInspectorFm;

// Which standard properties the inspector shows, with their captions.
struct TShowProps {
    bool aName = false;
    bool aCaption = false;
    bool aColor = false;
    bool aTop = false;
    bool aLeft = false;
    bool aWidth = false;
    bool aHeight = false;
    bool aFont = false;
    QString aNameCp;
    QString aCaptionCp;
    QString aColorCp;
    QString aTopCp;
    QString aLeftCp;
    QString aWidthCp;
    QString aHeightCp;
    QString aFontCp;
};

struct TInspectorPos {
    int Top = 50;
    int Left = 15;
    int Width = 230;
    int Height = 400;
};

struct TGridCp {
    QString PropCp = QStringLiteral("Properties");
    QString ValueCp = QStringLiteral("Values");
    int PropWid = 90;
    int ValueWid = 100;
};

struct TInspctHlpBtn {
    bool Visible = false;
    int HelpContext = 0;
    QString Caption = QStringLiteral("Help(&H)");
};

// The property inspector: shows the merged properties of the selection in a
// floating window made when it is switched on and freed when switched off,
// writes edited values to every selected control, and passes "..." clicks and
// the screen editors' command words to OnBtnClick.
class TDsnInspector : public TCustomInspector, public InspectorWindowHost {
    Q_OBJECT
    Q_INTERFACES(InspectorWindowHost)
public:
    explicit TDsnInspector(QObject *owner = nullptr);
    ~TDsnInspector() override;

    // Lines "name|caption" shown after the standard properties.
    QStringList SelfProps;
    // Edited through the "..." button.
    QStringList BtnProps;
    // Shown as a swatch, typed as a decimal colour.
    QStringList ColorProps;
    // "." is not written back.
    QStringList TextProps;
    // Pixel properties converted by the zoom factor.
    QStringList ZoomProps;
    // The "..." button and the screen editors' command bus.
    TCallPropEditor OnBtnClick;
    TShowProps ShowProps;
    bool ShowCombo = false;
    bool StayOnTop = false;
    TInspctHlpBtn HelpButton;
    TInspectorPos Position;
    QPixmap BtnGlyph;
    QString Caption = QStringLiteral("Object Inspector");
    TGridCp Grid;

    double Zoom() const { return m_zoom; }
    // Pixel rows are shown again in the new scale.
    void SetZoom(double zoom);

    bool Active() const { return m_active; }
    // True shows the window, false frees it; nothing when unchanged.
    void SetActive(bool active) override;
    void SetTargetWindow(QWidget *target) override { m_target = target; }
    QWidget *TargetWindow() const { return m_target; }
    void GetPropLists(QStringList &names, QStringList &captions) const override;
    QStringList OutProps() const override { return m_outProps; }
    void SetOutProps(const QStringList &names) { m_outProps = names; }
    // The lists the window goes by: TextProps and ZoomProps with the shown
    // standard properties they imply (Caption; Left, Top, Height, Width).
    QStringList ShownTextProps() const;
    QStringList ShownZoomProps() const;
    void Refresh() override;
    // An unlinked receiver leaves no rows of its selection behind.
    void SetPropsReceiver(TMultiProps *receiver) override;

    virtual void ShowWindow();
    virtual void HideWindow();
    // Writes the text to every selected control, has the stage refresh its
    // selection and reads the merged values again. A text the property
    // refuses changes no control and is reported.
    void SetValue(const QString &propName, const QString &value) override;
    // The same for the given controls, which need not be the selection any
    // more: an edit started on them is written to them.
    void SetValueOn(const QList<QWidget *> &targets, const QString &propName, const QString &value) override;
    // Raises OnBtnClick with the selected controls; screen editors pass
    // command words as the property name.
    void InvokeBtnClick(const QString &propName, QString &value) override;
    bool HasButtonHandler() const override { return bool(OnBtnClick); }
    // Runs an edit the user makes in the window on targets between their
    // stage's OnBeforeEdit and OnAfterEdit, so that the window owning the
    // stage can record it; an edit inside another raises nothing more.
    void RunUserEdit(const QList<QWidget *> &targets, const std::function<void()> &edit) override;
    // Makes control the only selected one, through its designer agent.
    virtual void SelectControl(QWidget *control);
    virtual void SelectControls(const QList<QWidget *> &controls);
    // The window's frame bounds, title bar included.
    void SetWindowBounds(int left, int top, int width, int height);

    // The window while active, else null.
    TInspectorFm *Window() const;
    // Where refused values are reported; the themed box unless one is given
    // (not owned).
    void SetMessages(MessageService *messages) { m_messages = messages; }
    MessageService *Messages() const override;

private:
    // The window of the widget that holds the inspector (the main window).
    QWidget *ownerWindow() const;

    bool m_active = false;
    QStringList m_outProps;
    double m_zoom = 1.0;
    QPointer<QWidget> m_target;
    QPointer<TInspectorFm> m_window;
    MessageService *m_messages = nullptr;
    std::unique_ptr<MessageService> m_themedMessages;
    int m_userEdits = 0;
};
