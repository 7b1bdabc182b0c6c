#include "core/files/ProjectDocumentScanner.h"

#include "core/files/ProjectFileSchema.h"
#include "core/files/XmlElementScan.h"

#include <QXmlStreamReader>

#include <optional>
#include <vector>

namespace ProjectDocument {
namespace {

// What an open element is to the reader; decides what its children may be.
enum class Role : quint8 {
    Other,
    Section,
    Menu,
    Screen,
    ObjectWithActions,
    CommandClass,
    MonitorGroup,
    IrModule,
    ModuleName,
    RtcModule,
};

struct Frame {
    Role role = Role::Other;
    Section section = Section(0); // for a section element, which one it closes
    int a = -1;                   // menu, class or module index
    int b = -1;                   // screen index
    int c = -1;                   // object index
    const ScreenObjectKind *kind = nullptr; // the object's kind
    int children = 0;             // child elements seen so far
};

Section sectionNamed(QStringView name)
{
    using namespace ProjectTag;
    static const struct {
        const QString &tag;
        Section section;
    } sections[] = {
        {MENUS, Menus},       {COMANDOS, Commands},    {MONITORAMENTOS, Monitors},
        {SEED, Seed},         {SIZE, Size},            {PROPRIEDADES, Properties},
        {PROJETO, Project},   {CENAS, Scenes},         {MODULOSIR, IrModules},
        {MODULOSNOMES, ModuleNames}, {MODULOSRTC, RtcModules}, {SONS, Sounds},
    };
    for (const auto &s : sections)
        if (name == s.tag)
            return s.section;
    return Section(0);
}

class Scanner {
public:
    Scanner(Sections wanted, ProjectModel &model) : m_wanted(wanted), m_model(model) {}

    void startElement(QStringView name, const QXmlStreamAttributes &attrs);
    void endElement();
    void finish();

private:
    bool isOpen(Section s) const { return m_open.testFlag(s); }
    std::optional<Frame> childOfScreen(QStringView name, const Frame &parent, const QXmlStreamAttributes &attrs);
    void actionOf(const Frame &parent, const QXmlStreamAttributes &attrs);
    std::optional<Frame> itemChild(QStringView name, const Frame &parent, const QXmlStreamAttributes &attrs);
    std::optional<Frame> itemAtAnyDepth(QStringView name, const QXmlStreamAttributes &attrs);
    void singleSection(Section s, const QXmlStreamAttributes &attrs);
    template <typename Record>
    int appendRead(QList<Record> &list, const AttributeTable<Record> &table, const QXmlStreamAttributes &attrs)
    {
        Record &r = list.emplace_back();
        ReadAttributes(attrs, table, r, &m_texts);
        return int(list.size() - 1);
    }
    void screenRead(const Frame &screen);

