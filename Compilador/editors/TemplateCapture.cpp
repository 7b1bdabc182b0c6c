/*
 * Turns screen records into templates and back, and files templates into the library.
 * CaptureScreen checks the name, then copies the screen's colour, background and each object's
 * captured fields, loading every picture through loadPicture. FileTemplate first drops the picture
 * data of every template already in the library, then files the capture under its resolution key,
 * so only the capture carries pictures into the next library write. TemplateToScreen goes the
 * other way and rebuilds the object arrays with fresh ids. CopyTemplateImages brings a template's
 * picture files into the project under names that FreeFileNames reports free; throughout, a
 * picture file under SmallestPicture bytes counts as absent.
 */
#include "editors/TemplateCapture.h"

#include "core/util/NewFiles.h"
#include "editors/TemplateFile.h"
#include "editors/TemplateFileSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace TemplateCapture {

namespace {

// Files of 8 bytes or less hold no picture worth reading.
constexpr qint64 SmallestPicture = 9;

// Gives the path of name in folder only when name is plain and the entry is a regular file of at
// least SmallestPicture bytes; otherwise it gives an empty string. So an empty folder, a name
// holding a separator or colon, a directory and a 0-byte file all read as "no picture".
QString pictureFile(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || !TemplatePictures::IsPlainName(name))
        return {};
    const QString path = QDir(folder).filePath(name);
    const QFileInfo info(path);
    return info.isFile() && info.size() >= SmallestPicture ? path : QString();
}

// Loads name from folder into picture; a missing or tiny file empties name
// when clearName. False only for a file that is there but no picture.
bool loadPicture(const QString &folder, QString &name, QImage &picture, bool clearName, QString *error)
{
    const QString path = pictureFile(folder, name);
    // An absent picture is not an error. With clearName the name is emptied, so the template names
    // no file it lacks.
    if (path.isEmpty()) {
        if (clearName)
            name.clear();
        return true;
    }
    // Loaded into a local, so a failed load leaves picture as it was.
    QImage read;
    if (!read.load(path)) {
        if (error)
            *error = u"A imagem %1 não é um arquivo PNG válido."_s.arg(path);
        return false;
    }
    picture = read;
    return true;
}

} // namespace

QString ResolutionKey(QSize deviceSize)
{
    // For example, 1280 by 800 gives "1280x800".
    return QString::number(deviceSize.width()) + u'x' + QString::number(deviceSize.height());
}

bool IsResolutionCompatible(const QString &key, QSize deviceSize)
{
    const int x = key.indexOf(u'x');
    if (x < 0)
        return false;
    QString w;
    // Only the leading digits before the first "x" count: "12ab x800" gives W "12", while "x600"
    // gives an empty W that toInt rejects below.
    for (QChar c : QStringView(key).left(x)) {
        if (!c.isDigit())
            break;
        w += c;
    }
    const int next = key.indexOf(u'x', x + 1);
    // H stops at a second "x", so "1024x768x2" reads as 1024 by 768.
    const QString h = key.mid(x + 1, next < 0 ? -1 : next - x - 1);
    bool okW = false;
    bool okH = false;
    const int width = w.toInt(&okW);
    const int height = h.toInt(&okH);
    if (!okW || !okH || width <= 0 || height <= 0)
        return false;
    // For example, a "1024x768" template fits a 1280x800 device but not an 800x1280 one.
    return width <= deviceSize.width() && height <= deviceSize.height();
}

QString ProposedTemplateName(int templateCount, const QString &menuName, const QString &screenName)
{
    // Count 7, menu "Main" and screen "Home" give "T007_Main_Home". Counts above 999 keep all
    // their digits, since rightJustified does not cut.
    return u"T"_s + QString::number(templateCount).rightJustified(3, u'0') + u'_' + menuName + u'_' + screenName;
}

