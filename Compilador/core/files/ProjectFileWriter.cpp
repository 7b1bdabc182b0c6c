#include "core/files/ProjectFileWriter.h"

#include "core/files/ProjectFileSchema.h"
#include "core/files/XmlBytesWriter.h"
#include "core/files/ZippedProject.h"
#include "core/util/TemporaryBeside.h"

#include <QDir>
#include <QIODevice>

namespace {

// The document goes to the device in pieces of about a megabyte.
class DocumentWriter {
public:
    DocumentWriter(QIODevice *device, const ProjectFileLayout &layout, const TModulosFeedBackGeral &feedbackTable,
                   XmlBytesWriter::Engine engine)
        : m_device(device), m_xml(m_bytes, XmlBytesWriter::ColourAsNumber, engine), m_layout(layout),
          m_feedbackTable(feedbackTable)
    {
    }

    // False when the device refused part of the document.
    bool writeModel(const ProjectModel &model);

private:
    template <typename Record>
    void writeElement(const QString &tag, const AttributeTable<Record> &table, const Record &record);
    template <typename Record>
    void writeElements(const QString &tag, const AttributeTable<Record> &table, const QList<Record> &records);
    template <typename Object>
    void writeObjectsWithActions(const QString &tag, const AttributeTable<Object> &table,
                                 const QList<Object> &objects, const AttributeTable<TFuncoes> &actionTable);

    void writeSection(ProjectFileLayout::Section section, const ProjectModel &model);
    void writeObjects(ProjectFileLayout::ObjectKind kind, const TJanelas &screen);
    void writeSliders(const QList<TTrackBars> &sliders);
    void writeScreen(const TJanelas &screen);
    void writeMenus(const TMenu_Geral &menus);
    // A section of groups, each with its attributes and its own items.
    template <typename Group, typename Item>
    void writeGroups(const QString &section, const QString &tag, const AttributeTable<Group> &table,
                     const QList<Group> &groups, const QString &itemTag, const AttributeTable<Item> &itemTable,
                     QList<Item> Group::*items);
    void writeModuleNames(const TModulosNome_Geral &modules);
    void writeIrModules(const TCModulosIR_Geral &modules);
    void writeFeedbackModules();

    template <typename Record>
    void writeAttributes(const AttributeTable<Record> &table, const Record &record)
    {
        m_xml.writeAttributes(table, record);
    }

    // Hands what was written so far to the device.
    void flush(qsizetype atLeast = 0)
    {
        if (m_bytes.size() <= atLeast)
            return;
        if (!m_failed && m_device->write(m_bytes) != m_bytes.size())
            m_failed = true;
        m_bytes.resize(0);
    }

