#include "delivery/ScreenXmlWriter.h"

#include "bindings/AutomationVocabulary.h"
#include "core/model/ModelHelpers.h"
#include "core/util/Conversions.h"
#include "core/files/XmlBytesWriter.h"
#include "core/util/FileRoutines.h"
#include "delivery/DeviceFileSchema.h"
#include "delivery/OutputFolder.h"
#include "delivery/PictureSlots.h"
#include "platform/errors/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>
#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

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

enum class PictureState { Copied, NotFound, TooSmall };

// Copies files on a pool of a few threads while the document is being
// written: a project's pictures are many small files, and the file system
// takes several at once. A target that already holds the source's bytes is
// left as it is (a verification over the last compile's output copies
// only what changed); in an output folder emptied for this write none is
// compared. A failed copy stops none of the others; the writer looks at
// the outcome when all are done, in the order they were asked for.
class CopyQueue {
public:
    explicit CopyQueue(bool targetsAbsent) : m_compare(!targetsAbsent)
    {
        m_pool.setMaxThreadCount(ScreenXmlWriter::copyThreadCount());
    }
    ~CopyQueue() { finish(); }

    // The copy's number, in the order of asking.
    qsizetype add(const QString &source, const QString &target)
    {
        m_copies.append(QtConcurrent::run(&m_pool, copy, source, target, m_compare));
        return m_copies.size() - 1;
    }

    struct Failure {
        qsizetype job = -1; // none failed
        QString message;
    };
    // Waits for every copy, then makes the files it wrote durable, and
    // tells the first that failed.
    Failure finish()
    {
        QList<Outcome> outcomes;
        outcomes.reserve(m_copies.size());
        for (const QFuture<Outcome> &copy : std::as_const(m_copies))
            outcomes.append(copy.result());
        m_copies.clear();
        syncWritten(outcomes);
        for (qsizetype i = 0; i < outcomes.size(); ++i) {
            if (!outcomes[i].error.isEmpty())
                return {i, outcomes[i].error};
        }
        return {};
    }

private:
    struct Outcome {
        QString target;
        QString error;
        bool written = false; // the target was copied anew
    };

    static Outcome copy(const QString &source, const QString &target, bool compare)
    {
        Outcome outcome{target, {}, false};
        QString error;
        // The target is opened first: where there is none, the source is
        // not opened for nothing.
        const bool kept = compare && SameFileContent(target, source);
        const bool copied = kept || CopyFileByStream(source, target, &error);
        outcome.written = copied && !kept;
        if (!copied)
            outcome.error = error.isEmpty() ? target : error;
        return outcome;
    }

    // Every copy is already on its way to the disk (CopyFileByStream
    // starts it), so a sync mostly waits; many threads let the file system
    // take them together.
    static void syncWritten(QList<Outcome> &outcomes)
    {
        QList<Outcome *> written;
        for (Outcome &outcome : outcomes) {
            if (outcome.written)
                written.append(&outcome);
        }
        auto sync = [](Outcome *copy) {
            if (!SyncFile(copy->target))
                copy->error = u"Não foi possível gravar o arquivo \"%1\": %2"_s.arg(
                    shown(copy->target), SystemErrorText(errno));
        };
        const int threads = ScreenXmlWriter::syncThreadCount(written.size());
        if (threads <= 1) {
            std::for_each(written.begin(), written.end(), sync);
            return;
        }
        QThreadPool pool;
        pool.setMaxThreadCount(threads);
        QtConcurrent::blockingMap(&pool, written, sync);
    }

    const bool m_compare;
    QThreadPool m_pool;
    QList<QFuture<Outcome>> m_copies;
};

class DeviceDocument {
public:
    DeviceDocument(QByteArray &out, XmlBytesWriter::Engine engine, const ProjectFolders &folders, ProblemSink *sink,
                   QStringList &names, bool outputEmptied)
        : m_xml(out, XmlBytesWriter::ColourAsBytes, engine), m_folders(folders), m_sink(sink), m_names(names),
          m_copies(outputEmptied)
    {
    }

