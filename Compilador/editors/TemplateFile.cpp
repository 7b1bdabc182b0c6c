/*
 * Writes and reads the template library file and keeps the template pictures in folders beside it.
 * Write builds the whole XML document in a memory buffer through DocumentWriter, which makes the
 * folders "Images_" + base + "/" + key + "/" + name + "/" and writes the current template's
 * pictures as it goes. The library file is then replaced in one QSaveFile commit, and a
 * WriteFailure thrown at a bad picture returns before that file is opened. Read passes elements
 * from ScanXmlElements to DocumentReader, whose stack of roles accepts resolutions, templates and
 * objects only in their own place. The TemplatePictures naming rules are shared by capture,
 * writing and folder lookup.
 */
#include "editors/TemplateFile.h"

#include "core/files/ProjectFileLayout.h"
#include "core/files/XmlAttributeWriter.h"
#include "core/files/XmlElementScan.h"
#include "core/util/FileRoutines.h"
#include "editors/TemplateFileSchema.h"
#include "platform/errors/SystemErrorText.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <vector>

using namespace Qt::StringLiterals;

namespace TemplatePictures {

QString PictureRoot(const QString &libraryPath)
{
    const QFileInfo info(libraryPath);
    QString base;
    // The base is the file name up to its first dot, with leading dots skipped: "/data/lib.tpl"
    // gives "/data/Images_lib/", and ".x.tpl" gives base "x".
    const QStringList pieces = info.fileName().split(u'.', Qt::SkipEmptyParts);
    if (!pieces.isEmpty())
        base = pieces.first();
    QString folder = info.path();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + u"Images_"_s + base + u'/';
}

bool IsPlainName(const QString &name)
{
    // Empty names, "." and "..", either platform's separator, colon and NUL are refused, so the
    // name stays one entry inside its folder.
    if (name.isEmpty() || name == u"."_s || name == u".."_s)
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.isNull())
            return false;
    return true;
}

QString TemplateFolder(const QString &libraryPath, const QString &key, const QString &nome)
{
    // An empty result means no folder, and callers must not write there.
    if (!IsPlainName(key) || !IsPlainName(nome))
        return {};
    return PictureRoot(libraryPath) + key + u'/' + nome + u'/';
}

} // namespace TemplatePictures

namespace TemplateFile {
namespace {

// Thrown inside the writer to stop at the first failure.
struct WriteFailure {
    // The sentence Write returns for the user.
    QString problem;
};

class DocumentWriter {
public:
    DocumentWriter(QIODevice *device, const TipoTemplate &library, const QString &path)
        : m_xml(device), m_attrs(m_xml), m_library(library), m_path(path),
          m_root(TemplatePictures::PictureRoot(path))
    {
        // The document is indented by one space per level.
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(1);
    }

    void write();
    bool hasError() const { return m_xml.hasError(); }

private:
    void writeResolution(int r, const TipoResolucao &resolution);
    void writeScreen(int r, int j, const TipoJanela &screen, const QString &key);
    template <typename Record>
    void writeObjects(const QString &tag, const TemplateKind<Record> &kind,
                      const TemplateList<TemplateObjectOf<Record>> &objects, int r, int j);
    void writePicture(const QString &name, const QImage &picture);