    QIODevice *m_device;
    QByteArray m_bytes;
    XmlBytesWriter m_xml;
    const ProjectFileLayout &m_layout;
    const TModulosFeedBackGeral &m_feedbackTable;
    bool m_failed = false;
};

template <typename Record>
void DocumentWriter::writeElement(const QString &tag, const AttributeTable<Record> &table, const Record &record)
{
    m_xml.writeEmptyElement(tag);
    writeAttributes(table, record);
}

template <typename Record>
void DocumentWriter::writeElements(const QString &tag, const AttributeTable<Record> &table,
                                   const QList<Record> &records)
{
    for (const Record &r : records)
        writeElement(tag, table, r);
}

template <typename Object>
void DocumentWriter::writeObjectsWithActions(const QString &tag, const AttributeTable<Object> &table,
                                             const QList<Object> &objects,
                                             const AttributeTable<TFuncoes> &actionTable)
{
    for (const Object &o : objects) {
        m_xml.writeStartElement(tag);
        writeAttributes(table, o);
        writeElements(ProjectTag::ACOES, actionTable, o.acoes);
        m_xml.writeEndElement();
    }
}

void DocumentWriter::writeSliders(const QList<TTrackBars> &sliders)
{
    for (const TTrackBars &o : sliders) {
        m_xml.writeStartElement(ProjectTag::TRACKBAR);
        writeAttributes(m_layout.slider, o);
        if (m_layout.sliderThumbLastWhenNamed && !o.thumbimage.isEmpty())
            m_xml.writeText(QStringLiteral("tfb_thumbimage"), o.thumbimage);
        writeElements(ProjectTag::ACOES, ProjectSchema::TrackBarAction(), o.acoes);
        m_xml.writeEndElement();
    }
}

void DocumentWriter::writeObjects(ProjectFileLayout::ObjectKind kind, const TJanelas &screen)
{
    switch (kind) {
    case ProjectFileLayout::Buttons:
        writeObjectsWithActions(ProjectTag::BOTAO, m_layout.button, screen.botoes, m_layout.buttonAction);
        break;
    case ProjectFileLayout::FeedbackButtons:
        writeObjectsWithActions(ProjectTag::BOTAOFB, m_layout.feedbackButton, screen.botoesfb,
                                m_layout.buttonAction);
        break;
    case ProjectFileLayout::Sliders:
        writeSliders(screen.trackbars);
        break;
    case ProjectFileLayout::Clocks:
        writeElements(ProjectTag::CLOCK, m_layout.clock, screen.clocks);
        break;
    case ProjectFileLayout::Batteries:
        writeElements(ProjectTag::BATTERY, ProjectSchema::Battery(), screen.batteries);
        break;
    case ProjectFileLayout::Cameras:
        writeElements(ProjectTag::CAMERA, ProjectSchema::Camera(), screen.cameras);
        break;
    case ProjectFileLayout::Webs:
        writeElements(ProjectTag::WEB, ProjectSchema::Web(), screen.webs);
        break;
    case ProjectFileLayout::SignalMonitors:
        writeElements(ProjectTag::WEBMONITOR, ProjectSchema::SignalMonitor(), screen.signals_);
        break;
    }
}

void DocumentWriter::writeScreen(const TJanelas &screen)
{
    m_xml.writeStartElement(ProjectTag::JANELA);
    writeAttributes(m_layout.screen, screen);
    for (const ProjectFileLayout::ObjectKind kind : m_layout.objects)
        writeObjects(kind, screen);
    m_xml.writeEndElement();
}

void DocumentWriter::writeMenus(const TMenu_Geral &menus)
{
    m_xml.writeStartElement(ProjectTag::MENUS);
    for (const TMyMenu &menu : menus) {
        m_xml.writeStartElement(ProjectTag::MENU);
        for (qsizetype i = 0; i < m_layout.menu.size(); ++i) {
            if (i == m_layout.menuChildAt)
                m_xml.writeNumber(QStringLiteral("menu_child"), int(menu.janelas.size()));
            m_xml.writeField(m_layout.menu[i], menu);
        }
        for (const TJanelas &screen : menu.janelas) {
            writeScreen(screen);
            flush(qsizetype(1) << 20);
        }
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();
}

template <typename Group, typename Item>
void DocumentWriter::writeGroups(const QString &section, const QString &tag, const AttributeTable<Group> &table,
                                 const QList<Group> &groups, const QString &itemTag,
                                 const AttributeTable<Item> &itemTable, QList<Item> Group::*items)
{
    m_xml.writeStartElement(section);
    for (const Group &g : groups) {
        m_xml.writeStartElement(tag);
        writeAttributes(table, g);
        writeElements(itemTag, itemTable, g.*items);
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();
}

void DocumentWriter::writeModuleNames(const TModulosNome_Geral &modules)
{
    m_xml.writeStartElement(ProjectTag::MODULOSNOMES);
    for (const TModulosNome &m : modules) {
        m_xml.writeStartElement(ProjectTag::MODULONOME);
        writeAttributes(ProjectSchema::ModuleName(), m);
        for (int slot = 0; slot < ChannelNameCount; ++slot) {
            m_xml.writeEmptyElement(ProjectTag::CANALNOME);
            m_xml.writeNumber(ProjectAttr::canalnomeptr, slot);
            m_xml.writeText(ProjectAttr::canalnomestr, m.canais[slot]);
        }
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();
}

void DocumentWriter::writeIrModules(const TCModulosIR_Geral &modules)
{
    m_xml.writeStartElement(ProjectTag::MODULOSIR);
    for (const TCModulosIR &m : modules) {
        m_xml.writeStartElement(ProjectTag::MIR);
        writeAttributes(ProjectSchema::IrModule(), m);
        writeElements(ProjectTag::CARGAIR, ProjectSchema::IrLoad(), m.irsetup);
        for (int slot = 0; m_layout.serialSlots && slot < SerialSlotCount; ++slot) {
            m_xml.writeEmptyElement(ProjectTag::SERIALCFG);
            m_xml.writeNumber(ProjectAttr::ptrsrl, slot);
            writeAttributes(ProjectSchema::SerialSlot(), m.serial[slot]);
        }
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();
}

void DocumentWriter::writeFeedbackModules()
{
    // The writer keeps the open element's name until it is closed.
    static const QString section = QStringLiteral("MODULOS");
    static const QString module = QStringLiteral("MODULO");
    m_xml.writeStartElement(section);
    for (const TModulosFeedBack &entry : m_feedbackTable) {
        m_xml.writeEmptyElement(module);
        m_xml.writeText(QStringLiteral("modulo_nome"), entry.nome);
    }
    m_xml.writeEndElement();
}

void DocumentWriter::writeSection(ProjectFileLayout::Section section, const ProjectModel &model)
{
    switch (section) {
    case ProjectFileLayout::Scenes:
        m_xml.writeStartElement(ProjectTag::CENAS);
        writeElements(ProjectTag::CENA, ProjectSchema::Scene(), model.scenes);
        m_xml.writeEndElement();
        break;
    case ProjectFileLayout::Commands:
        writeGroups(ProjectTag::COMANDOS, ProjectTag::CLASSECOMANDO, ProjectSchema::CommandClass(),
                    model.commandClasses, ProjectTag::ITEMCOMANDO, ProjectSchema::CommandItem(),
                    &TRClassComando::itens);
        break;
    case ProjectFileLayout::Monitors:
        writeGroups(ProjectTag::MONITORAMENTOS, ProjectTag::CLASSEMONITORAMENTO, ProjectSchema::MonitorGroup(),
                    model.monitorGroups, ProjectTag::ITEMMONITORAMENTO, ProjectSchema::MonitorItem(),
                    &TRClassMonitor::itens);
        break;
    case ProjectFileLayout::ModuleNames:
        writeModuleNames(model.modules);
        break;
    case ProjectFileLayout::IrModules:
        writeIrModules(model.irModules);
        break;
    case ProjectFileLayout::RtcModules:
        writeGroups(ProjectTag::MODULOSRTC, ProjectTag::RTC, ProjectSchema::RtcModule(), model.rtcModules,
                    ProjectTag::AGENDAMENTO, ProjectSchema::Schedule(), &TModuloRTC::agenda);
        break;
    case ProjectFileLayout::Project:
        writeElement(ProjectTag::PROJETO, m_layout.project, model);
        break;
    case ProjectFileLayout::Menus:
        writeMenus(model.menus);
        break;
    case ProjectFileLayout::Seeds:
        writeElement(ProjectTag::SEED, ProjectSchema::Seeds(), model);
        break;
    case ProjectFileLayout::Size:
        writeElement(ProjectTag::SIZE, ProjectSchema::Size(), model);
        break;
    case ProjectFileLayout::Properties:
        writeElement(ProjectTag::PROPRIEDADES, ProjectSchema::Properties(), model);
        break;
    case ProjectFileLayout::Sounds:
        m_xml.writeStartElement(ProjectTag::SONS);
        writeElements(ProjectTag::SOM, ProjectSchema::Sound(), model.sounds);
        m_xml.writeEndElement();
        break;
    case ProjectFileLayout::FeedbackModules:
        writeFeedbackModules();
        break;
    }
}

bool DocumentWriter::writeModel(const ProjectModel &model)
{
    m_xml.writeStartDocument();
    m_xml.writeStartElement(ProjectTag::ZENTCOMPILER);
    for (const ProjectFileLayout::Section section : m_layout.sections)
        writeSection(section, model);
    m_xml.writeEndElement();
    m_xml.writeEndDocument();
    flush();
    return !m_failed;
}

} // namespace

bool ProjectFileWriter::write(const ProjectModel &model, QIODevice *device)
{
    m_error.clear();
    DocumentWriter writer(device, *m_layout, m_feedbackTable, m_engine);
    if (!writer.writeModel(model)) {
        m_error = device->errorString();
        return false;
    }
    return true;
}

bool ProjectFileWriter::save(const ProjectModel &model, const QString &path)
{
    m_error.clear();
    const QString shown = QDir::toNativeSeparators(path);
    // What a save or pack of this project that was killed left beside it.
    RemoveProjectLeftovers(path);
    FileReplacement file(path);
    if (!file.open()) {
        m_error = QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(shown, file.errorString());
        return false;
    }
    DocumentWriter writer(file.device(), *m_layout, m_feedbackTable, m_engine);
    if (!writer.writeModel(model)) {
        m_error = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(shown, file.device()->errorString());
        return false;
    }
    if (!file.commit()) {
        m_error = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(shown, file.errorString());
        return false;
    }
    return true;
}
