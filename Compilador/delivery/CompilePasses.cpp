#include "delivery/CompilePasses.h"

#include "bindings/AutomationVocabulary.h"
#include "core/model/ModelRoutines.h"
#include "core/model/ScreenObjectKinds.h"

#include <algorithm>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace {

// The first item of the first group named groupName whose "group | item"
// text equals reference; blank when there is none.
template <typename Group, typename Item>
Item findItem(const QList<Group> &groups, const QString &groupName, const QString &reference, const Item &blank)
{
    const auto group =
        std::find_if(groups.cbegin(), groups.cend(), [&](const Group &g) { return g.nome == groupName; });
    if (group == groups.cend())
        return blank;
    for (const Item &item : group->itens) {
        if (JoinReference(groupName, item.nome) == reference)
            return item;
    }
    return blank;
}

TMenu_Geral deepCopy(const TMenu_Geral &menus)
{
    TMenu_Geral copy;
    CopyMenuTree(menus, copy);
    return copy;
}

void expandPredefinedCommands(TGFuncoes &actions, const TRClassComando_Geral &commandClasses)
{
    for (TFuncoes &action : actions) {
        if (action.acao != ActionPredefined)
            continue;
        // The module holds the class name, the description "class | item".
        const TRComando item = FindCommandItem(commandClasses, action.modulo, action.descricao);
        action.acao = item.cmdtipo;
        action.modulo = item.modulo;
        action.funcao = item.funcao;
        action.subfuncao = item.subfuncao;
        action.pntcena = item.pnt;
        action.tipo = item.tipo;
    }
}

TRMonitor monitorItemOf(const TRClassMonitor_Geral &monitorGroups, const QString &reference)
{
    return FindMonitorItem(monitorGroups, ClassPartOfReference(reference), reference);
}

QString channelDescription(const TRMonitor &item)
{
    return item.modulo + u" | Canal: "_s + QString::number(item.ncanal + 1);
}

// What a followed monitoring item gives a feedback button, or a slider, of
// its own.
void takeItemState(TBotoesFB &button, const TRMonitor &item)
{
    button.textoon = item.textoon;
    button.textoff = item.textooff;
}

void takeItemState(TTrackBars &slider, const TRMonitor &item)
{
    slider.funcao = item.funcao;
    slider.subfuncao = item.subfuncao;
}

// A feedback button or slider that follows a monitoring item takes the
// item's module and channel. The module index stays: it points into the
// module list.
template <typename Object>
void followMonitoringItem(Object &o, const TRClassMonitor_Geral &monitorGroups)
{
    if (o.canal != MonitoringBindingMarker)
        return;
    const TRMonitor item = monitorItemOf(monitorGroups, o.monitoramento);
    takeItemState(o, item);
    o.tipo = item.tipo;
    o.canal = item.ncanal;
    o.modulo = item.modulo;
    o.descricao = channelDescription(item);
}

// Resolves the actions of the push buttons, feedback buttons and sliders of
// one screen at a time, reporting where each broken reference lies.
class ScreenResolver {
public:
    ScreenResolver(const TCenas_Geral &scenes, const TSom_Geral &sounds, TMenu_Geral &menus, ProblemSink *sink)
        : m_scenes(scenes), m_sounds(sounds), m_menus(menus), m_sink(sink)
    {
    }

    void resolveScreen(int menu, int screen);

private:
    template <typename Object>
    void resolveObjects(QList<Object> &objects, int kind, bool screenLinks);
    void resolveScene(TFuncoes &action, int component, int actionIndex, int kind);
    void resolveScreenLink(TFuncoes &action, int component, int actionIndex, int kind);
    void resolveSound(TFuncoes &action, int component, int actionIndex, int kind);
    void markTargeted(int screenId);
    void report(int component, int actionIndex, int kind, ProblemCategory category, int code);
    void step()
    {
        if (m_sink)
            m_sink->StepProgress();
    }

    const TCenas_Geral &m_scenes;
    const TSom_Geral &m_sounds;
    TMenu_Geral &m_menus;
    ProblemSink *m_sink;
    int m_menu = 0;
    int m_screen = 0;
};

void ScreenResolver::resolveScreen(int menu, int screen)
{
    m_menu = menu;
    m_screen = screen;
    step();
    // Positions stay valid while the copy is rewritten: no pass adds or
    // removes screens, only the objects' fields change.
    ForEachObjectArray(m_menus[menu].janelas[screen], [this](auto &objects) {
        using R = RecordOf<decltype(objects)>;
        // A slider's screen link keeps the positions it was given when chosen.
        if constexpr (RecordWithActions<R>)
            resolveObjects(objects, ScreenObjectKindOfRecord<R>().problemKind, !std::is_same_v<R, TTrackBars>);
    });
}

template <typename Object>
void ScreenResolver::resolveObjects(QList<Object> &objects, int kind, bool screenLinks)
{
    for (qsizetype component = 0; component < objects.size(); ++component) {
        step();
        TGFuncoes &actions = objects[component].acoes;
        for (qsizetype a = 0; a < actions.size(); ++a) {
            TFuncoes &action = actions[a];
            switch (action.acao) {
            case ActionScene:
                resolveScene(action, int(component), int(a), kind);
                break;
            case ActionScreen:
                if (screenLinks)
                    resolveScreenLink(action, int(component), int(a), kind);
                else
                    markTargeted(action.pntcena);
                break;
            case ActionSound:
                resolveSound(action, int(component), int(a), kind);
                break;
            default:
                break;
            }
        }
    }
}

