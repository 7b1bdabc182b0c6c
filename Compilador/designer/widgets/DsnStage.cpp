/*
 * TDsnStage is the panel that holds the designed controls. It paints its colour, an optional image
 * and two grids, and owns the outline overlay. It converts between project lengths and shown
 * lengths through the zoom factor, and screen controls convert their own listed lengths. When a
 * register is bound and active, editing commands and Ctrl shortcuts go to that register. Register
 * queries go to optional handlers that may change the answer. Loading replaces every screen
 * control with those read from a stream, and per-control notifications are queued to run after
 * reading.
 */
#include "designer/widgets/DsnStage.h"

#include "controls/widgets/ComponentStream.h"
#include "controls/widgets/ScreenControl.h"
#include "designer/widgets/DsnList.h"
#include "designer/DsnNaming.h"
#include "designer/widgets/DsnRegister.h"
#include "designer/widgets/DsnShape.h"
#include "platform/widgets/RepaintOnChange.h"
#include "platform/widgets/SystemColors.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPalette>

#include <cmath>
#include <utility>

namespace {

// Calls a handler the program may have set.
template <class Handler, class... Args>
void callIfSet(const Handler &handler, Args &&...args)
{
    if (handler)
        handler(std::forward<Args>(args)...);
}

} // namespace

TDsnStage *StageOf(const QWidget *widget)
{
    // Checks the widget itself first, then each parent; the result is null when none is a stage.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *stage = qobject_cast<const TDsnStage *>(w))
            return const_cast<TDsnStage *>(stage);
    }
    return nullptr;
}

void TDsnStage::SetZoom(double factor)
{
    // Zero, negative, NaN and infinite factors all become 1.
    m_zoom = (std::isfinite(factor) && factor > 0.0) ? factor : 1.0;
}

int TDsnStage::ShownLength(int projectLength) const
{
    return ControlRecordContext::scaleLength(projectLength, m_zoom);
}

int TDsnStage::ProjectLength(int shownLength) const
{
    return ControlRecordContext::unscaleLength(shownLength, m_zoom);
}

QRect TDsnStage::ProjectBounds(const QWidget *control) const
{
    // Screen controls work out their own bounds. Any other widget has each geometry value unscaled
    // separately, and null gives an empty rectangle.
    if (const auto *screenControl = qobject_cast<const TScreenControl *>(control))
        return screenControl->ProjectBounds(m_zoom);
    if (!control)
        return {};
    const QRect shown = control->geometry();
    return QRect(ProjectLength(shown.x()), ProjectLength(shown.y()), ProjectLength(shown.width()),
                 ProjectLength(shown.height()));
}

void TDsnStage::SetProjectBounds(QWidget *control, const QRect &project) const
{
    if (auto *screenControl = qobject_cast<TScreenControl *>(control)) {
        screenControl->ShowProjectBounds(project, m_zoom);
    } else if (control) {
        control->setGeometry(ShownLength(project.x()), ShownLength(project.y()), ShownLength(project.width()),
                             ShownLength(project.height()));
    }
}

int TDsnStage::ProjectLengthOf(const QWidget *control, const QByteArray &name) const
{
    const auto *screenControl = qobject_cast<const TScreenControl *>(control);
    // Lengths listed in ZoomedLengths are converted by the control. Any other name is read as an
    // int property and unscaled, and a null control gives 0.
    if (screenControl && screenControl->ZoomedLengths().contains(name))
        return screenControl->ProjectLength(name, m_zoom);
    return control ? ProjectLength(control->property(name.constData()).toInt()) : 0;
}

void TDsnStage::SetProjectLengthOf(QWidget *control, const QByteArray &name, int project) const
{
    auto *screenControl = qobject_cast<TScreenControl *>(control);
    if (screenControl && screenControl->ZoomedLengths().contains(name))
        screenControl->ShowProjectLength(name, project, m_zoom);
    else if (control)
        control->setProperty(name.constData(), ShownLength(project));
}

void TDsnStage::KeepLengthsAsGiven(QWidget *control) const
{
    if (auto *screenControl = qobject_cast<TScreenControl *>(control)) {
        // Each listed length's current property value is taken as the project length and shown
        // again at the zoom.
        for (const QByteArray &name : screenControl->ZoomedLengths())
            screenControl->ShowProjectLength(name, screenControl->property(name.constData()).toInt(), m_zoom);
    }
}

void TDsnStage::KeepResizedBounds(QWidget *control, const QRect &shownBefore) const
{
    if (!control)
        return;
    QRect project = ProjectBounds(control);
    const int smallest = SmallestShownExtent();
    const QSize shown = control->size();
    // A side that the resize changed and that ended at or below SmallestShownExtent gets
    // m_smallestControlExtent as its project length. This applies only when that extent is
    // positive; unchanged sides keep their converted values.
    if (m_smallestControlExtent > 0 && shown.width() != shownBefore.width() && shown.width() <= smallest)
        project.setWidth(m_smallestControlExtent);
    if (m_smallestControlExtent > 0 && shown.height() != shownBefore.height() && shown.height() <= smallest)
        project.setHeight(m_smallestControlExtent);
    SetProjectBounds(control, project);
}

