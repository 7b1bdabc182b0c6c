/*
 * Turns a ProjectModel into the project file's XML, section by section in the order the layout
 * lists. DocumentWriter builds the document into an in-memory byte buffer through XmlBytesWriter
 * and hands that buffer to the device after each screen, but only once it has grown past a
 * megabyte, and once more at the end. A short device write sets a flag that stays set: later
 * buffers are then dropped unwritten, and writeModel reports the failure only when the whole
 * document has been built. ProjectFileWriter::write sends the document to an open device, while
 * save sends it through a FileReplacement that is committed only after writeModel succeeds.
 */
#include "core/files/ProjectFileWriter.h"

#include "core/files/ProjectFileSchema.h"
#include "core/files/XmlBytesWriter.h"
#include "core/files/ZippedProject.h"
#include "core/util/TemporaryBeside.h"
#include "platform/errors/SystemErrorText.h"

#include <QDir>
#include <QIODevice>

#include <type_traits>

namespace {

// The document goes to the device in pieces of about a megabyte.
class DocumentWriter {
public:
    // m_bytes is declared before m_xml, so the buffer exists before the XML writer that appends to
    // it is bound to it. Colours are written as numbers in this format. The layout and the
    // feedback table are held by reference and must outlive the writer.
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
    // Writes every object of one kind on a screen, taking the attribute order from the layout for
    // that record type.
    template <typename Record>
    void writeObjects(const QString &tag, const QList<Record> &objects);

    void writeSection(ProjectFileLayout::Section section, const ProjectModel &model);
    void writeScreen(const TJanelas &screen);
    void writeMenus(const TMenu_Geral &menus);
    // A section of groups, each with its attributes and what
    // children(group) writes below them.
    template <typename Group, typename Children>
    void writeGroups(const QString &section, const QString &tag, const AttributeTable<Group> &table,
                     const QList<Group> &groups, Children children);
    // The same, each group with its own items.
    template <typename Group, typename Item>
    void writeGroups(const QString &section, const QString &tag, const AttributeTable<Group> &table,
                     const QList<Group> &groups, const QString &itemTag, const AttributeTable<Item> &itemTable,
                     QList<Item> Group::*items)
    {
        // The lambda captures by reference, which is sound only because writeGroups calls it
        // before returning.
        writeGroups(section, tag, table, groups,
                    [&](const Group &g) { writeElements(itemTag, itemTable, g.*items); });
    }
    void writeModuleNames(const TModulosNome_Geral &modules);
    void writeIrModules(const TCModulosIR_Geral &modules);
    // A section holding one element per record.
    template <typename Record>
    void writeList(const QString &section, const QString &tag, const AttributeTable<Record> &table,
                   const QList<Record> &records)
    {
        m_xml.writeStartElement(section);
        writeElements(tag, table, records);
        m_xml.writeEndElement();
    }

    template <typename Record>
    void writeAttributes(const AttributeTable<Record> &table, const Record &record)
    {
        m_xml.writeAttributes(table, record);
    }