    QXmlStreamWriter m_xml;
    XmlAttributeWriter m_attrs;
    // Held by reference, so the library must outlive the writer, as it does inside Write.
    const TipoTemplate &m_library;
    QString m_path;
    QString m_root;
    // The template being written: whether its pictures are stored, and its
    // picture folder (empty when its name is no plain name).
    bool m_current = false;
    QString m_folder;
};

void DocumentWriter::write()
{
    // The root is made first, so it exists even for a library with no resolutions.
    EnsureDirectory(m_root);
    m_xml.writeStartDocument(u"1.0"_s);
    m_xml.writeStartElement(TemplateTag::TEMPLATES);
    int r = 0;
    for (const TipoResolucao &resolution : m_library.resolutions)
        writeResolution(r++, resolution);
    m_xml.writeEndElement();
    m_xml.writeEndDocument();
}

void DocumentWriter::writeResolution(int r, const TipoResolucao &resolution)
{
    m_xml.writeStartElement(TemplateTag::RESOLUCAO);
    // Each element carries its position: the resolution's index here, and below the template's
    // index and each object's own index per kind.
    m_attrs.writeNumber(TemplateSchema::r_indice, r);
    m_attrs.writeAttributes(TemplateSchema::Resolution(), resolution);

    // The key is made of two numbers, so it is always a plain name.
    const QString key = resolution.FormatKey();
    EnsureDirectory(m_root + key + u'/');

    int j = 0;
    for (const TipoJanela &screen : resolution.templates)
        writeScreen(r, j++, screen, key);
    m_xml.writeEndElement();
}

void DocumentWriter::writeScreen(int r, int j, const TipoJanela &screen, const QString &key)
{
    using namespace TemplateSchema;
    m_xml.writeStartElement(ProjectTag::JANELA);
    m_attrs.writeNumber(jr_indice, r);
    m_attrs.writeNumber(j_indice, j);
    m_attrs.writeAttributes(TemplateSchema::Screen(), screen);

    // A name that would lead out of the picture folder gets no folder; its
    // pictures cannot be written (below).
    m_folder = TemplatePictures::TemplateFolder(m_path, key, screen.nome);
    if (!m_folder.isEmpty())
        EnsureDirectory(m_folder);
    // Only the template named by currentScreenName gets its pictures written; with an empty
    // currentScreenName, none do.
    m_current = !m_library.currentScreenName.isEmpty() && screen.nome == m_library.currentScreenName;
    writePicture(screen.imagem, screen.picture);

    // The kinds stand in the project file's order.
    for (const ScreenObjectKind *kind : ProjectFileLayout::ordinary().objects) {
        // VisitRecordType maps the kind to its record type, so the matching TemplateKind and
        // object list are used.
        VisitRecordType(*kind, [&](auto type) {
            using R = typename decltype(type)::type;
            writeObjects(kind->element, Kind<R>(), TemplateObjectsOf<R>(screen), r, j);
        });
    }
    m_xml.writeEndElement();
    // Reset so nothing written outside a template stores pictures.
    m_current = false;
}

template <typename Record>
void DocumentWriter::writeObjects(const QString &tag, const TemplateKind<Record> &kind,
                                  const TemplateList<TemplateObjectOf<Record>> &objects, int r, int j)
{
    int i = 0;
    for (const TemplateObjectOf<Record> &o : objects) {
        m_xml.writeEmptyElement(tag);
        m_attrs.writeNumber(kind.positions.resolution, r);
        m_attrs.writeNumber(kind.positions.screen, j);
        m_attrs.writeNumber(kind.positions.own, i++);
        m_attrs.writeAttributes(kind.table, o);
        for (const auto &picture : kind.pictures)
            writePicture(o.*picture.name, o.*picture.data);
    }
}

// Only the current template's pictures are stored, and only those that hold
// data: a template read from the file has none, and writing it would replace
// its picture files by empty ones. The file is replaced in one step.
void DocumentWriter::writePicture(const QString &name, const QImage &picture)
{
    // A picture without a name or without data is skipped silently.
    if (!m_current || name.isEmpty() || picture.isNull())
        return;
    // A bad name for a picture that would be stored throws, ending the whole write before the
    // library file is opened.
    if (m_folder.isEmpty() || !TemplatePictures::IsPlainName(name))
        throw WriteFailure{u"o nome de figura \"%1\" do template \"%2\" não é um nome de arquivo simples."_s.arg(
            name, m_library.currentScreenName)};
    const QString target = m_folder + name;
    // QSaveFile replaces the picture only on commit, so a failed save leaves the old file in
    // place.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit())
        throw WriteFailure{u"não foi possível gravar a figura %1 (%2)."_s.arg(target, FileErrorText(file))};
}

// What an open element is to the reader; decides what its children may be.
enum class Role : quint8 { Other, Library, Resolution, Screen };

class DocumentReader {
public:
    // Read appends to the list it is given; nothing already there is cleared.
    explicit DocumentReader(TResolucaoList &resolutions) : m_resolutions(resolutions) {}

