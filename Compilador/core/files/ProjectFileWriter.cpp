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
    explicit DocumentWriter(QIODevice *device) : m_device(device), m_xml(m_bytes) {}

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

    void writeScreen(const TJanelas &screen);
    void writeMenus(const TMenu_Geral &menus);
    // A section of groups, each with its attributes and its own items.
    template <typename Group, typename Item>
    void writeGroups(const QString &section, const QString &tag, const AttributeTable<Group> &table,
                     const QList<Group> &groups, const QString &itemTag, const AttributeTable<Item> &itemTable,
                     QList<Item> Group::*items);
    void writeModuleNames(const TModulosNome_Geral &modules);
    void writeIrModules(const TCModulosIR_Geral &modules);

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

void DocumentWriter::writeScreen(const TJanelas &screen)
{
    m_xml.writeStartElement(ProjectTag::JANELA);
    writeAttributes(ProjectSchema::Screen(), screen);
    writeObjectsWithActions(ProjectTag::BOTAO, ProjectSchema::Button(), screen.botoes,
                            ProjectSchema::ButtonAction());
    writeObjectsWithActions(ProjectTag::BOTAOFB, ProjectSchema::FeedbackButton(), screen.botoesfb,
                            ProjectSchema::ButtonAction());
    writeObjectsWithActions(ProjectTag::TRACKBAR, ProjectSchema::TrackBar(), screen.trackbars,
                            ProjectSchema::TrackBarAction());
    writeElements(ProjectTag::CLOCK, ProjectSchema::Clock(), screen.clocks);
    writeElements(ProjectTag::BATTERY, ProjectSchema::Battery(), screen.batteries);
    writeElements(ProjectTag::CAMERA, ProjectSchema::Camera(), screen.cameras);
    writeElements(ProjectTag::WEB, ProjectSchema::Web(), screen.webs);
    writeElements(ProjectTag::WEBMONITOR, ProjectSchema::SignalMonitor(), screen.signals_);
    m_xml.writeEndElement();
}

void DocumentWriter::writeMenus(const TMenu_Geral &menus)
{
    m_xml.writeStartElement(ProjectTag::MENUS);
    for (const TMyMenu &menu : menus) {
        m_xml.writeStartElement(ProjectTag::MENU);
        writeAttributes(ProjectSchema::Menu(), menu);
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
        for (int slot = 0; slot < SerialSlotCount; ++slot) {
            m_xml.writeEmptyElement(ProjectTag::SERIALCFG);
            m_xml.writeNumber(ProjectAttr::ptrsrl, slot);
            writeAttributes(ProjectSchema::SerialSlot(), m.serial[slot]);
        }
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();
}

bool DocumentWriter::writeModel(const ProjectModel &model)
{
    m_xml.writeStartDocument();
    m_xml.writeStartElement(ProjectTag::ZENTCOMPILER);

    m_xml.writeStartElement(ProjectTag::CENAS);
    writeElements(ProjectTag::CENA, ProjectSchema::Scene(), model.scenes);
    m_xml.writeEndElement();
    writeGroups(ProjectTag::COMANDOS, ProjectTag::CLASSECOMANDO, ProjectSchema::CommandClass(),
                model.commandClasses, ProjectTag::ITEMCOMANDO, ProjectSchema::CommandItem(), &TRClassComando::itens);
    writeGroups(ProjectTag::MONITORAMENTOS, ProjectTag::CLASSEMONITORAMENTO, ProjectSchema::MonitorGroup(),
                model.monitorGroups, ProjectTag::ITEMMONITORAMENTO, ProjectSchema::MonitorItem(),
                &TRClassMonitor::itens);
    writeModuleNames(model.modules);
    writeIrModules(model.irModules);
    writeGroups(ProjectTag::MODULOSRTC, ProjectTag::RTC, ProjectSchema::RtcModule(), model.rtcModules,
                ProjectTag::AGENDAMENTO, ProjectSchema::Schedule(), &TModuloRTC::agenda);
    writeElement(ProjectTag::PROJETO, ProjectSchema::Project(), model);
    writeMenus(model.menus);
    writeElement(ProjectTag::SEED, ProjectSchema::Seeds(), model);
    writeElement(ProjectTag::SIZE, ProjectSchema::Size(), model);
    writeElement(ProjectTag::PROPRIEDADES, ProjectSchema::Properties(), model);
    m_xml.writeStartElement(ProjectTag::SONS);
    writeElements(ProjectTag::SOM, ProjectSchema::Sound(), model.sounds);
    m_xml.writeEndElement();

    m_xml.writeEndElement();
    m_xml.writeEndDocument();
    flush();
    return !m_failed;
}

} // namespace

bool ProjectFileWriter::write(const ProjectModel &model, QIODevice *device)
{
    m_error.clear();
    DocumentWriter writer(device);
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
    DocumentWriter writer(file.device());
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
