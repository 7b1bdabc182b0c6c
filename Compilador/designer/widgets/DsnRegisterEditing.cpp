// The register's editing operations: creation from the palette, naming,
// delete, and cut, copy and paste through the designer's clipboard format.

#include "designer/widgets/DsnRegister.h"

#include "controls/widgets/ComponentStream.h"
#include "controls/widgets/ControlFactory.h"
#include "controls/widgets/ScreenControl.h"
#include "designer/DsnClipboard.h"
#include "designer/widgets/DsnList.h"
#include "designer/DsnNaming.h"
#include "designer/widgets/DsnShape.h"
#include "designer/widgets/DsnStage.h"

#include <exception>

namespace {

// Parent steps from a control up to the stage.
int depthBelow(const QWidget *stage, const QWidget *control)
{
    // Counts parent steps until the stage is met: a control placed directly on the stage gives 1
    // and the stage itself gives 0. A null control gives 0, and a widget outside the stage counts
    // every step up to its top-level widget.
    int depth = 0;
    for (const QWidget *w = control; w && w != stage; w = w->parentWidget())
        ++depth;
    return depth;
}

} // namespace

TDsnClipboard *TDsnRegister::Clipboard() const
{
    // A clipboard given to SetClipboard takes precedence over the register's own
    // m_systemClipboard. Passing null to SetClipboard brings the register's own one back.
    return m_clipboard ? m_clipboard : m_systemClipboard.get();
}

void TDsnRegister::SetClipboard(TDsnClipboard *clipboard)
{
    m_clipboard = clipboard;
}

QObject *TDsnRegister::NameOwner() const
{
    // Names are made unique among the register's parent when it has one, otherwise among the
    // stage's window. The result is null when there is neither.
    if (parent())
        return parent();
    return m_stage ? m_stage->window() : nullptr;
}

void TDsnRegister::NameNewComponent(QWidget *component)
{
    // A null component is ignored. Otherwise the name is built from the base name of the control's
    // class and is the first one free under NameOwner.
    if (component)
        component->setObjectName(
            FirstFreeName(NameOwner(), ComponentBaseName(ScreenControlClassName(component))));
}

void TDsnRegister::SetCreatedControl(QWidget *control)
{
    m_createdControl = control;
}

QList<QWidget *> TDsnRegister::ReadComponents(const QByteArray &stream, QWidget *parent,
                                              const std::function<void(QWidget *)> &componentRead, QString *error)
{
    TComponentReadHooks hooks;
    // Each name read from the stream is replaced by one that is unique under NameOwner. The
    // stage's ControlCreated is posted, so it runs from the event queue after reading ends.
    hooks.setName = [this](QWidget *component, QString &name) {
        name = UniqueReaderName(NameOwner(), ScreenControlClassName(component), name);
        if (m_stage)
            m_stage->PostControlCreated(component);
    };
    hooks.componentRead = componentRead;
    const TComponentReadResult result = ReadComponentList(stream, parent, hooks);
    // The error is written only when the caller passes a place for it. The read components are
    // returned either way.
    if (error)
        *error = result.error;
    return result.components;
}

QWidget *TDsnRegister::CloneComponent(QWidget *prototype, QWidget *container)
{
    const auto *source = qobject_cast<const TScreenControl *>(prototype);
    if (!source || !container)
        return nullptr;
    // Written without its name, so the clone is named as a new control.
    QByteArray stream;
    TComponentWriter writer(&stream);
    writer.WriteSignature();
    writer.WriteComponent(source, QString());
    writer.WriteListEnd();
    // Cleared so that a read producing no component returns null. The hook stores each component
    // read, and the stream holds exactly one.
    m_createdControl = nullptr;
    ReadComponents(stream, container, [this](QWidget *component) { SetCreatedControl(component); }, nullptr);
    return m_createdControl;
}

void TDsnRegister::CreateMouseUp(QWidget *agentControl, QPoint point)
{
    if (m_stage) {
        // CreatePending is cleared before OnBeforeCreate runs. It is set again only once a clone
        // exists.
        m_stage->CreatePending = false;
        m_stage->Notify(m_stage->OnBeforeCreate);
    }
    point = SnapPoint(ConfinePoint(m_shape.get(), agentControl, point));
    if (m_shape) {
        // A control that cannot hold children gives the point in its own coordinates, so its pos()
        // is added to place the point in its parent's coordinates.
        if (!AcceptsChildControls(agentControl))
            point += agentControl->pos();
        DropShape();
        const QPoint delta = point - m_start;
        QWidget *created = nullptr;
        // Any std::exception from cloning is swallowed, leaving created null, so CreatePending is
        // cleared just below.
        try {
            if (m_panel && m_container)
                created = CloneComponent(m_panel->GetArmed(), m_container);
            // The stage's queued ControlCreated sees CreatePending and runs OnAfterCreate once for
            // this creation.
            if (created && m_stage)
                m_stage->CreatePending = true;
        } catch (const std::exception &) {
            created = nullptr;
        }
        if (!created && m_stage)
            m_stage->CreatePending = false;
        if (created) {
            NameNewComponent(created);
            // A negative delta means the drag went up or left, so that corner becomes the
            // top-left. For example, m_start (100, 50) and a point at (60, 80) give delta (-40,
            // 30) and the geometry (60, 50, 40, 30).
            created->setGeometry(delta.x() < 0 ? m_start.x() + delta.x() : m_start.x(),
                                 delta.y() < 0 ? m_start.y() + delta.y() : m_start.y(), qAbs(delta.x()),
                                 qAbs(delta.y()));
            TTargetList *list = EnsureTargetList();
            if (IsWindowedControl(created))
                CoverControl(created);
            // The new control alone replaces the selection.
            list->Clear();
            list->Add(created);
            list->Update();
        }
    }
    // The palette always returns to the arrow and is disarmed, whether or not a control was
    // created.
    if (m_panel) {
        m_panel->PressArrow();
        m_panel->Arm(nullptr);
    }
    m_createdControl = nullptr;
}

