/*
 * Turns recorded compile problems, which hold a menu index, a screen index, an object index, an
 * action index, an object kind, a category and a code, into readable places, names and Portuguese
 * sentences by resolving those indices against the menus and scenes. Every index is
 * bounds-checked, so a stale or negative one yields empty text or nothing instead of a bad access.
 * RunVerification calls the device writer first, steps progress once per menu and once per screen
 * of its output, then checks duplicate names on that output. CountProgressSteps gives the total
 * used to size the progress for such a run.
 */
#include "delivery/ProjectVerification.h"

#include "core/model/ModelRoutines.h"
#include "core/model/ScreenObjectKinds.h"
#include "delivery/PictureSlots.h"

#include <type_traits>

using namespace Qt::StringLiterals;

namespace {

// Both indices are checked, negative ones included; the describe and locate functions below return
// empty or nothing when this gives null.
const TJanelas *screenOf(const TLogError &problem, const TMenu_Geral &menus)
{
    if (problem.menu < 0 || problem.menu >= menus.size())
        return nullptr;
    const TJanelas_Geral &screens = menus[problem.menu].janelas;
    if (problem.screen < 0 || problem.screen >= screens.size())
        return nullptr;
    return &screens[problem.screen];
}

// Any index outside the list, such as the -1 a problem uses for no action or no object, yields
// null.
template <typename Object>
const Object *at(const QList<Object> &objects, int index)
{
    return index >= 0 && index < objects.size() ? &objects[index] : nullptr;
}

// Name and id of the object of a kind at an index; none when it is not there.
struct ObjectView {
    QString name;
    int id = -1;
};

// The first kind whose problem kind matches decides: an index beyond that kind's count gives
// nothing, with no other kind tried, and a kind that matches none also gives nothing.
std::optional<ObjectView> objectOf(const TJanelas &s, int problemKind, int index)
{
    for (const ScreenObjectKind &kind : ScreenObjectKinds()) {
        if (kind.problemKind != problemKind)
            continue;
        if (index < 0 || index >= kind.count(s))
            return std::nullopt;
        return ObjectView{kind.nameAt(s, index), kind.objectIdAt(s, index)};
    }
    return std::nullopt;
}

std::optional<ObjectView> problemObject(const TLogError &problem, const TMenu_Geral &menus)
{
    const TJanelas *s = screenOf(problem, menus);
    return s ? objectOf(*s, problem.objectKind, problem.component) : std::nullopt;
}

// The problem's action of a list; null when the index is outside it.
const TFuncoes *actionOf(const TGFuncoes &actions, const TLogError &problem)
{
    return at(actions, problem.action);
}

// The scene an action names: the scene of its target id, or else the name
// it was given when chosen (a lost or unset scene has no id to look up).
QString sceneOfAction(const TFuncoes *action, const TCenas_Geral &scenes)
{
    if (!action)
        return {};
    // An action whose target id names no scene falls back to its own description, the name stored
    // when it was chosen.
    const QString name = SceneNameById(scenes, action->pntcena);
    return name.isEmpty() ? action->descricao : name;
}

QString descriptionOf(const TFuncoes *action)
{
    return action ? action->descricao : QString();
}

// Only scene, screen-link and sound problems name something through an action; a sound is named by
// the action's description alone.
template <typename Object>
QString referenceOfActions(const Object &object, const TLogError &problem, const TMenu_Geral &menus,
                           const TCenas_Geral &scenes)
{
    const TFuncoes *action = actionOf(object.acoes, problem);
    switch (problem.category) {
    case CategoryScene:
        return sceneOfAction(action, scenes);
    case CategoryScreenLink:
        // The same target-id field serves as a screen id here and as a scene id for scenes.
        return action ? ScreenLabelById(menus, action->pntcena) : QString();
    case CategorySound:
        return descriptionOf(action);
    default:
        return {};
    }
}

// What a problem of an object names: one of its pictures, the monitoring
// item it follows, or what one of its actions names.
template <typename Record>
QString referenceOf(const Record &object, const TLogError &problem, const TMenu_Geral &menus,
                    const TCenas_Geral &scenes)
{
    // A picture slot whose category matches wins first: for a feedback button CategoryOnPicture
    // gives imagemon and CategoryOffPicture gives imagemoff.
    for (const PictureSlot<Record> &picture : PictureSlotsOf<Record>()) {
        if (picture.category == problem.category)
            return object.*picture.field;
    }
    // The requires-expression compiles this check only for records that have a monitoramento
    // member; for others it vanishes.
    if constexpr (requires { object.monitoramento; }) {
        if (problem.category == CategoryMonitoring)
            return object.monitoramento;
    }
    if constexpr (RecordWithActions<Record>) {
        // A slider's screen links are not checked.
        if (!std::is_same_v<Record, TTrackBars> || problem.category != CategoryScreenLink)
            return referenceOfActions(object, problem, menus, scenes);
    }
    // Reached also by a slider's screen-link problem and by any category none of the checks above
    // name.
    return {};
}

// Marks both members of every pair of equal names.
template <typename Record>
void markEqualNames(QList<Record> &records)
{
    // Marks are cleared first so a name that is no longer repeated loses an earlier mark; every
    // pair is compared, so three equal names are all marked.
    for (Record &r : records)
        r.dup = false;
    for (qsizetype i = 0; i < records.size(); ++i) {
        for (qsizetype j = i + 1; j < records.size(); ++j) {
            if (RecordName(records[i]) == RecordName(records[j])) {
                records[i].dup = true;
                records[j].dup = true;
            }
        }
    }
}

template <typename Record>
void reportMarked(const QList<Record> &records, int menu, int screen, int kind, ProblemSink *sink)
{
    // Progress steps once per record whether or not it is marked, so the number of steps does not
    // depend on how many names repeat.
    for (qsizetype i = 0; i < records.size(); ++i) {
        sink->StepProgress();
        if (records[i].dup)
            sink->AddProblem(TLogError{menu, screen, int(i), -1, kind, CategoryObject,
                                       ProblemCode::ObjectNameRepeated});
    }
}

// Hands on to a sink that may be null.
class OptionalSink : public ProblemSink {
public:
    // Lets every caller hand problems and steps on without checking for a null sink.
    explicit OptionalSink(ProblemSink *sink) : m_sink(sink) {}
    void AddProblem(const CompileProblem &problem) override
    {
        if (m_sink)
            m_sink->AddProblem(problem);
    }
    void StepProgress() override
    {
        if (m_sink)
            m_sink->StepProgress();
    }

private:
    ProblemSink *m_sink;
};

// The sentence of a code; empty for a code without one. The object variant
// of a sentence is used when the object was found, the screen variant
// otherwise.
QString composeMessage(int code, const QString &r, const QString &o, const QString &w, bool objectFound)
{
    // r is the referenced name, o the object's name and w the place; codes with a single sentence
    // use o even when the object was not found, in which case it is empty.
    switch (code) {
    case ProblemCode::PictureNotFound:
        return objectFound ? u"A imagem "_s + r + u" apontada por "_s + o + u" em "_s + w
                                 + u" não foi encontrada no sistema."_s
                           : u"A imagem "_s + r + u" apontada pela janela "_s + w + u" não foi encontrada no sistema."_s;
    case ProblemCode::SceneUnset:
        return u"A cena "_s + r + u" indicada por "_s + o + u" na tela "_s + w + u" não existe no projeto."_s;
    case ProblemCode::SceneNotFound:
        return u"A cena "_s + r + u" indicada por "_s + o + u" na tela "_s + w
               + u" não está configurada de forma correta."_s;
    case ProblemCode::MonitoringNotFound:
        return u"O monitoramento "_s + r + u" indicado por "_s + o + u" na tela "_s + w + u" não existe no projeto."_s;
    case ProblemCode::MonitoringMisconfigured:
        return u"O monitoramento "_s + r + u" indicado por "_s + o + u" na tela "_s + w
               + u" não está configurado de forma correta."_s;
    case ProblemCode::ObjectNotFound:
        return u"O objeto "_s + o + u" indicado na tela "_s + w + u" não existe no projeto."_s;
    case ProblemCode::ObjectDuplicated:
        return u"O objeto "_s + o + u" indicado na tela "_s + w + u" está duplicado no projeto."_s;
    case ProblemCode::ObjectMisconfigured:
        return u"O objeto "_s + o + u" indicado na tela "_s + w + u" não está configurado corretamente."_s;
    case ProblemCode::SoundUnset:
        return u"O som indicado pelo objeto "_s + o + u" na tela "_s + w + u" não existe no projeto."_s;
    case ProblemCode::SoundFileNotFound:
        return u"O som "_s + r + u" indicado pelo objeto "_s + o + u" na tela "_s + w
               + u" não foi encontrado no projeto."_s;
    case ProblemCode::SoundInvalid:
        return u"O som "_s + r + u" indicado pelo objeto "_s + o + u" na tela "_s + w
               + u" está com defeito õu possui formato inválido."_s;
    case ProblemCode::ScreenLinkMissing:
        return objectFound ? u"A janela apontada por "_s + o + u" ainda não existe no projeto"_s
                           : u"A janela apontada não existe no projeto"_s;
    case ProblemCode::ScreenUnreferenced:
        return u"A janela "_s + w + u" não é apontada por nenhum componente do projeto."_s;
    case ProblemCode::ScreenLinkToOwnScreen:
        return u"O componente "_s + o + u" pertencente a janela "_s + w + u" aponta para a própria janela."_s;
    case ProblemCode::PictureInvalid:
        return objectFound ? u"A imagem "_s + r + u" apontada por "_s + o + u" em "_s + w
                                 + u" não é uma imagem válida."_s
                           : u"A imagem "_s + r + u" apontada pela janela "_s + w + u" não é uma imagem válida."_s;
    case ProblemCode::PictureSizeDiffers:
        return objectFound ? u"A imagem "_s + r + u" possui tamanho diferente do objeto "_s + o + u" da tela "_s + w
                                 + u"."_s
                           : u"A imagem "_s + r + u" possui tamanho diferente da tela "_s + w + u"."_s;
    case ProblemCode::PictureSizeRounded:
        return objectFound ? u"O tamanho da imagem "_s + r + u" do objeto "_s + o + u" da tela "_s + w
                                 + u" sofreu arredondamento de suas dimensões."_s
                           : u"O tamanho da imagem "_s + r + u" da tela "_s + w
                                 + u" sofreu arredondamento de suas dimensões."_s;
    case ProblemCode::SceneRefersToItself:
        return u"A cena "_s + r + u" indicada por "_s + o + u" na tela "_s + w
               + u" faz referencia a ela mesma em sua configuração."_s;
    case ProblemCode::MonitoringRefersToItself:
        return u"O monitoramento "_s + r + u" indicado por "_s + o + u" na tela "_s + w
               + u" faz referencia a ele mesmo em sua configuração."_s;
    case ProblemCode::ObjectNameRepeated:
        return u"Já existe outro objeto com o nome de "_s + o + u" na tela "_s + w + u" deste projeto."_s;
    case ProblemCode::ObjectNotConfigured:
        return u"O objeto "_s + o + u" indicado na tela "_s + w + u" não possui configuração prévia."_s;
    case ProblemCode::SoundNameRepeated:
        return u"Já existe outro arquivo de som com o nome de "_s + r + u" referenciado pelo objeto "_s + o + u"."_s;
    default:
        return {};
    }
}

} // namespace

