#include "editors/widgets/ScreenCodec.h"

#include "controls/widgets/BatteryMonitor.h"
#include "controls/widgets/ControlKinds.h"
#include "controls/widgets/FeedBackTrackBar.h"
#include "controls/widgets/KivWebBrowserPanel.h"
#include "controls/widgets/NImage.h"
#include "controls/widgets/PNGButton.h"
#include "controls/widgets/PNGFeedBack.h"
#include "controls/widgets/SimpleClock.h"
#include "controls/widgets/WebMonitor.h"
#include "controls/widgets/ScreenControl.h"
#include "core/model/ScreenObjectKinds.h"
#include "designer/DsnNaming.h"
#include "designer/widgets/DsnStage.h"

#include <algorithm>

namespace {

// The stage's screen objects of one kind, in component order.
TScreenControlList ObjectsOf(const TDsnStage *stage, const ControlKind &kind)
{
    TScreenControlList found;
    if (!stage)
        return found;
    const QList<TScreenControl *> all = stage->findChildren<TScreenControl *>();
    for (TScreenControl *control : all) {
        if (control->metaObject() == kind.meta)
            found.append(control);
    }
    return found;
}

// Sorted by order index when the stored order can be trusted.
void SortByOrder(TScreenControlList &controls)
{
    if (!HasDistinctOrder(controls))
        return;
    std::stable_sort(controls.begin(), controls.end(),
                     [](const TScreenControl *a, const TScreenControl *b) { return CompareOrder(a, b) < 0; });
}

} // namespace

bool IsScreenObject(const QObject *object)
{
    return ControlKindOf(object) != nullptr;
}

QString ScreenEditorCaption(const TMenu_Geral &menus, int menuIndex, const TJanelas &screen)
{
    if (menuIndex < 0 || menuIndex >= menus.size())
        return screen.nome;
    return menus[menuIndex].nome + QStringLiteral(" | ") + screen.nome;
}

TScreenCodec::TScreenCodec(TDsnStage *stage, QWidget *owner)
    : m_stage(stage), m_owner(owner ? owner : static_cast<QWidget *>(stage))
{
}

QString TScreenCodec::NewComponentName(const QString &prefix, qsizetype storedCount) const
{
    if (m_loadNames) {
        qsizetype number = storedCount;
        const auto resume = m_loadNames->resumeAt.constFind(prefix);
        if (resume != m_loadNames->resumeAt.cend() && resume->first == storedCount)
            number = resume->second;
        for (;; ++number) {
            const QString name = prefix + QString::number(number);
            const QString folded = name.toCaseFolded();
            if (!m_loadNames->used.contains(folded)) {
                m_loadNames->used.insert(folded);
                m_loadNames->resumeAt.insert(prefix, {storedCount, number + 1});
                return name;
            }
        }
    }
    for (qsizetype number = storedCount;; ++number) {
        const QString name = prefix + QString::number(number);
        if (!OwnerHasComponent(m_owner, name))
            return name;
    }
}

QString TScreenCodec::NewNameFor(const TJanelas &storedCopy, const QWidget *control) const
{
    const ControlKind *kind = ControlKindOf(control);
    if (!kind)
        return {};
    return NewComponentName(kind->object->prefix, kind->object->count(storedCopy));
}

// ---------------------------------------------------------------- loading

TScreenControl *TScreenCodec::CreateFrom(const ControlKind &kind, const void *record, int handle, int objectId,
                                         int screenId, const TJanelas &storedCopy, const TMenu_Geral &menus,
                                         bool live) const
{
    const ScreenObjectKind &object = *kind.object;
    TScreenControl *control = kind.create(m_stage, live);
    control->setObjectName(NewComponentName(object.prefix, object.count(storedCopy)));
    // No hint is shown on a designed screen unless the kind asks for it.
    control->setToolTip(object.hintShown ? object.hintLabel + control->objectName() : QString());
    control->SetShowHint(object.hintShown);
    control->SetOrderIndex(handle);
    control->SetObjectId(objectId);
    control->SetScreenId(screenId);
    ControlRecordContext context = m_context;
    context.setMenus(&menus);
    if (m_loadPictures)
        context.setPictureCache(m_loadPictures);
    kind.load(control, record, context);
    control->SetShowOrder(m_showOrder);
    control->update();
    return control;
}

TScreenControl *TScreenCodec::CreateObject(const ControlKind &kind, const TJanelas &screen, qsizetype index,
                                           const TJanelas &storedCopy, const TMenu_Geral &menus, bool live) const
{
    const ScreenObjectKind &object = *kind.object;
    return CreateFrom(kind, kind.recordAt(screen, index), object.handleAt(screen, index),
                      object.objectIdAt(screen, index), object.screenIdAt(screen, index), storedCopy, menus, live);
}

