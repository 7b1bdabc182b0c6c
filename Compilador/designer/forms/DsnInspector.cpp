/*
 * TDsnInspector shows the merged names and values of its TMultiProps receiver in a TInspectorFm
 * window, which ShowWindow creates and HideWindow schedules for deletion. Refresh builds the shown
 * names and captions from ShowProps and SelfProps and passes them to the window with the
 * receiver's lists. Edits come back through SetValue or SetValueOn. These write to the targets,
 * post a handle refresh to the target window, read the receiver again and refresh the grid before
 * reporting a refused text. RunUserEdit wraps the outermost edit in the stage's before and after
 * notifications, and SelectControl sends a select event to the control or to its parent.
 */
#include "designer/forms/DsnInspector.h"

#include "controls/widgets/ScreenControl.h"
#include "designer/widgets/DsnFunc.h"
#include "designer/widgets/DsnInfo.h"
#include "designer/widgets/DsnProp.h"
#include "designer/widgets/DsnStage.h"
#include "designer/forms/InspectorWindow.h"
#include "platform/widgets/MessageService.h"
#include "platform/widgets/WindowPlacement.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace {

void appendOnce(QStringList &list, const QString &name)
{
    if (!list.contains(name))
        list << name;
}

} // namespace

TDsnInspector::TDsnInspector(QObject *owner) : TCustomInspector(owner) {}

TDsnInspector::~TDsnInspector()
{
    // The QPointer is null once HideWindow has handed the window to deleteLater, so the window is
    // never deleted twice.
    delete m_window.data();
}

TInspectorFm *TDsnInspector::Window() const
{
    return m_window.data();
}

void TDsnInspector::SetZoom(double zoom)
{
    // An unchanged zoom does nothing. Without a window the zoom is only stored, and ShowWindow
    // applies it when it creates one.
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    if (!m_window)
        return;
    m_window->SetZoom(zoom);
    Refresh();
}

void TDsnInspector::SetPropsReceiver(TMultiProps *receiver)
{
    // This is worked out before the base call, which would make PropsReceiver null; the refresh
    // then empties the grid of the dropped selection.
    const bool dropped = !receiver && PropsReceiver();
    TCustomInspector::SetPropsReceiver(receiver);
    if (dropped)
        Refresh();
}

void TDsnInspector::SetActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    if (active)
        ShowWindow();
    else
        HideWindow();
}

void TDsnInspector::GetPropLists(QStringList &names, QStringList &captions) const
{
    QStringList lines;
    // Adds "name|caption", or the bare name when the caption is empty, for example "Left|X". The
    // standard names come first in a fixed order, followed by SelfProps.
    const auto add = [&lines](bool shown, const char *name, const QString &caption) {
        if (!shown)
            return;
        const QString bare = QString::fromLatin1(name);
        lines << (caption.isEmpty() ? bare : bare + QLatin1Char('|') + caption);
    };
    add(ShowProps.aCaption, "Caption", ShowProps.aCaptionCp);
    add(ShowProps.aColor, "Color", ShowProps.aColorCp);
    add(ShowProps.aFont, "Font", ShowProps.aFontCp);
    add(ShowProps.aName, "Name", ShowProps.aNameCp);
    add(ShowProps.aLeft, "Left", ShowProps.aLeftCp);
    add(ShowProps.aTop, "Top", ShowProps.aTopCp);
    add(ShowProps.aHeight, "Height", ShowProps.aHeightCp);
    add(ShowProps.aWidth, "Width", ShowProps.aWidthCp);
    lines << SelfProps;
    SplitPropList(lines, names, captions);
}

QStringList TDsnInspector::ShownTextProps() const
{
    // appendOnce compares case-sensitively, so Caption is added only if the list lacks that exact
    // spelling.
    QStringList list = TextProps;
    if (ShowProps.aCaption)
        appendOnce(list, QStringLiteral("Caption"));
    return list;
}

QStringList TDsnInspector::ShownZoomProps() const
{
    QStringList list = ZoomProps;
    if (ShowProps.aLeft)
        appendOnce(list, QStringLiteral("Left"));
    if (ShowProps.aTop)
        appendOnce(list, QStringLiteral("Top"));
    if (ShowProps.aHeight)
        appendOnce(list, QStringLiteral("Height"));
    if (ShowProps.aWidth)
        appendOnce(list, QStringLiteral("Width"));
    return list;
}

void TDsnInspector::ShowWindow()
{
    // These settings are applied only when the window is created, so changes made while it is open
    // show up the next time it is made.
    if (!m_window) {
        auto *window = new TInspectorFm(this);
        m_window = window;
        // Staying on top is staying above the program's windows as a tool
        // window does, never above other programs.
        if (!StayOnTop)
            window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
        window->SetZoom(m_zoom);
        window->SetLists(BtnProps, ColorProps, ShownTextProps(), ShownZoomProps());
        SetFrameGeometry(window, QRect(Position.Left, Position.Top, Position.Width, Position.Height), ownerWindow());
        window->SetGridCaptions(Grid.PropCp, Grid.ValueCp, Grid.PropWid, Grid.ValueWid);
        window->SetButtonGlyph(BtnGlyph);
        window->SetHelpButton(HelpButton.Visible, HelpButton.Caption);
        window->setWindowTitle(Caption);
    }
    m_window->show();
    Refresh();
}