    void startElement(QStringView name, const QXmlStreamAttributes &attrs);
    // This pops the role pushed by startElement for the same element, keeping the stack in step
    // with the nesting.
    void endElement() { m_stack.pop_back(); }
    bool sawLibrary() const { return m_sawLibrary; }

private:
    void objectOf(QStringView name, const QXmlStreamAttributes &attrs);

    TResolucaoList &m_resolutions;
    std::vector<Role> m_stack; // grows with the nesting; nothing here recurses
    bool m_sawLibrary = false;
};

template <typename Object>
void appendRead(TemplateList<Object> &list, const AttributeTable<Object> &table, const QXmlStreamAttributes &attrs)
{
    Object o;
    ReadAttributes(attrs, table, o);
    list.Add(std::move(o));
}

void DocumentReader::objectOf(QStringView name, const QXmlStreamAttributes &attrs)
{
    const ScreenObjectKind *kind = ScreenObjectKindOfElement(name);
    // Unknown element names under a template are ignored. Pushed as Other, their children are
    // ignored too, unless TEMPLATES is still unseen.
    if (!kind)
        return;
    // The last resolution and template are the ones just added, because a Screen role is only
    // pushed right after adding them.
    TipoResolucao &resolution = m_resolutions.Items(m_resolutions.Count() - 1);
    TipoJanela &screen = resolution.templates.Items(resolution.templates.Count() - 1);
    VisitRecordType(*kind, [&](auto type) {
        using R = typename decltype(type)::type;
        appendRead(TemplateObjectsOf<R>(screen), TemplateSchema::Kind<R>().table, attrs);
    });
}

// The first "TEMPLATES" element counts, wherever it stands; resolutions,
// templates and objects count only as direct children of their parent.
void DocumentReader::startElement(QStringView name, const QXmlStreamAttributes &attrs)
{
    const Role parent = m_stack.empty() ? Role::Other : m_stack.back();
    Role role = Role::Other;
    switch (parent) {
    case Role::Other:
        // A later TEMPLATES element stays Other, so whatever it holds is ignored.
        if (!m_sawLibrary && name == TemplateTag::TEMPLATES) {
            m_sawLibrary = true;
            role = Role::Library;
        }
        break;
    case Role::Library:
        if (name == TemplateTag::RESOLUCAO) {
            TipoResolucao resolution;
            ReadAttributes(attrs, TemplateSchema::Resolution(), resolution);
            m_resolutions.Add(std::move(resolution));
            role = Role::Resolution;
        }
        break;
    case Role::Resolution:
        if (name == ProjectTag::JANELA) {
            TipoJanela screen;
            ReadAttributes(attrs, TemplateSchema::Screen(), screen);
            m_resolutions.Items(m_resolutions.Count() - 1).templates.Add(std::move(screen));
            role = Role::Screen;
        }
        break;
    case Role::Screen:
        objectOf(name, attrs);
        break;
    }
    // A role is pushed for every element, recognised or not.
    m_stack.push_back(role);
}

} // namespace

QString Write(const TipoTemplate &library, const QString &path)
{
    // The buffer keeps the file untouched until the whole document and every picture are written.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    try {
        DocumentWriter writer(&buffer, library, path);
        writer.write();
        if (writer.hasError())
            return u"o documento não pôde ser montado."_s;
    } catch (const WriteFailure &f) {
        return f.problem;
    }

    QSaveFile file(path);
    // On a short write or a failed commit, QSaveFile leaves the existing library file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.size() || !file.commit())
        return u"o arquivo não pôde ser gravado (%1)."_s.arg(FileErrorText(file));
    return {};
}

QString Read(const QString &path, TResolucaoList &resolutions)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return u"o arquivo não pôde ser aberto (%1)."_s.arg(FileErrorText(file));

    DocumentReader reader(resolutions);
    if (const QString problem = ScanXmlElements(&file, reader); !problem.isEmpty())
        return problem;
    // A well-formed file without a TEMPLATES element is refused.
    if (!reader.sawLibrary())
        return u"o arquivo não tem o elemento TEMPLATES."_s;
    return {};
}

} // namespace TemplateFile
