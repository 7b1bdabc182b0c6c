#include "delivery/ScreenXmlWriter.h"

#include "bindings/AutomationVocabulary.h"
#include "core/files/XmlAttributeWriter.h"
#include "core/util/FileRoutines.h"
#include "delivery/DeviceFileSchema.h"
#include "delivery/OutputFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A picture is taken only when its file is larger than this; smaller files
// cannot be a picture.
constexpr qint64 SmallestPictureSize = 8;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Ends the write at the first copy that fails; caught in write().
struct WriteStopped {
    QString message;
};

// Where the object being written lies, for the problems found on it.
struct Place {
    int menu = -1;
    int screen = -1;
    int component = -1;
    ProblemObjectKind kind = ObjectScreen;
};

// A picture attribute of an element and the category its problems carry.
template <typename Record>
struct PictureSlot {
    QString Record::*field;
    ProblemCategory category;
};

class DeviceDocument {
public:
    DeviceDocument(QIODevice *device, const ProjectFolders &folders, ProblemSink *sink, QStringList &names)
        : m_xml(device), m_attrs(m_xml, XmlAttributeWriter::ColourAsBytes), m_folders(folders), m_sink(sink),
          m_names(names)
    {
    }

    void write(const TMenu_Geral &menus, const TModulosFeedBackGeral &modules, int screenWidth, int screenHeight);
    bool hasError() const { return m_xml.hasError(); }

private:
    void writeScreen(const TJanelas &screen, int menu, int index);
    template <typename Object>
    void writeObjects(const QString &tag, const QList<Object> &objects, const AttributeTable<Object> &table,
                      const QList<PictureSlot<Object>> &pictures, Place place);
    template <typename Object>
    void writeObjectsWithActions(const QString &tag, const QList<Object> &objects, const AttributeTable<Object> &table,
                                 const QList<PictureSlot<Object>> &pictures, const AttributeTable<TFuncoes> &actionTable,
                                 Place place);
    void writeTrackBars(const TGTrackBars &trackBars, Place place);
    template <typename Record>
    void writeFields(const AttributeTable<Record> &table, const Record &record,
                     const QList<PictureSlot<Record>> &pictures, const Place &place);
    // The actions as written: a sound action whose file was copied names
    // that file.
    TGFuncoes takeSounds(const TGFuncoes &actions, const Place &place);
    void writeActions(const TGFuncoes &actions, const AttributeTable<TFuncoes> &table);

    bool takePicture(const QString &name, const Place &place, ProblemCategory category);
    std::optional<QString> takeSound(const QString &module, const Place &place, int action);
    void copy(const QString &folder, const QString &name, const QString &targetFolder);
    void report(const Place &place, int action, ProblemCategory category, int code);
    void step()
    {
        if (m_sink)
            m_sink->StepProgress();
    }

    QXmlStreamWriter m_xml;
    XmlAttributeWriter m_attrs;
    const ProjectFolders &m_folders;
    ProblemSink *m_sink;
    QStringList &m_names;
};