    Sections m_wanted;
    Sections m_seen;
    Sections m_open;
    ProjectModel &m_model;
    std::vector<Frame> m_stack;
    TextPool m_texts;
    bool m_projectSeen = false;
    bool m_projectAccelerometer = false;
};

// Lists grow by steps as their items are read; a finished one gives back
// what it did not use.
template <typename... Lists>
void squeezeAll(Lists &...lists)
{
    (lists.squeeze(), ...);
}

std::optional<Frame> Scanner::childOfScreen(QStringView name, const Frame &parent,
                                            const QXmlStreamAttributes &attrs)
{
    const ScreenObjectKind *kind = ScreenObjectKindOfElement(name);
    if (!kind)
        return std::nullopt;
    TJanelas &screen = m_model.menus[parent.a].janelas[parent.b];
    Frame f;
    f.a = parent.a;
    f.b = parent.b;
    VisitObjectArray(screen, *kind, [&](auto &objects) {
        using R = RecordOf<decltype(objects)>;
        const int index = appendRead(objects, std::get<AttributeTable<R>>(ProjectSchema::Objects()), attrs);
        // Only the actions of an object are read below it.
        if constexpr (RecordWithActions<R>) {
            f.role = Role::ObjectWithActions;
            f.c = index;
            f.kind = kind;
        }
    });
    return f;
}

void Scanner::actionOf(const Frame &parent, const QXmlStreamAttributes &attrs)
{
    // The attributes are looked up by name, so one table reads both orders.
    TJanelas &screen = m_model.menus[parent.a].janelas[parent.b];
    VisitObjectArray(screen, *parent.kind, [&](auto &objects) {
        if constexpr (RecordWithActions<RecordOf<decltype(objects)>>)
            appendRead(objects[parent.c].acoes, ProjectSchema::ButtonAction(), attrs);
    });
}

// Children that count only directly below their parent item.
std::optional<Frame> Scanner::itemChild(QStringView name, const Frame &parent, const QXmlStreamAttributes &attrs)
{
    using namespace ProjectTag;
    switch (parent.role) {
    case Role::Menu:
        if (name == JANELA) {
            TJanelas_Geral &screens = m_model.menus[parent.a].janelas;
            Frame f;
            f.role = Role::Screen;
            f.a = parent.a;
            f.b = appendRead(screens, ProjectSchema::Screen(), attrs);
            screens[f.b].unreferenced = true;
            return f;
        }
        break;
    case Role::Screen:
        return childOfScreen(name, parent, attrs);
    case Role::ObjectWithActions:
        if (name == ACOES) {
            actionOf(parent, attrs);
            return Frame{};
        }
        break;
    case Role::CommandClass:
        if (name == ITEMCOMANDO) {
            appendRead(m_model.commandClasses[parent.a].itens, ProjectSchema::CommandItem(), attrs);
            return Frame{};
        }
        break;
    case Role::MonitorGroup:
        if (name == ITEMMONITORAMENTO) {
            appendRead(m_model.monitorGroups[parent.a].itens, ProjectSchema::MonitorItem(), attrs);
            return Frame{};
        }
        break;
    case Role::IrModule:
        if (name == CARGAIR) {
            appendRead(m_model.irModules[parent.a].irsetup, ProjectSchema::IrLoad(), attrs);
            return Frame{};
        }
        if (name == SERIALCFG) {
            // A slot number the record has no room for is passed over.
            const int slot = ReadAttrInt(attrs, ProjectAttr::ptrsrl);
            if (slot >= 0 && slot < SerialSlotCount)
                ReadAttributes(attrs, ProjectSchema::SerialSlot(), m_model.irModules[parent.a].serial[slot], &m_texts);
            return Frame{};
        }
        break;
    case Role::ModuleName:
        if (name == CANALNOME) {
            const int slot = ReadAttrInt(attrs, ProjectAttr::canalnomeptr);
            if (slot >= 0 && slot < ChannelNameCount)
                m_model.modules[parent.a].canais[slot] = m_texts.take(attrs.value(ProjectAttr::canalnomestr));
            return Frame{};
        }
        break;
    case Role::RtcModule:
        if (name == AGENDAMENTO) {
            TAgenda_Geral &agenda = m_model.rtcModules[parent.a].agenda;
            const int i = appendRead(agenda, ProjectSchema::Schedule(), attrs);
            agenda[i].posicao = parent.children - 1; // among all child elements
            return Frame{};
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

// Items that count at any depth below the first element of their section.
std::optional<Frame> Scanner::itemAtAnyDepth(QStringView name, const QXmlStreamAttributes &attrs)
{
    using namespace ProjectTag;
    Frame f;
    if (name == MENU && isOpen(Menus)) {
        f.role = Role::Menu;
        f.a = appendRead(m_model.menus, ProjectSchema::Menu(), attrs);
    } else if (name == CLASSECOMANDO && isOpen(Commands)) {
        f.role = Role::CommandClass;
        f.a = appendRead(m_model.commandClasses, ProjectSchema::CommandClass(), attrs);
    } else if (name == CLASSEMONITORAMENTO && isOpen(Monitors)) {
        f.role = Role::MonitorGroup;
        f.a = appendRead(m_model.monitorGroups, ProjectSchema::MonitorGroup(), attrs);
    } else if (name == CENA && isOpen(Scenes)) {
        appendRead(m_model.scenes, ProjectSchema::Scene(), attrs);
    } else if (name == MIR && isOpen(IrModules)) {
        f.role = Role::IrModule;
        f.a = appendRead(m_model.irModules, ProjectSchema::IrModule(), attrs);
    } else if (name == MODULONOME && isOpen(ModuleNames)) {
        f.role = Role::ModuleName;
        f.a = appendRead(m_model.modules, ProjectSchema::ModuleName(), attrs);
    } else if (name == RTC && isOpen(RtcModules)) {
        f.role = Role::RtcModule;
        f.a = appendRead(m_model.rtcModules, ProjectSchema::RtcModule(), attrs);
    } else if (name == SOM && isOpen(Sounds)) {
        appendRead(m_model.sounds, ProjectSchema::Sound(), attrs);
    } else {
        return std::nullopt;
    }
    return f;
}

void Scanner::singleSection(Section s, const QXmlStreamAttributes &attrs)
{
    switch (s) {
    case Seed:
        ReadAttributes(attrs, ProjectSchema::Seeds(), m_model);
        break;
    case Size:
        ReadAttributes(attrs, ProjectSchema::Size(), m_model);
        break;
    case Properties:
        ReadAttributes(attrs, ProjectSchema::Properties(), m_model);
        break;
    case Project:
        ReadAttributes(attrs, ProjectSchema::Project(), m_model);
        m_projectSeen = true;
        m_projectAccelerometer = m_model.UseAccelerometer;
        break;
    default:
        break;
    }
}

void Scanner::startElement(QStringView name, const QXmlStreamAttributes &attrs)
{
    static const Frame outside;
    const Frame &parent = m_stack.empty() ? outside : m_stack.back();
    if (!m_stack.empty())
        ++m_stack.back().children;

    std::optional<Frame> frame = itemChild(name, parent, attrs);
    if (!frame)
        frame = itemAtAnyDepth(name, attrs);
    if (!frame) {
        frame = Frame{};
        const Section s = sectionNamed(name);
        if (s && m_wanted.testFlag(s) && !m_seen.testFlag(s)) {
            m_seen |= s;
            m_open |= s;
            frame->role = Role::Section;
            frame->section = s;
            singleSection(s, attrs);
        }
    }
    m_stack.push_back(*frame);
}

void Scanner::screenRead(const Frame &frame)
{
    ForEachObjectArray(m_model.menus[frame.a].janelas[frame.b], [](auto &objects) {
        if constexpr (RecordWithActions<RecordOf<decltype(objects)>>) {
            for (auto &object : objects)
                object.acoes.squeeze();
        }
        objects.squeeze();
    });
}

void Scanner::endElement()
{
    if (m_stack.empty())
        return;
    if (m_stack.back().role == Role::Section)
        m_open &= ~Sections(m_stack.back().section);
    else if (m_stack.back().role == Role::Screen)
        screenRead(m_stack.back());
    else if (m_stack.back().role == Role::Menu)
        m_model.menus[m_stack.back().a].janelas.squeeze();
    m_stack.pop_back();
}

void Scanner::finish()
{
    // The project element is read after the properties whatever their order
    // in the file, so its accelerometer flag is the one that holds.
    if (m_projectSeen)
        m_model.UseAccelerometer = m_projectAccelerometer;
    squeezeAll(m_model.menus, m_model.commandClasses, m_model.monitorGroups, m_model.scenes, m_model.irModules,
               m_model.modules, m_model.rtcModules, m_model.sounds);
}

} // namespace

QString Scan(QIODevice *device, Sections wanted, ProjectModel &model)
{
    Scanner scanner(wanted, model);
    const QString problem = ScanXmlElements(device, scanner);
    if (problem.isEmpty())
        scanner.finish();
    return problem;
}

} // namespace ProjectDocument