void TScreenCodec::LoadScreen(ScreenEditState &state, TJanelas screen, TMenu_Geral *menus) const
{
    if (!m_stage)
        return;
    m_stage->SetColor(screen.cor);
    m_stage->SetImageNome(screen.imagem);
    const QImage background = LoadPicture(screen.imagem);
    if (!background.isNull())
        m_stage->SetImageNormal(background);

    state.OrderList.clear();
    // A picture is read once per load however many controls show it; the
    // cache goes with the load, so a file changed later is read again.
    m_loadPictures = std::make_shared<ControlRecordContext::PictureCache>();
    m_loadNames = std::make_shared<LoadNames>();
    if (m_owner) {
        for (const QObject *component : m_owner->findChildren<QObject *>())
            m_loadNames->used.insert(component->objectName().toCaseFolded());
    }
    static const TMenu_Geral noMenus;
    const TMenu_Geral &labels = menus ? *menus : noMenus;
    for (const ControlKind &kind : ControlKinds()) {
        for (qsizetype i = 0; i < kind.object->count(screen); ++i)
            state.OrderList.append(CreateObject(kind, screen, i, state.StoredCopy, labels));
    }
    m_loadPictures.reset();
    m_loadNames.reset();

    RestoreStoredOrder(state.OrderList);
    // Children made on a stage already on screen stay hidden until shown.
    for (TScreenControl *control : std::as_const(state.OrderList))
        control->show();
    m_stage->SetMenu(menus);
}

// ---------------------------------------------------------------- storing

int TScreenCodec::StoredOrder(const TScreenControl *control, const TScreenControlList &order) const
{
    const qsizetype listed = order.indexOf(const_cast<TScreenControl *>(control));
    if (listed >= 0)
        return int(listed);
    int after = int(order.size());
    if (m_stage) {
        const QList<TScreenControl *> all = m_stage->findChildren<TScreenControl *>();
        for (const TScreenControl *other : all) {
            if (other == control)
                break;
            if (IsScreenObject(other) && !order.contains(const_cast<TScreenControl *>(other)))
                ++after;
        }
    }
    return after;
}

int TScreenCodec::StoreObject(const TScreenControl *control, TJanelas &screen, const TScreenControlList &order) const
{
    const ControlKind *kind = ControlKindOf(control);
    if (!kind)
        return -1;
    return kind->store(control, screen, m_context, StoredOrder(control, order));
}

bool TScreenCodec::FillHeader(const ScreenEditState &state, TJanelas &screen, const TMenu_Geral &menus) const
{
    screen = TJanelas{};
    if (m_stage) {
        screen.cor = m_stage->Color();
        screen.imagem = m_stage->ImageNome();
    }
    screen.menu = state.MenuIndex;
    screen.submenu = state.ScreenIndex;
    screen.indice = state.ScreenId;
    screen.seed = state.NextObjectId;
    if (state.MenuIndex < 0 || state.MenuIndex >= menus.size())
        return false;
    const TJanelas_Geral &screens = menus[state.MenuIndex].janelas;
    if (state.ScreenIndex < 0 || state.ScreenIndex >= screens.size())
        return false;
    const TJanelas &current = screens[state.ScreenIndex];
    screen.nome = current.nome;
    // Nothing in the editor changes these; keep them rather than lose them.
    screen.numero = current.numero;
    screen.stageheight = current.stageheight;
    screen.stagewidth = current.stagewidth;
    return true;
}

bool TScreenCodec::SaveScreen(ScreenEditState &state, TMenu_Geral &menus) const
{
    TJanelas stored;
    if (!FillHeader(state, stored, menus))
        return false;

    // Each kind's controls in their drawing order; kinds go to arrays of
    // their own, so the order of the kinds does not matter.
    for (const ControlKind &kind : ControlKinds()) {
        TScreenControlList controls = ObjectsOf(m_stage, kind);
        SortByOrder(controls);
        for (const TScreenControl *control : std::as_const(controls))
            kind.store(control, stored, m_context, StoredOrder(control, state.OrderList));
    }

    state.StoredCopy = stored;
    menus[state.MenuIndex].janelas[state.ScreenIndex] = stored;
    return true;
}

void TScreenCodec::SnapshotScreen(const ScreenEditState &state, TJanelas &screen, const TMenu_Geral &menus) const
{
    FillHeader(state, screen, menus);
    if (!m_stage)
        return;
    const QList<TScreenControl *> all = m_stage->findChildren<TScreenControl *>();
    for (const TScreenControl *control : all)
        StoreObject(control, screen, state.OrderList);
}