void ScreenResolver::resolveScene(TFuncoes &action, int component, int actionIndex, int kind)
{
    if (action.pntcena == 0) {
        report(component, actionIndex, kind, CategoryScene, ProblemCode::SceneUnset);
        return;
    }
    const auto scene = std::find_if(m_scenes.cbegin(), m_scenes.cend(),
                                    [&](const TCenas &c) { return c.seed == action.pntcena; });
    if (scene == m_scenes.cend()) {
        report(component, actionIndex, kind, CategoryScene, ProblemCode::SceneNotFound);
        return;
    }
    action.funcao = scene->numero;
}

void ScreenResolver::resolveScreenLink(TFuncoes &action, int component, int actionIndex, int kind)
{
    if (action.pntcena == -1) {
        action.funcao = -1;
        action.subfuncao = -1;
        report(component, actionIndex, kind, CategoryScreenLink, ProblemCode::ScreenLinkMissing);
        return;
    }
    const ScreenPosition target = FindScreenPosition(m_menus, action.pntcena);
    action.funcao = target.menu;
    action.subfuncao = target.screen;
    if (!target.isValid()) {
        report(component, actionIndex, kind, CategoryScreenLink, ProblemCode::ScreenLinkMissing);
        return;
    }
    m_menus[target.menu].janelas[target.screen].unreferenced = false;
    if (target.menu == m_menu && target.screen == m_screen)
        report(component, actionIndex, kind, CategoryScreenLink, ProblemCode::ScreenLinkToOwnScreen);
}

void ScreenResolver::resolveSound(TFuncoes &action, int component, int actionIndex, int kind)
{
    if (action.pntcena == -1) {
        report(component, actionIndex, kind, CategorySound, ProblemCode::SoundUnset);
        return;
    }
    // A sound gone from the library leaves an empty name, so nothing is
    // copied for it later.
    action.modulo = SoundNameById(m_sounds, action.pntcena);
}

void ScreenResolver::markTargeted(int screenId)
{
    const ScreenPosition target = FindScreenPosition(m_menus, screenId);
    if (target.isValid())
        m_menus[target.menu].janelas[target.screen].unreferenced = false;
}

void ScreenResolver::report(int component, int actionIndex, int kind, ProblemCategory category, int code)
{
    if (m_sink)
        m_sink->AddProblem(CompileProblem{m_menu, m_screen, component, actionIndex, kind, category, code});
}

} // namespace

TMenu_Geral NameComponents(const TMenu_Geral &menus)
{
    TMenu_Geral named = deepCopy(menus);
    for (TMyMenu &menu : named) {
        for (TJanelas &s : menu.janelas) {
            for (const ScreenObjectKind &kind : ScreenObjectKinds()) {
                for (qsizetype n = 0; n < kind.count(s); ++n)
                    kind.setNameAt(s, n, kind.prefix + QString::number(n));
            }
        }
    }
    return named;
}

TMenu_Geral ExpandClasses(const TRClassComando_Geral &commandClasses, const TRClassMonitor_Geral &monitorGroups,
                          const TMenu_Geral &menus)
{
    TMenu_Geral expanded = deepCopy(menus);
    for (TMyMenu &menu : expanded) {
        for (TJanelas &s : menu.janelas) {
            ForEachScreenObject(s, [&](auto &o) {
                if constexpr (RecordWithActions<std::remove_cvref_t<decltype(o)>>)
                    expandPredefinedCommands(o.acoes, commandClasses);
                if constexpr (requires { o.monitoramento; })
                    followMonitoringItem(o, monitorGroups);
            });
        }
    }
    return expanded;
}

TMenu_Geral ResolveReferences(const TCenas_Geral &scenes, const TSom_Geral &sounds, const TMenu_Geral &menus,
                              ProblemSink *sink)
{
    TMenu_Geral resolved = deepCopy(menus);
    ScreenResolver resolver(scenes, sounds, resolved, sink);
    for (qsizetype m = 0; m < resolved.size(); ++m) {
        if (sink)
            sink->StepProgress();
        for (qsizetype s = 0; s < resolved[m].janelas.size(); ++s)
            resolver.resolveScreen(int(m), int(s));
    }
    return resolved;
}

TRComando FindCommandItem(const TRClassComando_Geral &commandClasses, const QString &className,
                          const QString &reference)
{
    return findItem(commandClasses, className, reference, UnsetCommandItem());
}

TRMonitor FindMonitorItem(const TRClassMonitor_Geral &monitorGroups, const QString &groupName,
                          const QString &reference)
{
    return findItem(monitorGroups, groupName, reference, UnsetMonitorItem());
}

QString ClassPartOfReference(const QString &reference)
{
    // A bar that is the last character does not count.
    const qsizetype bar = reference.indexOf(QLatin1Char('|'));
    if (bar < 0 || bar >= reference.size() - 1)
        return {};
    return reference.left(std::max<qsizetype>(0, bar - 1));
}