int ProblemSeverity(int code)
{
    // A code with no sentence is Other; otherwise the value alone decides, below 0x10000 an error
    // and from 0x10000 up a warning, so 0x10005 would be a warning if it has a sentence.
    if (composeMessage(code, {}, {}, {}, true).isEmpty())
        return SeverityOther;
    return code < 0x10000 ? SeverityError : SeverityWarning;
}

bool BuildProblemMessage(const TLogError &problem, const TMenu_Geral &menus, const TCenas_Geral &scenes,
                         ProblemText *text)
{
    // Everything is built before text is touched, so a null text still gives the listed answer,
    // and an unlisted problem still fills text with an empty message.
    ProblemText built;
    built.place = DescribePlace(problem, menus);
    const std::optional<QString> object = DescribeObject(problem, menus);
    built.objectName = object.value_or(QString());
    built.referencedName = DescribeReference(problem, menus, scenes);
    built.severity = ProblemSeverity(problem.code);
    if (built.severity != SeverityOther)
        built.message = composeMessage(problem.code, built.referencedName, built.objectName, built.place,
                                       object.has_value());
    const bool listed = built.severity != SeverityOther;
    if (text)
        *text = std::move(built);
    return listed;
}

QString DescribePlace(const TLogError &problem, const TMenu_Geral &menus)
{
    const TJanelas *s = screenOf(problem, menus);
    // The place reads "menu | screen", or is empty when either index is out of range.
    return s ? menus[problem.menu].nome + u" | "_s + s->nome : QString();
}