void TDsnInspector::HideWindow()
{
    if (!m_window)
        return;
    // Freed later: this may run inside one of the window's own handlers.
    TInspectorFm *window = m_window;
    // The pointer is cleared before Detach and hide, so a Refresh they trigger finds no window.
    m_window = nullptr;
    window->Detach();
    window->hide();
    window->deleteLater();
}

void TDsnInspector::Refresh()
{
    if (!m_window)
        return;
    QStringList shownNames;
    QStringList captions;
    GetPropLists(shownNames, captions);
    // Without a receiver, empty names and values are passed, which clears the grid rows.
    const TMultiProps *props = PropsReceiver();
    m_window->Refresh(props ? props->Names() : QStringList(), props ? props->Values() : QStringList(), shownNames,
                      captions);
}

MessageService *TDsnInspector::Messages() const
{
    if (m_messages)
        return m_messages;
    // The themed service is created on first use and owned here; the const_cast lets the const
    // getter create it.
    if (!m_themedMessages)
        const_cast<TDsnInspector *>(this)->m_themedMessages = std::make_unique<ThemedMessageService>();
    return m_themedMessages.get();
}

void TDsnInspector::SetValue(const QString &propName, const QString &value)
{
    TMultiProps *props = PropsReceiver();
    if (!props)
        return;
    SetValueOn(props->Objects(), propName, value);
}

void TDsnInspector::SetValueOn(const QList<QWidget *> &targets, const QString &propName, const QString &value)
{
    // A refused text is caught so that the refresh steps below still run; the message is shown
    // afterwards.
    QString refused;
    try {
        SetPropValue(targets, propName, value);
    } catch (const EPropertyError &error) {
        refused = error.Message();
    }
    // The event is posted, so the stage handles it later; if the target window is gone, the
    // QPointer is null and nothing is posted.
    if (m_target)
        QCoreApplication::postEvent(m_target, new TDsnEvent(TDsnEventType::RefreshHandles));
    if (TMultiProps *current = PropsReceiver())
        current->Refresh();
    Refresh();
    // Reported once the grid shows the values kept.
    if (!refused.isEmpty())
        Messages()->notify(QGuiApplication::applicationDisplayName(), refused, MessageService::Icon::Error);
}

void TDsnInspector::InvokeBtnClick(const QString &propName, QString &value)
{
    const TMultiProps *props = PropsReceiver();
    // With no receiver, the handler gets an empty selection.
    const TSelectedComponents targets(props ? props->Objects() : QList<QWidget *>());
    if (OnBtnClick)
        OnBtnClick(this, targets, propName, value);
}

void TDsnInspector::RunUserEdit(const QList<QWidget *> &targets, const std::function<void()> &edit)
{
    // The stage is taken from the first target only.
    const QPointer<TDsnStage> stage = targets.isEmpty() ? nullptr : StageOf(targets.first());
    // m_userEdits counts nesting, so an edit started inside another (count already 1) raises no
    // further notifications.
    const bool outermost = m_userEdits == 0;
    if (outermost && stage)
        stage->Notify(stage->OnBeforeEdit);
    ++m_userEdits;
    edit();
    --m_userEdits;
    // The stage outlives a dialog the edit ran, even when the window went.
    if (outermost && stage)
        stage->Notify(stage->OnAfterEdit);
}

void TDsnInspector::SelectControl(QWidget *control)
{
    if (!control)
        return;
    // A control without an input surface of its own is served by the agent
    // of the control it lies on.
    QWidget *receiver = control;
    const auto *screenControl = qobject_cast<const TScreenControl *>(control);
    // A screen control with no parent is sent the event itself.
    if (screenControl && !screenControl->IsWindowed() && control->parentWidget())
        receiver = control->parentWidget();
    TDsnEvent event(TDsnEventType::SelectControl, control);
    // sendEvent delivers the event synchronously, before this returns.
    QCoreApplication::sendEvent(receiver, &event);
}

void TDsnInspector::SelectControls(const QList<QWidget *> &controls)
{
    // Each control gets its own select event, in list order.
    for (QWidget *control : controls)
        SelectControl(control);
}

void TDsnInspector::SetWindowBounds(int left, int top, int width, int height)
{
    if (m_window)
        SetFrameGeometry(m_window, QRect(left, top, width, height), ownerWindow());
}

QWidget *TDsnInspector::ownerWindow() const
{
    auto *holder = qobject_cast<QWidget *>(parent());
    // An inspector without a widget parent has no owner window and returns null.
    return holder ? holder->window() : nullptr;
}