void TDsnRegister::DeleteSelection()
{
    if (m_stage)
        m_stage->Notify(m_stage->OnBeforeDelete);
    if (!m_targetList)
        return;
    // QPointer lets a control freed meanwhile, by a handler or along with another control, read as
    // null later instead of dangling.
    QList<QPointer<QWidget>> doomed;
    for (QWidget *control : m_targetList->Items()) {
        // The stage holds the design: it is never freed from inside it.
        if (control != m_stage)
            doomed.append(control);
    }
    m_targetList->Clear();
    // Walks backwards so removeAt never shifts an entry not yet asked. A DeleteQuery handler that
    // clears canDelete keeps that control.
    for (qsizetype i = doomed.size() - 1; i >= 0; --i) {
        bool canDelete = true;
        if (m_stage && doomed.at(i))
            m_stage->DeleteQuery(m_stage, doomed.at(i), canDelete);
        if (!canDelete)
            doomed.removeAt(i);
    }
    // Sorted by depth, shallow first, and then freed from the end, so children go before their
    // parents. For example, with stage > panel > button both selected, the order is [panel,
    // button], so the button is freed first.
    std::stable_sort(doomed.begin(), doomed.end(), [this](const QPointer<QWidget> &a, const QPointer<QWidget> &b) {
        return depthBelow(m_stage, a) < depthBelow(m_stage, b);
    });
    bool deleted = false;
    for (qsizetype i = doomed.size() - 1; i >= 0; --i) {
        if (QWidget *control = doomed.at(i)) {
            delete control;
            deleted = true;
        }
    }
    if (m_targetList)
        m_targetList->Update();
    // OnAfterDelete runs only when at least one control was actually freed.
    if (deleted && m_stage)
        m_stage->Notify(m_stage->OnAfterDelete);
}

bool TDsnRegister::CanCopy() const
{
    // Copying needs a non-empty selection for which SameParentSelection holds.
    return m_targetList && !m_targetList->Items().isEmpty() && SameParentSelection();
}

void TDsnRegister::CopyToClipboard()
{
    if (!CanCopy())
        return;
    QList<const TScreenControl *> controls;
    // Only TScreenControl entries are written, so the stage and other widgets in the selection are
    // dropped.
    for (QWidget *selected : Selection()) {
        if (const auto *control = qobject_cast<const TScreenControl *>(selected))
            controls.append(control);
    }
    if (controls.isEmpty())
        return; // the stage alone: nothing a screen could hold
    // The written list is wrapped by MakeClipboardBlock and stored under the designer's own
    // format.
    Clipboard()->SetData(DsnClipboardFormat(), MakeClipboardBlock(WriteComponentList(controls)));
}

void TDsnRegister::CutToClipboard()
{
    if (!CanCopy())
        return;
    CopyToClipboard();
    DeleteSelection();
}

bool TDsnRegister::CanPaste() const
{
    // Pasting goes into the stage when nothing is selected, or into the single selected control
    // when it accepts children. A selection of more than one control rules pasting out.
    if (!m_targetList)
        return false;
    const QList<QWidget *> selected = m_targetList->Items();
    if (selected.size() > 1)
        return false;
    if (selected.size() == 1 && !AcceptsChildControls(selected.first()))
        return false;
    return Clipboard()->HasFormat(DsnClipboardFormat());
}

void TDsnRegister::PasteFromClipboard()
{
    if (!CanPaste())
        return;
    const QList<QWidget *> selected = m_targetList->Items();
    QWidget *target = selected.size() == 1 ? selected.first() : static_cast<QWidget *>(m_stage.data());
    if (!target)
        return;
    // Cleared first, because PlacePasted adds each pasted control and so builds the new selection.
    m_targetList->Clear();

    TDsnClipboard *clipboard = Clipboard();
    if (!clipboard->HasFormat(DsnClipboardFormat()))
        return;
    QByteArray stream;
    QString error;
    // A block that cannot be decoded is reported through PasteFailed and nothing is read.
    if (!StreamOfClipboardBlock(clipboard->Data(DsnClipboardFormat()), stream, &error)) {
        emit PasteFailed(error);
        return;
    }
    ReadComponents(stream, target, [this](QWidget *component) { PlacePasted(component); }, &error);
    // After a read error the list is not updated and the error is reported instead.
    if (!error.isEmpty()) {
        emit PasteFailed(error);
        return;
    }
    if (m_targetList)
        m_targetList->Update();
}

void TDsnRegister::PlacePasted(QWidget *control)
{
    if (IsWindowedControl(control))
        CoverControl(control);
    // A control whose left edge lies beyond the parent's width is moved so its right edge meets
    // the parent's. The same applies to the top against the height, and negative results become 0.
    // For example, with a parent width of 200, x 250 and width 80 become x 120, while x 150 stays
    // as it is.
    if (const QWidget *parent = control->parentWidget()) {
        int left = control->x();
        int top = control->y();
        if (left > parent->width())
            left = parent->width() - control->width();
        if (left < 0)
            left = 0;
        if (top > parent->height())
            top = parent->height() - control->height();
        if (top < 0)
            top = 0;
        control->move(left, top);
    }
    EnsureTargetList()->Add(control);
}