std::optional<QString> DescribeObject(const TLogError &problem, const TMenu_Geral &menus)
{
    const std::optional<ObjectView> view = problemObject(problem, menus);
    return view ? std::optional<QString>(view->name) : std::nullopt;
}

QString DescribeReference(const TLogError &problem, const TMenu_Geral &menus, const TCenas_Geral &scenes)
{
    const TJanelas *s = screenOf(problem, menus);
    if (!s)
        return {};
    // For the screen itself only its background picture can be a reference.
    if (problem.objectKind == ObjectScreen)
        return problem.category == CategoryPicture ? s->imagem : QString();
    QString reference;
    // Every kind is scanned and a later matching kind overwrites reference; VisitObjectArray hands
    // over the typed array so referenceOf sees the concrete record type.
    for (const ScreenObjectKind &kind : ScreenObjectKinds()) {
        if (kind.problemKind != problem.objectKind)
            continue;
        VisitObjectArray(*s, kind, [&](const auto &objects) {
            // An object index outside the array leaves reference empty.
            if (const auto *object = at(objects, problem.component))
                reference = referenceOf(*object, problem, menus, scenes);
        });
    }
    return reference;
}

QString SeverityText(int severity)
{
    switch (severity) {
    case SeverityError:
        return u"ERROR"_s;
    case SeverityWarning:
        return u"WARNING"_s;
    case SeverityCaution:
        return u"CAUTION"_s;
    default:
        return u"OTHER"_s;
    }
}