    void write(const TMenu_Geral &menus, const TModulosFeedBackGeral &modules, int screenWidth, int screenHeight);
    // The folders copies went into.
    const QSet<QString> &madeFolders() const { return m_madeFolders; }
    // Waits for the copies; a failed one ends the write as if it had been
    // the last thing done.
    void finishCopies();

private:
    void writeScreen(const TJanelas &screen, int menu, int index);
    template <typename Object>
    void writeKind(const QString &tag, const QList<Object> &objects, Place place);
    template <typename Object>
    void writeObjects(const QString &tag, const QList<Object> &objects, const AttributeTable<Object> &table,
                      const QList<PictureSlot<Object>> &pictures, Place place);
    template <typename Object>
    void writeObjectsWithActions(const QString &tag, const QList<Object> &objects, const AttributeTable<Object> &table,
                                 const QList<PictureSlot<Object>> &pictures, const AttributeTable<TFuncoes> &actionTable,
                                 Place place);
    void writeTrackBars(const QString &tag, const TGTrackBars &trackBars, Place place);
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
    void makeFolder(const QString &folder);
    void report(const Place &place, int action, ProblemCategory category, int code);
    void step()
    {
        if (m_sink)
            m_sink->StepProgress();
    }

    XmlBytesWriter m_xml;
    const ProjectFolders &m_folders;
    ProblemSink *m_sink;
    QStringList &m_names;
    // What one write found of each picture and sound name: a file used by
    // many controls is looked at and copied once.
    QHash<QString, PictureState> m_pictures;
    QHash<QString, bool> m_sounds; // copied, or missing
    QSet<QString> m_madeFolders;
    CopyQueue m_copies;
    QList<qsizetype> m_copyNameIndex; // per copy: where its name went into m_names
};