QString TemplateNameProblem(const QString &nome)
{
    if (nome.isEmpty())
        return u"O nome do template não pode ser nulo!"_s;
    if (nome == u"."_s || nome == u".."_s)
        return u"O nome do template não pode ser \".\" nem \"..\"!"_s;
    // One folder name may hold 255 bytes or UTF-16 units; 80 units are at
    // most 240 bytes in UTF-8, whatever the letters.
    if (nome.size() > MaxTemplateNameLength)
        return u"O nome do template não pode ter mais de %1 caracteres!"_s.arg(MaxTemplateNameLength);
    const bool control =
        std::any_of(nome.cbegin(), nome.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
    // Control characters are refused on top of what IsPlainName refuses (empty, "." and "..",
    // separators, colon and NUL).
    if (control || !TemplatePictures::IsPlainName(nome))
        return u"O nome do template não pode conter \\, / ou : nem caracteres de controle!"_s;
    return {};
}

bool CaptureScreen(const TJanelas &screen, const QString &nome, const QString &pictureFolder, TipoJanela *captured,
                   QString *error)
{
    // The name is checked first, so an unusable name fails before any picture is read.
    if (const QString problem = TemplateNameProblem(nome); !problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    TipoJanela t;
    t.nome = nome;
    t.cor = screen.cor;
    t.imagem = screen.imagem;
    // clearName is false here, so a background whose file is missing keeps its name, unlike the
    // controls below.
    if (!loadPicture(pictureFolder, t.imagem, t.picture, false, error))
        return false;

    // Once a picture exists but fails to load, the && stops further loads, the object in progress
    // is not added and each remaining array's loop breaks at once.
    bool loaded = true;
    ForEachObjectArray(screen, [&](const auto &records) {
        using R = RecordOf<decltype(records)>;
        const TemplateKind<R> &kind = TemplateSchema::Kind<R>();
        for (const R &r : records) {
            if (!loaded)
                break;
            TemplateObjectOf<R> o;
            kind.capture(r, o);
            for (const auto &picture : kind.pictures)
                loaded = loaded && loadPicture(pictureFolder, o.*picture.name, o.*picture.data, true, error);
            if (loaded)
                TemplateObjectsOf<R>(t).Add(std::move(o));
        }
    });
    // On failure *captured is left untouched.
    if (!loaded)
        return false;
    *captured = std::move(t);
    return true;
}

namespace {

// Only the template being filed carries pictures into the next write; any
// left from an earlier capture would be written under a name that is not
// the current one's.
void dropPictures(TipoJanela &t)
{
    // Only the image data is cleared and the names stay, so the library writer skips these
    // pictures because they are null.
    t.picture = QImage();
    ForEachRecordType([&](auto type) {
        using R = typename decltype(type)::type;
        for (auto &o : TemplateObjectsOf<R>(t))
            for (const auto &picture : TemplateSchema::Kind<R>().pictures)
                o.*picture.data = QImage();
    });
}

} // namespace

int FileTemplate(TipoTemplate &library, QSize deviceSize, TipoJanela captured)
{
    const QString key = ResolutionKey(deviceSize);
    // This runs before captured is filed. The capture keeps its pictures, while every template
    // already there loses them, including one it is about to replace.
    for (TipoResolucao &r : library.resolutions)
        for (TipoJanela &t : r.templates)
            dropPictures(t);
    TipoResolucao *group = nullptr;
    // The first resolution with the matching key takes the template.
    for (TipoResolucao &r : library.resolutions) {
        if (r.FormatKey() == key) {
            group = &r;
            break;
        }
    }
    if (!group) {
        TipoResolucao added;
        added.largura = deviceSize.width();
        added.comprimento = deviceSize.height();
        // The pointer is taken from the index Add returns. Only group->templates changes
        // afterwards, so it stays valid.
        group = &library.resolutions.Items(library.resolutions.Add(std::move(added)));
    }
    captured.key = key;
    // The library writer stores pictures only for the template of this name.
    library.currentScreenName = captured.nome;
    // A template of the same name in this resolution is replaced at its index, so its position
    // stays. Templates of that name under other resolutions are left alone.
    for (int i = 0; i < group->templates.Count(); ++i) {
        if (group->templates.Items(i).nome == captured.nome) {
            group->templates.Replace(i, std::move(captured));
            return i;
        }
    }
    return group->templates.Add(std::move(captured));
}

bool HasTemplate(const TipoTemplate &library, QSize deviceSize, const QString &nome)
{
    const QString key = ResolutionKey(deviceSize);
    for (const TipoResolucao &r : library.resolutions) {
        if (r.FormatKey() != key)
            continue;
        for (const TipoJanela &t : r.templates)
            if (t.nome == nome)
                return true;
        // Only the first resolution with the key is searched.
        return false;
    }
    return false;
}

TJanelas TemplateToScreen(const TipoJanela &source, const TJanelas &owner, int screenId)
{
    // Starting from owner keeps every field other than colour, background, labels and the object
    // arrays.
    TJanelas s = owner;
    s.cor = source.cor;
    s.imagem = source.imagem;
    s.labels.clear();
    // One counter runs across all arrays in the order ForEachObjectArray visits them, so ids do
    // not restart for each kind.
    int id = 0;
    ForEachObjectArray(s, [&](auto &records) {
        using R = RecordOf<decltype(records)>;
        const TemplateKind<R> &kind = TemplateSchema::Kind<R>();
        records.clear();
        for (const auto &o : TemplateObjectsOf<R>(source)) {
            R r;
            kind.apply(o, r);
            // Kinds marked keepsIds take back the seed and wseed stored with the object instead of
            // a fresh id.
            if (kind.keepsIds)
                SetRecordIds(r, o.seed, o.wseed);
            else
                SetRecordIds(r, id++, screenId);
            records.append(r);
        }
    });
    return s;
}

namespace {

// Holds what the copies of one screen share: source and target folders, the menu and screen
// numbers used in names, and the FreeFileNames that each successful copy marks as taken.
struct Copier {
    QString from;
    QString to;
    int menu;
    int screen;
    FreeFileNames &names;
    QString *error;

    QString target(const QString &prefix, int n) const
    {
        // Prefix "B_", menu 2, screen 5 and n 3 give "B_2_5_3.png".
        return prefix + QString::number(menu) + u'_' + QString::number(screen) + u'_' + QString::number(n) + u".png"_s;
    }

    // Copies name into the project under newName, a name nothing has yet;
    // a missing source keeps name.
    bool copy(QString &name, const QString &newName) const
    {
        const QString source = pictureFile(from, name);
        if (source.isEmpty())
            return true;
        const QString path = QDir(to).filePath(newName);
        QString reason;
        if (!CopyToNewFile(source, path, &reason)) {
            if (error)
                *error = u"Não foi possível copiar a imagem %1 para %2: %3."_s.arg(source, path, reason);
            return false;
        }
        // The name is marked only after the copy succeeds, so later name searches skip it.
        names.take(newName);
        name = newName;
        return true;
    }

    // The seed goes on past the names already in the folder: a file another
    // screen, version or backup names is never replaced.
    bool numbered(QString &name, const QString &prefix, int &seed) const
    {
        // A missing picture keeps its name and uses no seed.
        if (pictureFile(from, name).isEmpty())
            return true;
        while (!names.isFree(target(prefix, seed)))
            ++seed;
        // The seed moves past the name used. With seed 4, where "_4" exists and "_5" is free, the
        // copy goes to "_5" and seed becomes 6.
        return copy(name, target(prefix, seed++));
    }
};

} // namespace

bool CopyTemplateImages(TJanelas &screen, const QString &templateFolder, const QString &imagesFolder,
                        int menuIndex, int screenIndex, int &objectSeed, QString *error,
                        const QSet<QString> &reservedNames)
{
    // With either folder empty, nothing is copied and every name stays.
    if (templateFolder.isEmpty() || imagesFolder.isEmpty())
        return true;
    QDir().mkpath(imagesFolder);
    FreeFileNames names(imagesFolder);
    // Reserved names count as taken even though no file has them yet.
    names.reserve(reservedNames);
    const Copier c{templateFolder, imagesFolder, menuIndex, screenIndex, names, error};
    // The background's n restarts at 0 on each call and does not touch objectSeed.
    if (!pictureFile(templateFolder, screen.imagem).isEmpty()) {
        int n = 0;
        while (!names.isFree(c.target(u"T_"_s, n)))
            ++n;
        if (!c.copy(screen.imagem, c.target(u"T_"_s, n)))
            return false;
    }
    bool copied = true;
    // After the first failed copy no further picture is copied. Files already copied stay in
    // imagesFolder.
    ForEachObjectArray(screen, [&](auto &records) {
        using R = RecordOf<decltype(records)>;
        for (R &r : records)
            for (QString R::*picture : RecordPictures<R>)
                copied = copied && c.numbered(r.*picture, TemplateSchema::Kind<R>().picturePrefix, objectSeed);
    });
    if (!copied)
        return false;
    return true;
}

int NextObjectId(const TJanelas &screen)
{
    // The result is the larger of seed and every object id plus one: seed 3 with ids 0 and 7 gives
    // 8.
    int next = screen.seed;
    ForEachScreenObject(screen, [&next](const auto &r) { next = std::max(next, RecordObjectId(r) + 1); });
    return next;
}

} // namespace TemplateCapture