TDsnStage::TDsnStage(QWidget *parent) : QFrame(parent)
{
    // Auto-fill makes the palette's Window colour, set by SetColor, paint the background.
    setAutoFillBackground(true);
    // Agents hand the keyboard focus to the stage while designing.
    setFocusPolicy(Qt::ClickFocus);
    m_overlay = new TDsnOverlay(this);
}

TDsnStage::~TDsnStage() = default;

void TDsnStage::SetColor(TColor color)
{
    m_color = color;
    QPalette shades = palette();
    shades.setColor(QPalette::Window, ToQColor(color));
    setPalette(shades);
}

TDsnRegister *TDsnStage::BoundRegister() const
{
    return m_register;
}

void TDsnStage::BindRegister(TDsnRegister *reg)
{
    m_register = reg;
}

void TDsnStage::SetImageNormal(const QImage &image)
{
    StoreAndRepaint(this, m_imageNormal, image, Repainting::Now);
}

void TDsnStage::SetGrade(bool on)
{
    // The finer grid follows the main one.
    if (m_grade != on)
        m_grade2 = on;
    // RepaintOnChange also handles the m_grade change itself; m_grade2 follows only when m_grade
    // actually changes.
    RepaintOnChange(this, m_grade, on, Repainting::Now);
}

void TDsnStage::SetGradeTamanho(int spacing) { RepaintOnChange(this, m_gradeTamanho, spacing, Repainting::Now); }
void TDsnStage::SetGrade2(bool on) { RepaintOnChange(this, m_grade2, on, Repainting::Now); }
void TDsnStage::SetGrade2Tamanho(int spacing) { RepaintOnChange(this, m_grade2Tamanho, spacing, Repainting::Now); }

void TDsnStage::ToRegister(void (TDsnRegister::*command)())
{
    // With no register bound, the command does nothing.
    if (m_register)
        (m_register->*command)();
}

void TDsnStage::DeleteSelection() { ToRegister(&TDsnRegister::DeleteSelection); }
void TDsnStage::CutToClipboard() { ToRegister(&TDsnRegister::CutToClipboard); }
void TDsnStage::CopyToClipboard() { ToRegister(&TDsnRegister::CopyToClipboard); }
void TDsnStage::PasteFromClipboard() { ToRegister(&TDsnRegister::PasteFromClipboard); }

void TDsnStage::RefreshSelection()
{
    if (m_register && m_register->TargetList())
        m_register->TargetList()->Update();
}

void TDsnStage::PostControlCreated(QWidget *component)
{
    // Queued so OnControlCreate runs after the reader finishes. The QPointer skips a component
    // freed before then.
    QMetaObject::invokeMethod(
        this,
        [this, component = QPointer<QWidget>(component)] {
            if (component)
                ControlCreated(component);
        },
        Qt::QueuedConnection);
}

void TDsnStage::ControlCreated(QWidget *component)
{
    if (OnControlCreate)
        OnControlCreate(this, component);
    // OnControlCreate runs for each created control. OnAfterCreate runs once for a pending
    // creation, which is then cleared.
    if (CreatePending && OnAfterCreate) {
        OnAfterCreate(this);
        CreatePending = false;
    }
}

void TDsnStage::SaveComponent(QByteArray &stream, const TScreenControl *component) const
{
    TComponentWriter writer(&stream);
    writer.WriteSignature();
    writer.WriteComponent(component);
}

bool TDsnStage::LoadComponents(const QByteArray &stream, QString *error)
{
    // Freeing a selected control changes the designer's own widgets on the
    // stage, so the controls are listed first.
    QList<QPointer<TScreenControl>> controls;
    for (QObject *child : children()) {
        if (auto *control = qobject_cast<TScreenControl *>(child))
            controls.append(control);
    }
    // Only direct TScreenControl children are freed, so the overlay and other widgets stay. A
    // QPointer emptied by an earlier delete is skipped.
    for (auto it = controls.crbegin(); it != controls.crend(); ++it)
        delete it->data();
    TComponentReadHooks hooks;
    hooks.setName = [this](QWidget *component, QString &name) { ReaderSetName(component, name); };
    // Classes the reader does not know are skipped, and result.Ok() decides the return value.
    const TComponentReadResult result = ReadComponentList(stream, this, hooks, TUnknownClasses::Skip);
    if (error)
        *error = result.error;
    return result.Ok();
}

void TDsnStage::ReaderSetName(QWidget *component, QString &name)
{
    // OnControlLoading runs during reading, while OnControlLoaded is queued until after it.
    name = UniqueReaderName(window(), component->metaObject()->className(), name);
    if (OnControlLoading)
        OnControlLoading(this, component);
    QMetaObject::invokeMethod(
        this,
        [this, component = QPointer<QWidget>(component)] {
            if (component && OnControlLoaded)
                OnControlLoaded(this, component);
        },
        Qt::QueuedConnection);
}

