#include "core/files/ConvertedProjectWriter.h"

#include "core/files/ProjectFileSchema.h"
#include "core/files/XmlAttributeWriter.h"

#include <QDir>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

// The slider's attributes as converted projects have always written them:
// the same fields, with the picture and the names in another order.
const AttributeTable<TTrackBars> &ConvertedTrackBar()
{
    static const AttributeTable<TTrackBars> t = [] {
        static const char *const order[] = {
            "tfb_left",    "tfb_top",      "tfb_height",     "tfb_width",      "tfb_style",
            "tfb_layout",  "tfb_state",    "tfb_fbstyle",    "tfb_orientacao", "tfb_barwidth",
            "tfb_raio",    "tfb_barcolor", "tfb_fbcolor",    "tfb_thumbcolor", "tfb_BorderColor",
            "tfb_canal",   "tfb_moduloidx", "tfb_seed",      "tfb_janela",     "tfb_thumbimage",
            "tfb_continuo", "tfb_handle",  "tfb_modulo",     "tfb_descricao",  "tfb_tipo",
            "tfb_pntcena", "tfb_funcao",   "tfb_subfuncao",  "tfb_monitoramento", "tfb_nome"};
        AttributeTable<TTrackBars> table;
        for (const char *name : order) {
            for (const AttributeField<TTrackBars> &f : ProjectSchema::TrackBar()) {
                if (f.name == QLatin1String(name)) {
                    table.append(f);
                    break;
                }
            }
        }
        Q_ASSERT(table.size() == ProjectSchema::TrackBar().size());
        return table;
    }();
    return t;
}

class ConvertedDocument {
public:
    explicit ConvertedDocument(QIODevice *device) : m_xml(device), m_attrs(m_xml) {}

    void write(const ProjectModel &model, int newWidth, int newHeight);
    bool hasError() const { return m_xml.hasError(); }

private:
    template <typename Record>
    void writeElements(const QString &tag, const AttributeTable<Record> &table, const QList<Record> &records)
    {
        for (const Record &r : records) {
            m_xml.writeEmptyElement(tag);
            m_attrs.writeAttributes(table, r);
        }
    }
    template <typename Object>
    void writeObjectsWithActions(const QString &tag, const AttributeTable<Object> &table,
                                 const QList<Object> &objects, const AttributeTable<TFuncoes> &actionTable)
    {
        for (const Object &o : objects) {
            m_xml.writeStartElement(tag);
            m_attrs.writeAttributes(table, o);
            writeElements(ProjectTag::ACOES, actionTable, o.acoes);
            m_xml.writeEndElement();
        }
    }
    void writeScreen(const TJanelas &screen);

    QXmlStreamWriter m_xml;
    XmlAttributeWriter m_attrs;
};

void ConvertedDocument::writeScreen(const TJanelas &screen)
{
    m_xml.writeStartElement(ProjectTag::JANELA);
    m_attrs.writeAttributes(ProjectSchema::Screen(), screen);
    writeObjectsWithActions(ProjectTag::BOTAO, ProjectSchema::Button(), screen.botoes, ProjectSchema::ButtonAction());
    writeObjectsWithActions(ProjectTag::BOTAOFB, ProjectSchema::FeedbackButton(), screen.botoesfb,
                            ProjectSchema::ButtonAction());
    writeObjectsWithActions(ProjectTag::TRACKBAR, ConvertedTrackBar(), screen.trackbars,
                            ProjectSchema::TrackBarAction());
    writeElements(ProjectTag::BATTERY, ProjectSchema::Battery(), screen.batteries);
    // The clocks keep their ids, so a converted project links them as before.
    writeElements(ProjectTag::CLOCK, ProjectSchema::Clock(), screen.clocks);
    writeElements(ProjectTag::CAMERA, ProjectSchema::Camera(), screen.cameras);
    writeElements(ProjectTag::WEB, ProjectSchema::Web(), screen.webs);
    writeElements(ProjectTag::WEBMONITOR, ProjectSchema::SignalMonitor(), screen.signals_);
    m_xml.writeEndElement();
}