    // Hands what was written so far to the device.
    void flush(qsizetype atLeast = 0)
    {
        // A buffer of atLeast bytes or fewer is kept for later. For example, flush(1 << 20) writes
        // only once more than 1,048,576 bytes have gathered, while the default of 0 writes
        // anything that is not empty.
        if (m_bytes.size() <= atLeast)
            return;
        // After the first short write nothing more reaches the device, so callers read the
        // device's error state from that first failure.
        if (!m_failed && m_device->write(m_bytes) != m_bytes.size())
            m_failed = true;
        // The buffer is emptied whether it was written or dropped, so it never holds more than one
        // unflushed stretch.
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

template <typename Record>
void DocumentWriter::writeObjects(const QString &tag, const QList<Record> &objects)
{
    const AttributeTable<Record> &table = m_layout.objectTable<Record>();
    // Kinds without actions are written as empty elements. Kinds with actions need an open element
    // so that their ACOES children can follow the attributes.
    if constexpr (!RecordWithActions<Record>) {
        writeElements(tag, table, objects);
    } else {
        // The slider has an order of its own for its actions.
        constexpr bool slider = std::is_same_v<Record, TTrackBars>;
        // The slider always uses the schema's own action order, while both kinds of button use the
        // order the layout gives.
        const AttributeTable<TFuncoes> &actionTable = slider ? ProjectSchema::TrackBarAction() : m_layout.buttonAction;
        for (const Record &o : objects) {
            m_xml.writeStartElement(tag);
            writeAttributes(table, o);
            if constexpr (slider) {
                // This extra attribute must come before writeElements: once a child element is
                // written, the start tag is closed and no attribute can be added to it.
                if (m_layout.sliderThumbLastWhenNamed && !o.thumbimage.isEmpty())
                    m_xml.writeText(QStringLiteral("tfb_thumbimage"), o.thumbimage);
            }
            writeElements(ProjectTag::ACOES, actionTable, o.acoes);
            m_xml.writeEndElement();
        }
    }
}

void DocumentWriter::writeScreen(const TJanelas &screen)
{
    m_xml.writeStartElement(ProjectTag::JANELA);
    writeAttributes(m_layout.screen, screen);
    // Object kinds appear in the layout's order, and VisitObjectArray passes in the screen's array
    // for each kind.
    for (const ScreenObjectKind *kind : m_layout.objects)
        VisitObjectArray(screen, *kind, [&](const auto &objects) { writeObjects(kind->element, objects); });
    m_xml.writeEndElement();
}

void DocumentWriter::writeMenus(const TMenu_Geral &menus)
{
    m_xml.writeStartElement(ProjectTag::MENUS);
    for (const TMyMenu &menu : menus) {
        m_xml.writeStartElement(ProjectTag::MENU);
        // menu_child holds the number of screens in the menu and goes just before the field at
        // menuChildAt. For example, with menuChildAt at 2 it falls between fields 1 and 2. An
        // index outside the table means it is never written.
        for (qsizetype i = 0; i < m_layout.menu.size(); ++i) {
            if (i == m_layout.menuChildAt)
                m_xml.writeNumber(QStringLiteral("menu_child"), int(menu.janelas.size()));
            m_xml.writeField(m_layout.menu[i], menu);
        }
        for (const TJanelas &screen : menu.janelas) {
            writeScreen(screen);
            // Screens carry most of the document, so this is the only place the buffer is flushed
            // before the end.
            flush(qsizetype(1) << 20);
        }
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();
}

template <typename Group, typename Children>
void DocumentWriter::writeGroups(const QString &section, const QString &tag, const AttributeTable<Group> &table,
                                 const QList<Group> &groups, Children children)
{
    m_xml.writeStartElement(section);
    for (const Group &g : groups) {
        m_xml.writeStartElement(tag);
        writeAttributes(table, g);
        children(g);
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();
}

void DocumentWriter::writeModuleNames(const TModulosNome_Geral &modules)
{
    writeGroups(ProjectTag::MODULOSNOMES, ProjectTag::MODULONOME, ProjectSchema::ModuleName(), modules,
                [this](const TModulosNome &m) {
                    // Every module writes all ChannelNameCount slots, empty names included, and
                    // each slot carries its own index so a reader can place it.
                    for (int slot = 0; slot < ChannelNameCount; ++slot) {
                        m_xml.writeEmptyElement(ProjectTag::CANALNOME);
                        m_xml.writeNumber(ProjectAttr::canalnomeptr, slot);
                        m_xml.writeText(ProjectAttr::canalnomestr, m.canais[slot]);
                    }
                });
}

void DocumentWriter::writeIrModules(const TCModulosIR_Geral &modules)
{
    writeGroups(ProjectTag::MODULOSIR, ProjectTag::MIR, ProjectSchema::IrModule(), modules,
                [this](const TCModulosIR &m) {
                    writeElements(ProjectTag::CARGAIR, ProjectSchema::IrLoad(), m.irsetup);
                    // The layout flag is part of the loop condition, so a layout without serial
                    // slots writes no SERIALCFG element at all. The slot number goes before the
                    // SerialSlot table's attributes.
                    for (int slot = 0; m_layout.serialSlots && slot < SerialSlotCount; ++slot) {
                        m_xml.writeEmptyElement(ProjectTag::SERIALCFG);
                        m_xml.writeNumber(ProjectAttr::ptrsrl, slot);
                        writeAttributes(ProjectSchema::SerialSlot(), m.serial[slot]);
                    }
                });
}

void DocumentWriter::writeSection(ProjectFileLayout::Section section, const ProjectModel &model)
{
    switch (section) {
    case ProjectFileLayout::Scenes:
        writeList(ProjectTag::CENAS, ProjectTag::CENA, ProjectSchema::Scene(), model.scenes);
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
        writeList(ProjectTag::SONS, ProjectTag::SOM, ProjectSchema::Sound(), model.sounds);
        break;
    case ProjectFileLayout::FeedbackModules:
        // This section comes from the table handed to the writer, not from the model.
        writeList(ProjectTag::MODULOS, ProjectTag::MODULO, ProjectSchema::FeedbackModule(), m_feedbackTable);
        break;
    }
}

// The root element wraps the sections in layout order. The closing tags are written and the final
// flush runs even after a failure, so the result reflects every write attempted.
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
    // Cleared first so that a success never leaves an earlier message behind.
    m_error.clear();
    DocumentWriter writer(device, *m_layout, m_feedbackTable, m_engine);
    if (!writer.writeModel(model)) {
        // The reason is taken from the device's own error state.
        m_error = FileErrorText(*device);
        return false;
    }
    return true;
}

bool ProjectFileWriter::save(const ProjectModel &model, const QString &path)
{
    m_error.clear();
    // Paths in the messages use the platform's separators.
    const QString shown = QDir::toNativeSeparators(path);
    // What a save or pack of this project that was killed left beside it.
    RemoveProjectLeftovers(path);
    FileReplacement file(path);
    if (!file.open()) {
        m_error = QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(shown, file.errorString());
        return false;
    }
    // All writes go to the replacement's device. An early return below leaves the replacement
    // uncommitted.
    DocumentWriter writer(file.device(), *m_layout, m_feedbackTable, m_engine);
    if (!writer.writeModel(model)) {
        m_error = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(shown, FileErrorText(*file.device()));
        return false;
    }
    // Committing can fail on its own after every byte was accepted, and it reports the failure
    // through the replacement's errorString.
    if (!file.commit()) {
        m_error = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(shown, file.errorString());
        return false;
    }
    return true;
}