void TDsnStage::DesigningChanged(bool) {}

void TDsnStage::DeleteQuery(QObject *sender, QWidget *component, bool &canDelete) const
{
    // With no handler set, canDelete keeps the value the caller gave it; the same holds for the
    // other queries.
    callIfSet(OnDeleteQuery, sender, component, canDelete);
}

void TDsnStage::CoverQuery(QObject *sender, QWidget *component, TCoverAccept &canCover) const
{
    callIfSet(OnCoverQuery, sender, component, canCover);
}

void TDsnStage::SelectQuery(QObject *sender, QWidget *component, TSelectAccept &canSelect) const
{
    callIfSet(OnSelectQuery, sender, component, canSelect);
}

void TDsnStage::MoveQuery(QObject *sender, QWidget *component, bool &canMove) const
{
    callIfSet(OnMoveQuery, sender, component, canMove);
}

void TDsnStage::Notify(const TNotifyEvent &event)
{
    callIfSet(event, this);
}

bool TDsnStage::event(QEvent *event)
{
    // The handle-refresh event is consumed here; all other events go to QFrame.
    if (event->type() == QEvent::Type(int(TDsnEventType::RefreshHandles))) {
        RefreshSelection();
        return true;
    }
    return QFrame::event(event);
}

void TDsnStage::focusInEvent(QFocusEvent *event)
{
    // Focus changes are accepted here and not passed to QFrame.
    event->accept();
}

void TDsnStage::focusOutEvent(QFocusEvent *event)
{
    event->accept();
}

void TDsnStage::PaintGrid(QPainter &painter, int spacing, Qt::PenStyle style) const
{
    // A spacing of 0 or less draws nothing.
    if (spacing <= 0)
        return;
    QPen pen = painter.pen();
    pen.setStyle(style);
    painter.setPen(pen);
    // Lines are drawn at every multiple of the spacing up to the size. For example, a width of 100
    // with spacing 30 gives x 0, 30, 60 and 90.
    for (int a = 0; a <= width() / spacing; ++a)
        painter.drawLine(a * spacing, 0, a * spacing, height());
    for (int a = 0; a <= height() / spacing; ++a)
        painter.drawLine(0, a * spacing, width(), a * spacing);
}

void TDsnStage::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (!m_imageNormal.isNull())
        painter.drawImage(QPoint(1, 1), m_imageNormal);
    // The dotted finer grid is drawn first, so the solid main grid lies over it.
    if (m_grade2)
        PaintGrid(painter, m_grade2Tamanho, Qt::DotLine);
    if (m_grade)
        PaintGrid(painter, m_gradeTamanho, Qt::SolidLine);
}

namespace {

// The control character a key press stands for (Ctrl+C is 3).
int controlCharacter(const QKeyEvent *event)
{
    const QString text = event->text();
    // A control character in the text is used as it is. Otherwise Ctrl with a letter is mapped
    // from the key, so Ctrl+X gives 24 and Ctrl+V gives 22.
    if (!text.isEmpty() && text.at(0).unicode() < 32)
        return text.at(0).unicode();
    if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A
        && event->key() <= Qt::Key_Z)
        return event->key() - Qt::Key_A + 1;
    return 0;
}

} // namespace

bool TDsnStage::Designing() const
{
    // Designing requires a bound register that is active.
    return m_register && m_register->Active();
}

void TDsnStage::CopyCommand()
{
    // OnCopy runs even when not designing. Likewise OnPasteAntes and OnPasteDepois run around the
    // paste either way.
    if (OnCopy)
        OnCopy();
    if (Designing())
        CopyToClipboard();
}

void TDsnStage::CutCommand()
{
    if (Designing())
        CutToClipboard();
}

void TDsnStage::PasteCommand()
{
    if (OnPasteAntes)
        OnPasteAntes();
    if (Designing())
        PasteFromClipboard();
    if (OnPasteDepois)
        OnPasteDepois();
}

void TDsnStage::DeleteCommand()
{
    if (Designing())
        DeleteSelection();
}

void TDsnStage::keyPressEvent(QKeyEvent *event)
{
    // While the register is off the stage is a plain panel: the events are
    // still raised, but the keys reach no register.
    switch (controlCharacter(event)) {
    case 3:
        CopyCommand();
        event->accept();
        return;
    case 24:
        CutCommand();
        event->accept();
        return;
    case 22:
        PasteCommand();
        event->accept();
        return;
    // Any other key goes to QFrame unhandled.
    default:
        QFrame::keyPressEvent(event);
    }
}

void TDsnStage::keyReleaseEvent(QKeyEvent *event)
{
    // Delete acts on release. Auto-repeat releases are ignored, so holding the key deletes once.
    if (event->key() == Qt::Key_Delete && !event->isAutoRepeat()) {
        DeleteCommand();
        event->accept();
        return;
    }
    QFrame::keyReleaseEvent(event);
}