void DeviceDocument::write(const TMenu_Geral &menus, const TModulosFeedBackGeral &modules, int screenWidth,
                           int screenHeight)
{
    m_xml.writeStartDocument(u"1.0"_s);
    m_xml.writeStartElement(ProjectTag::ZENTCOMPILER);

    m_xml.writeStartElement(ProjectTag::MENUS);
    for (qsizetype m = 0; m < menus.size(); ++m) {
        step();
        const TMyMenu &menu = menus[m];
        m_xml.writeStartElement(ProjectTag::MENU);
        m_attrs.writeAttributes(DeviceSchema::Menu(), menu);
        m_attrs.writeNumber(DeviceAttr::menu_child, int(menu.janelas.size()));
        for (qsizetype s = 0; s < menu.janelas.size(); ++s)
            writeScreen(menu.janelas[s], int(m), int(s));
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();

    m_xml.writeEmptyElement(ProjectTag::SIZE);
    m_attrs.writeNumber(DeviceAttr::size_largura, screenWidth);
    m_attrs.writeNumber(DeviceAttr::size_comprimento, screenHeight);

    m_xml.writeStartElement(DeviceTag::MODULOS);
    for (const TModulosFeedBack &module : modules) {
        m_xml.writeEmptyElement(DeviceTag::MODULO);
        m_attrs.writeAttributes(DeviceSchema::Module(), module);
    }
    m_xml.writeEndElement();

    m_xml.writeEndElement();
    m_xml.writeEndDocument();
}

void DeviceDocument::writeScreen(const TJanelas &screen, int menu, int index)
{
    step();
    m_xml.writeStartElement(ProjectTag::JANELA);
    writeFields(DeviceSchema::Screen(), screen, {{&TJanelas::imagem, CategoryPicture}},
                Place{menu, index, -1, ObjectScreen});

    auto of = [&](ProblemObjectKind kind) { return Place{menu, index, -1, kind}; };
    writeObjectsWithActions(ProjectTag::BOTAO, screen.botoes, DeviceSchema::Button(),
                            {{&TBotoes::imagem, CategoryPicture}}, DeviceSchema::ButtonAction(),
                            of(ObjectPushButton));
    writeObjects(ProjectTag::WEB, screen.webs, DeviceSchema::Web(), {}, of(ObjectWeb));
    // A camera's picture is an address, written as stored.
    writeObjects(ProjectTag::CAMERA, screen.cameras, DeviceSchema::Camera(), {}, of(ObjectCamera));
    writeObjectsWithActions(ProjectTag::BOTAOFB, screen.botoesfb, DeviceSchema::FeedbackButton(),
                            {{&TBotoesFB::imagemon, CategoryOnPicture}, {&TBotoesFB::imagemoff, CategoryOffPicture}},
                            DeviceSchema::ButtonAction(), of(ObjectFeedbackButton));
    writeTrackBars(screen.trackbars, of(ObjectTrackBar));
    writeObjects(ProjectTag::WEBMONITOR, screen.signals_, DeviceSchema::SignalMonitor(), {},
                 of(ObjectSignalMonitor));
    writeObjects(ProjectTag::CLOCK, screen.clocks, DeviceSchema::Clock(), {}, of(ObjectClock));
    writeObjects(ProjectTag::BATTERY, screen.batteries, DeviceSchema::Battery(), {}, of(ObjectBattery));
    m_xml.writeEndElement();
}

template <typename Object>
void DeviceDocument::writeObjects(const QString &tag, const QList<Object> &objects,
                                  const AttributeTable<Object> &table, const QList<PictureSlot<Object>> &pictures,
                                  Place place)
{
    for (qsizetype i = 0; i < objects.size(); ++i) {
        step();
        place.component = int(i);
        m_xml.writeEmptyElement(tag);
        writeFields(table, objects[i], pictures, place);
    }
}

template <typename Object>
void DeviceDocument::writeObjectsWithActions(const QString &tag, const QList<Object> &objects,
                                             const AttributeTable<Object> &table,
                                             const QList<PictureSlot<Object>> &pictures,
                                             const AttributeTable<TFuncoes> &actionTable, Place place)
{
    for (qsizetype i = 0; i < objects.size(); ++i) {
        step();
        place.component = int(i);
        m_xml.writeStartElement(tag);
        writeFields(table, objects[i], pictures, place);
        writeActions(takeSounds(objects[i].acoes, place), actionTable);
        m_xml.writeEndElement();
    }
}

void DeviceDocument::writeTrackBars(const TGTrackBars &trackBars, Place place)
{
    const QList<PictureSlot<TTrackBars>> thumb{{&TTrackBars::thumbimage, CategoryPicture}};
    for (qsizetype i = 0; i < trackBars.size(); ++i) {
        step();
        place.component = int(i);
        // The thumb picture is taken after the actions' sounds; its attribute
        // is the slider's last one.
        const TGFuncoes actions = takeSounds(trackBars[i].acoes, place);
        m_xml.writeStartElement(ProjectTag::TRACKBAR);
        writeFields(DeviceSchema::TrackBar(), trackBars[i], thumb, place);
        writeActions(actions, DeviceSchema::TrackBarAction());
        m_xml.writeEndElement();
    }
}

template <typename Record>
void DeviceDocument::writeFields(const AttributeTable<Record> &table, const Record &record,
                                 const QList<PictureSlot<Record>> &pictures, const Place &place)
{
    for (const AttributeField<Record> &f : table) {
        const auto picture = std::find_if(pictures.cbegin(), pictures.cend(), [&](const PictureSlot<Record> &p) {
            return f.kind == AttributeField<Record>::Text && p.field == f.text;
        });
        if (picture == pictures.cend())
            m_attrs.writeField(f, record);
        else if (takePicture(record.*f.text, place, picture->category))
            m_attrs.writeText(f.name, record.*f.text);
    }
}

TGFuncoes DeviceDocument::takeSounds(const TGFuncoes &actions, const Place &place)
{
    TGFuncoes written = actions;
    for (qsizetype a = 0; a < written.size(); ++a) {
        if (written[a].acao != ActionSound)
            continue;
        if (const std::optional<QString> file = takeSound(written[a].modulo, place, int(a)))
            written[a].modulo = *file;
    }
    return written;
}

void DeviceDocument::writeActions(const TGFuncoes &actions, const AttributeTable<TFuncoes> &table)
{
    for (const TFuncoes &action : actions) {
        m_xml.writeEmptyElement(ProjectTag::ACOES);
        m_attrs.writeAttributes(table, action);
    }
}

bool DeviceDocument::takePicture(const QString &name, const Place &place, ProblemCategory category)
{
    if (name.isEmpty())
        return false;
    // A name that is not a plain file name would reach outside the folder:
    // it is not looked for, so it counts as not found.
    const qint64 size = IsPlainFileName(name) ? FileSizeOf(m_folders.ImagesFolder + name) : -1;
    if (size < 0) {
        report(place, -1, category, ProblemCode::PictureNotFound);
        return false;
    }
    if (size <= SmallestPictureSize) {
        report(place, -1, category, ProblemCode::PictureInvalid);
        return false;
    }
    copy(m_folders.ImagesFolder, name, m_folders.OutputImagesFolder);
    return true;
}

std::optional<QString> DeviceDocument::takeSound(const QString &module, const Place &place, int action)
{
    const QString file = SoundFileName(module);
    if (file.isEmpty())
        return std::nullopt;
    if (!IsPlainFileName(file) || FileSizeOf(m_folders.SoundsFolder + file) < 0) {
        report(place, action, CategorySound, ProblemCode::SoundFileNotFound);
        return std::nullopt;
    }
    copy(m_folders.SoundsFolder, file, m_folders.OutputSoundsFolder);
    return file;
}

void DeviceDocument::copy(const QString &folder, const QString &name, const QString &targetFolder)
{
    // The output subfolders belong to the compile; one missing is made again.
    if (!QDir().mkpath(targetFolder))
        throw WriteStopped{u"Não foi possível criar a pasta \"%1\"."_s.arg(shown(targetFolder))};
    QString error;
    if (!CopyFileByStream(folder + name, targetFolder + name, &error))
        throw WriteStopped{error};
    m_names.append(name);
}

void DeviceDocument::report(const Place &place, int action, ProblemCategory category, int code)
{
    if (m_sink)
        m_sink->AddProblem(CompileProblem{place.menu, place.screen, place.component, action, place.kind, category, code});
}

} // namespace