int CountProgressSteps(const TMenu_Geral &menus)
{
    // For example, one menu with one screen of three objects, two of them of kinds with actions,
    // counts 3 + 4 + 2 × 3 + 2 = 15 steps.
    int steps = 0;
    for (const TMyMenu &menu : menus) {
        // Resolution, device file and the step per menu of the run.
        steps += 3;
        for (const TJanelas &s : menu.janelas) {
            // One for the run's step per screen, one for the resolution
            // and two for the device file and the name check.
            steps += 4 + 2 * int(ScreenObjectCount(s));
            // And one per object with actions for the references' pass.
            ForEachObjectArray(s, [&steps](const auto &objects) {
                if constexpr (RecordWithActions<RecordOf<decltype(objects)>>)
                    steps += int(objects.size());
            });
        }
    }
    return steps;
}

void CheckDuplicateNames(TMenu_Geral &menus, ProblemSink *sink)
{
    OptionalSink out(sink);
    // Menus get their dup marks here too, but this function reports problems only for screens and
    // objects.
    markEqualNames(menus);
    // The kinds are checked in the order of the screen record's arrays.
    const QList<const ScreenObjectKind *> kinds = ScreenObjectKindsOf<TBotoes, TCamera, TBotoesFB, TWeb, TTrackBars,
                                                                      TClocks, TBatteryMetter, TWebSignalMonitor>();
    for (qsizetype m = 0; m < menus.size(); ++m) {
        TJanelas_Geral &screens = menus[m].janelas;
        // Names are compared only within one menu, so the same screen name under two menus is not
        // marked.
        markEqualNames(screens);
        for (qsizetype n = 0; n < screens.size(); ++n) {
            TJanelas &s = screens[n];
            // One step per screen here, and one per object from reportMarked below.
            out.StepProgress();
            if (s.dup)
                out.AddProblem(TLogError{int(m), int(n), -1, -1, ObjectScreen, CategoryScreenLink,
                                         ProblemCode::ScreenNameRepeated});
            for (const ScreenObjectKind *kind : kinds) {
                // The array is handed over mutable so the marks are written into the records of
                // the menus passed in.
                VisitObjectArray(s, *kind, [&](auto &objects) {
                    markEqualNames(objects);
                    reportMarked(objects, int(m), int(n), kind->problemKind, &out);
                });
            }
        }
    }
}

CompileResult RunVerification(const DeviceModelWriter &write, const TMenu_Geral &expanded, ProblemSink *sink)
{
    OptionalSink out(sink);
    // Without a writer nothing runs: no steps and no problems reach the sink, only the error.
    if (!write) {
        CompileResult failed;
        failed.error = u"Nenhum projeto aberto para compilar."_s;
        return failed;
    }
    // The writer reports through the wrapped sink; a failed write is returned unchanged, with none
    // of the steps below.
    CompileResult result = write(expanded, &out);
    if (!result.ok)
        return result;
    // One step per menu and one per screen of the writer's output, the run's steps that
    // CountProgressSteps counts.
    for (const TMyMenu &menu : result.menus) {
        out.StepProgress();
        for (qsizetype n = 0; n < menu.janelas.size(); ++n)
            out.StepProgress();
    }
    // Names are checked on the writer's output rather than on expanded, and the marks stay in the
    // returned menus.
    CheckDuplicateNames(result.menus, &out);
    return result;
}

std::optional<ErrorLocation> LocateProblem(const TLogError &problem, const TMenu_Geral &menus)
{
    // Without a valid screen there is no place to show, so nothing is returned.
    const TJanelas *s = screenOf(problem, menus);
    if (!s)
        return std::nullopt;
    ErrorLocation location;
    location.menu = problem.menu;
    location.screen = problem.screen;
    location.screenId = s->indice;
    location.objectKind = problem.objectKind;
    // The object fields are filled only when the object exists; otherwise the location names just
    // the menu, screen and kind.
    if (const std::optional<ObjectView> view = objectOf(*s, problem.objectKind, problem.component)) {
        location.component = problem.component;
        location.objectId = view->id;
        location.objectName = view->name;
    }
    return location;
}