void ConvertedDocument::write(const ProjectModel &model, int newWidth, int newHeight)
{
    m_xml.writeStartDocument(QStringLiteral("1.0"));
    m_xml.writeStartElement(ProjectTag::ZENTCOMPILER);

    // The reader takes the accelerometer flag from "PROJETO", so it is
    // written there too and a converted project opens with it kept.
    m_xml.writeEmptyElement(ProjectTag::PROJETO);
    m_attrs.writeAttributes(ProjectSchema::Project(), model);

    m_xml.writeStartElement(ProjectTag::MENUS);
    for (const TMyMenu &menu : model.menus) {
        m_xml.writeStartElement(ProjectTag::MENU);
        m_attrs.writeAttributes(ProjectSchema::Menu(), menu);
        for (const TJanelas &screen : menu.janelas)
            writeScreen(screen);
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();

    m_xml.writeEmptyElement(ProjectTag::SEED);
    m_attrs.writeAttributes(ProjectSchema::Seeds(), model);
    ProjectModel sized;
    sized.ScreenWidth = newWidth;
    sized.ScreenHeight = newHeight;
    m_xml.writeEmptyElement(ProjectTag::SIZE);
    m_attrs.writeAttributes(ProjectSchema::Size(), sized);

    m_xml.writeStartElement(ProjectTag::CENAS);
    writeElements(ProjectTag::CENA, ProjectSchema::Scene(), model.scenes);
    m_xml.writeEndElement();
    m_xml.writeEmptyElement(ProjectTag::PROPRIEDADES);
    m_attrs.writeAttributes(ProjectSchema::Properties(), model);

    m_xml.writeStartElement(ProjectTag::MODULOSNOMES);
    for (const TModulosNome &m : model.modules) {
        m_xml.writeStartElement(ProjectTag::MODULONOME);
        m_attrs.writeAttributes(ProjectSchema::ModuleName(), m);
        for (int slot = 0; slot < ChannelNameCount; ++slot) {
            m_xml.writeEmptyElement(ProjectTag::CANALNOME);
            m_attrs.writeNumber(ProjectAttr::canalnomeptr, slot);
            m_attrs.writeText(ProjectAttr::canalnomestr, m.canais[slot]);
        }
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();

    m_xml.writeStartElement(ProjectTag::MODULOSIR);
    for (const TCModulosIR &m : model.irModules) {
        m_xml.writeStartElement(ProjectTag::MIR);
        m_attrs.writeAttributes(ProjectSchema::IrModule(), m);
        writeElements(ProjectTag::CARGAIR, ProjectSchema::IrLoad(), m.irsetup);
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();

    m_xml.writeStartElement(ProjectTag::MODULOSRTC);
    for (const TModuloRTC &m : model.rtcModules) {
        m_xml.writeStartElement(ProjectTag::RTC);
        m_attrs.writeAttributes(ProjectSchema::RtcModule(), m);
        writeElements(ProjectTag::AGENDAMENTO, ProjectSchema::Schedule(), m.agenda);
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();

    m_xml.writeEndElement();
    m_xml.writeEndDocument();
}

} // namespace

bool ConvertedProjectWriter::write(const ProjectModel &model, int newWidth, int newHeight, QIODevice *device)
{
    m_error.clear();
    ConvertedDocument document(device);
    document.write(model, newWidth, newHeight);
    if (document.hasError()) {
        m_error = device->errorString();
        return false;
    }
    return true;
}

bool ConvertedProjectWriter::save(const ProjectModel &model, int newWidth, int newHeight, const QString &path)
{
    m_error.clear();
    const QString shown = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(shown, file.errorString());
        return false;
    }
    ConvertedDocument document(&file);
    document.write(model, newWidth, newHeight);
    if (document.hasError() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        m_error = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(shown, reason);
        return false;
    }
    return true;
}