void DeviceDocument::write(const TMenu_Geral &menus, const TModulosFeedBackGeral &modules, int screenWidth,
                           int screenHeight)
{
    m_xml.writeStartDocument();
    m_xml.writeStartElement(ProjectTag::ZENTCOMPILER);

    m_xml.writeStartElement(ProjectTag::MENUS);
    for (qsizetype m = 0; m < menus.size(); ++m) {
        step();
        const TMyMenu &menu = menus[m];
        m_xml.writeStartElement(ProjectTag::MENU);
        m_xml.writeAttributes(DeviceSchema::Menu(), menu);
        m_xml.writeNumber(DeviceAttr::menu_child, int(menu.janelas.size()));
        for (qsizetype s = 0; s < menu.janelas.size(); ++s)
            writeScreen(menu.janelas[s], int(m), int(s));
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();

    m_xml.writeEmptyElement(ProjectTag::SIZE);
    m_xml.writeNumber(DeviceAttr::size_largura, screenWidth);
    m_xml.writeNumber(DeviceAttr::size_comprimento, screenHeight);

    m_xml.writeStartElement(DeviceTag::MODULOS);
    for (const TModulosFeedBack &module : modules) {
        m_xml.writeEmptyElement(DeviceTag::MODULO);
        m_xml.writeAttributes(DeviceSchema::Module(), module);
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

    for (const ScreenObjectKind *kind : DeviceSchema::ObjectOrder()) {
        VisitObjectArray(screen, *kind, [&](const auto &objects) {
            writeKind(kind->element, objects, Place{menu, index, -1, ProblemObjectKind(kind->problemKind)});
        });
    }
    m_xml.writeEndElement();
}

template <typename Object>
void DeviceDocument::writeKind(const QString &tag, const QList<Object> &objects, Place place)
{
    const AttributeTable<Object> &table = std::get<AttributeTable<Object>>(DeviceSchema::Objects());
    if constexpr (std::is_same_v<Object, TTrackBars>)
        writeTrackBars(tag, objects, place);
    else if constexpr (RecordWithActions<Object>)
        writeObjectsWithActions(tag, objects, table, PictureSlotsOf<Object>(), DeviceSchema::ButtonAction(), place);
    // A camera's picture is an address, written as stored.
    else
        writeObjects(tag, objects, table, PictureSlotsOf<Object>(), place);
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

void DeviceDocument::writeTrackBars(const QString &tag, const TGTrackBars &trackBars, Place place)
{
    const QList<PictureSlot<TTrackBars>> thumb = PictureSlotsOf<TTrackBars>();
    for (qsizetype i = 0; i < trackBars.size(); ++i) {
        step();
        place.component = int(i);
        // The thumb picture is taken after the actions' sounds; its attribute
        // is the slider's last one.
        const TGFuncoes actions = takeSounds(trackBars[i].acoes, place);
        m_xml.writeStartElement(tag);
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
            m_xml.writeField(f, record);
        else if (takePicture(record.*f.text, place, picture->category))
            m_xml.writeText(f.name, record.*f.text);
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
        m_xml.writeAttributes(table, action);
    }
}

bool DeviceDocument::takePicture(const QString &name, const Place &place, ProblemCategory category)
{
    if (name.isEmpty())
        return false;
    auto known = m_pictures.constFind(name);
    if (known == m_pictures.cend()) {
        // A name that is not a plain file name would reach outside the
        // folder: it is not looked for, so it counts as not found.
        const qint64 size = IsPlainFileName(name) ? FileSizeOf(m_folders.ImagesFolder + name) : -1;
        PictureState state = PictureState::Copied;
        if (size < 0)
            state = PictureState::NotFound;
        else if (size <= SmallestPictureSize)
            state = PictureState::TooSmall;
        else
            copy(m_folders.ImagesFolder, name, m_folders.OutputImagesFolder);
        known = m_pictures.insert(name, state);
    }
    switch (*known) {
    case PictureState::NotFound:
        report(place, -1, category, ProblemCode::PictureNotFound);
        return false;
    case PictureState::TooSmall:
        report(place, -1, category, ProblemCode::PictureInvalid);
        return false;
    case PictureState::Copied:
        break;
    }
    m_names.append(name);
    return true;
}

std::optional<QString> DeviceDocument::takeSound(const QString &module, const Place &place, int action)
{
    const QString file = SoundFileName(module);
    if (file.isEmpty())
        return std::nullopt;
    auto known = m_sounds.constFind(file);
    if (known == m_sounds.cend()) {
        const bool found = IsPlainFileName(file) && FileSizeOf(m_folders.SoundsFolder + file) >= 0;
        if (found)
            copy(m_folders.SoundsFolder, file, m_folders.OutputSoundsFolder);
        known = m_sounds.insert(file, found);
    }
    if (!*known) {
        report(place, action, CategorySound, ProblemCode::SoundFileNotFound);
        return std::nullopt;
    }
    m_names.append(file);
    return file;
}

void DeviceDocument::copy(const QString &folder, const QString &name, const QString &targetFolder)
{
    makeFolder(targetFolder);
    m_copies.add(folder + name, targetFolder + name);
    m_copyNameIndex.append(m_names.size()); // the name goes in next
}

void DeviceDocument::finishCopies()
{
    const CopyQueue::Failure failure = m_copies.finish();
    if (failure.job < 0)
        return;
    m_names.resize(m_copyNameIndex.at(failure.job));
    throw WriteStopped{failure.message};
}

void DeviceDocument::makeFolder(const QString &folder)
{
    if (m_madeFolders.contains(folder))
        return;
    // The output subfolders belong to the compile; one missing is made again.
    if (!QDir().mkpath(folder))
        throw WriteStopped{u"Não foi possível criar a pasta \"%1\"."_s.arg(shown(folder))};
    m_madeFolders.insert(folder);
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
    const bool outputEmptied = std::exchange(m_outputEmptied, false);

    const QString problem = OutputFolderProblem(m_folders);
    if (!problem.isEmpty()) {
        m_error = problem;
        return false;
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = u"Não foi possível criar o arquivo \"%1\": %2"_s.arg(shown(path), FileErrorText(file));
        return false;
    }
    QByteArray bytes;
    DeviceDocument document(bytes, m_engine, m_folders, m_sink, m_names, outputEmptied);
    try {
        document.write(menus, modules, screenWidth, screenHeight);
        document.finishCopies();
    } catch (const WriteStopped &stopped) {
        file.cancelWriting();
        m_error = stopped.message;
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        const QString reason = FileErrorText(file);
        file.cancelWriting();
        m_error = u"Não foi possível gravar o arquivo \"%1\": %2"_s.arg(shown(path), reason);
        return false;
    }
    // The device file itself, then the names of the copies (on disk since
    // finishCopies), in their folders and those folders' own names: all
    // before the device file that names them takes its place. The file is
    // synced here because QSaveFile's commit goes on when its sync fails.
    if (!file.flush() || ::fsync(file.handle()) != 0) {
        const QString reason = file.error() != QFileDevice::NoError ? FileErrorText(file) : SystemErrorText(errno);
        file.cancelWriting();
        m_error = u"Não foi possível gravar o arquivo \"%1\": %2"_s.arg(shown(path), reason);
        return false;
    }
    QStringList folders(document.madeFolders().cbegin(), document.madeFolders().cend());
    folders << m_folders.OutputFolder << m_folders.ProjectFolder;
    for (const QString &folder : std::as_const(folders)) {
        if (!SyncFolder(folder)) {
            const QString reason = SystemErrorText(errno);
            file.cancelWriting();
            m_error = u"Não foi possível gravar a pasta \"%1\": %2"_s.arg(shown(folder), reason);
            return false;
        }
    }
    if (!file.commit()) {
        m_error = u"Não foi possível gravar o arquivo \"%1\": %2"_s.arg(shown(path), FileErrorText(file));
        return false;
    }
    SyncFolder(QFileInfo(path).absolutePath()); // the new name of the device file
    return true;
}

int ScreenXmlWriter::copyThreadCount()
{
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

int ScreenXmlWriter::syncThreadCount(qsizetype files)
{
    // Syncs waiting together are written by one commit of the file system's
    // journal; with 16,000 pictures, 8 threads take 2.5 times as long as
    // 128, which take about what one sync of the whole file system takes.
    constexpr qsizetype MostThreads = 128;
    return int(std::clamp<qsizetype>(files / 16, 1, MostThreads));
}

bool CopyFileByStream(const QString &source, const QString &target, QString *error)
{
    auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    auto reason = [] { return SystemErrorText(errno); };
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);

    const int input = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (input < 0)
        return fail(u"Não foi possível ler o arquivo \"%1\": %2"_s.arg(shown(source), reason()));
    // A file already there is taken away, not written through: a reader
    // still holding it keeps what it had, and a link left where the copy
    // goes cannot carry the copy somewhere else.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int output = ::open(to.constData(), flags, 0666);
    if (output < 0 && errno == EEXIST && ::unlink(to.constData()) == 0)
        output = ::open(to.constData(), flags, 0666);
    if (output < 0) {
        const QString why = reason();
        ::close(input);
        return fail(u"Não foi possível criar o arquivo \"%1\": %2"_s.arg(shown(target), why));
    }

    // The kernel copies within the file system; where it cannot, the bytes
    // go through a buffer.
    bool inKernel = true;
    bool readFailed = false;
    bool ok = true;
    for (;;) {
        ssize_t copied = -1;
        if (inKernel) {
            copied = ::copy_file_range(input, nullptr, output, nullptr, size_t(1) << 30, 0);
            if (copied < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                inKernel = false;
                continue;
            }
        } else {
            char buffer[1 << 16];
            copied = ::read(input, buffer, sizeof buffer);
            if (copied < 0) {
                readFailed = true;
            } else {
                for (ssize_t written = 0; written < copied;) {
                    const ssize_t n = ::write(output, buffer + written, size_t(copied - written));
                    if (n <= 0) {
                        copied = -1;
                        break;
                    }
                    written += n;
                }
            }
        }
        if (copied == 0)
            break;
        if (copied < 0) {
            ok = false;
            break;
        }
    }
    const QString why = reason();
    ::close(input);
    // The disk starts on the copy now; the writer syncs all copies once
    // they are done.
    if (ok)
        ::sync_file_range(output, 0, 0, SYNC_FILE_RANGE_WRITE);
    if (::close(output) != 0 && ok)
        ok = false;
    if (!ok) {
        // Half a picture is of no use to anyone.
        ::unlink(to.constData());
        return fail(readFailed ? u"Não foi possível ler o arquivo \"%1\": %2"_s.arg(shown(source), why)
                               : u"Não foi possível gravar o arquivo \"%1\": %2"_s.arg(shown(target), why));
    }
    return true;
}

QString SoundFileName(const QString &module)
{
    qsizetype last = -1;
    for (const QChar separator : {QLatin1Char('\\'), QLatin1Char('/'), QLatin1Char(':')})
        last = std::max(last, module.lastIndexOf(separator));
    return module.mid(last + 1);
}