ScreenXmlWriter::ScreenXmlWriter(const ProjectFolders &folders, ProblemSink *sink) : m_folders(folders), m_sink(sink)
{
}

bool ScreenXmlWriter::write(const TMenu_Geral &menus, const TModulosFeedBackGeral &modules, int screenWidth,
                            int screenHeight, const QString &path)
{
    m_names = QStringList();
    m_error.clear();

    const QString problem = OutputFolderProblem(m_folders);
    if (!problem.isEmpty()) {
        m_error = problem;
        return false;
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = u"Não foi possível criar o arquivo \"%1\": %2"_s.arg(shown(path), file.errorString());
        return false;
    }
    DeviceDocument document(&file, m_folders, m_sink, m_names);
    try {
        document.write(menus, modules, screenWidth, screenHeight);
    } catch (const WriteStopped &stopped) {
        file.cancelWriting();
        m_error = stopped.message;
        return false;
    }
    if (document.hasError()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        m_error = u"Não foi possível gravar o arquivo \"%1\": %2"_s.arg(shown(path), reason);
        return false;
    }
    if (!file.commit()) {
        m_error = u"Não foi possível gravar o arquivo \"%1\": %2"_s.arg(shown(path), file.errorString());
        return false;
    }
    return true;
}

bool CopyFileByStream(const QString &source, const QString &target, QString *error)
{
    auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return fail(u"Não foi possível ler o arquivo \"%1\": %2"_s.arg(shown(source), input.errorString()));
    // A link left where the copy goes would carry the copy somewhere else.
    if (QFileInfo(target).isSymLink() && !QFile::remove(target))
        return fail(u"Não foi possível substituir o arquivo \"%1\"."_s.arg(shown(target)));
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly))
        return fail(u"Não foi possível criar o arquivo \"%1\": %2"_s.arg(shown(target), output.errorString()));
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(1 << 16);
        if (chunk.isEmpty())
            return fail(u"Não foi possível ler o arquivo \"%1\": %2"_s.arg(shown(source), input.errorString()));
        if (output.write(chunk) != chunk.size())
            return fail(u"Não foi possível gravar o arquivo \"%1\": %2"_s.arg(shown(target), output.errorString()));
    }
    if (!output.commit())
        return fail(u"Não foi possível gravar o arquivo \"%1\": %2"_s.arg(shown(target), output.errorString()));
    return true;
}

bool IsPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == u"."_s || name == u".."_s)
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString SoundFileName(const QString &module)
{
    qsizetype last = -1;
    for (const QChar separator : {QLatin1Char('\\'), QLatin1Char('/'), QLatin1Char(':')})
        last = std::max(last, module.lastIndexOf(separator));
    return module.mid(last + 1);
}
