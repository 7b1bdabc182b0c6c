#include "editors/ProjectConversion.h"

#include "core/files/ConvertedProjectWriter.h"
#include "core/files/ProjectSoundCopies.h"
#include "core/model/PictureResize.h"
#include "core/model/ScreenObjectKinds.h"
#include "core/util/FileRoutines.h"
#include "core/util/FolderNameCheck.h"
#include "core/util/PathContainment.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

int scaled(int value, double factor)
{
    return int(std::floor(double(value) * factor));
}

class Rescaler {
public:
    Rescaler(double w, double h, const QString &imagesFolder) : W(w), H(h), m_imagesFolder(imagesFolder) {}

    void picture(QString &name)
    {
        if (name.isEmpty())
            return;
        // Nothing outside the pictures folder is looked at.
        if (!IsPlainFileName(name)) {
            if (!outside.contains(name))
                outside.append(name);
            return;
        }
        // A missing or empty file is not copied, and its name stays.
        if (FileSizeOf(m_imagesFolder + name) <= 8)
            return;
        pictures.append(name);
        name = ConvertedPictureName(name);
    }
    void w(int &v) const { v = scaled(v, W); }
    void h(int &v) const { v = scaled(v, H); }

    void screen(TJanelas &s)
    {
        picture(s.imagem);
        // The pictures are listed kind by kind in this order.
        static const QList<const ScreenObjectKind *> order = ScreenObjectKindsOf<TBotoes, TTrackBars, TBotoesFB>();
        for (const ScreenObjectKind *kind : order) {
            VisitObjectArray(s, *kind, [this](auto &objects) {
                for (auto &o : objects)
                    object(o);
            });
        }
    }

    template <class R>
    void object(R &o)
    {
        for (QString R::*field : RecordPictures<R>)
            picture(o.*field);
        w(o.left), w(o.width), h(o.top), h(RecordHeight(o));
        if constexpr (requires { o.fontsize; })
            w(o.fontsize);
        ownLengths(o);
    }
    // The lengths a kind has beyond its box and font.
    template <class R>
    void ownLengths(R &)
    {
    }
    void ownLengths(TBatteryMetter &o) { w(o.borderwidth), w(o.edge), h(o.poloheight); }
    void ownLengths(TTrackBars &o)
    {
        w(o.raio);
        // The bar runs across the slider: its thickness follows the other axis.
        if (o.orientacao == 1)
            w(o.barwidth);
        else if (o.orientacao == 0)
            h(o.barwidth);
    }

    QStringList pictures;
    QStringList outside;

private:
    double W;
    double H;
    QString m_imagesFolder;
};

bool setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// The notice for a place of the new project that a link leads out of the
// folder it belongs in.
QString leadsOutside(const QString &path, const QString &folder)
{
    const QString real = ResolvedPath(path);
    return QStringLiteral("O destino \"%1\" leva para fora da pasta \"%2\" (por um link, para \"%3\"). O projeto "
                          "não foi convertido: nada é gravado fora da pasta do projeto novo.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(path)), QDir::toNativeSeparators(QDir::cleanPath(folder)),
             real.isEmpty() ? QStringLiteral("um lugar que não existe") : QDir::toNativeSeparators(real));
}

// The first place of a folder a conversion left (its pictures and sounds
// folders, and every entry below it, a link included) that leads out of
// it; empty when none does.
QString placeLeadingOutside(const ConvertedProjectPlace &place)
{
    QStringList places{place.picturesFolder, place.soundsFolder};
    places += ListFilesRecursive(place.folder);
    for (const QString &path : std::as_const(places)) {
        if (!IsInsideFolder(QDir::cleanPath(path), place.folder))
            return path;
    }
    return {};
}

// Whether the folder holds a project file: then it is a project, whole.
bool holdsProjectFile(const QString &folder)
{
    return !QDir(folder).entryList({QStringLiteral("*.zif")}, QDir::Files | QDir::Hidden | QDir::System).isEmpty();
}

} // namespace

QString ConvertedPictureName(const QString &name)
{
    static const QRegularExpression png(QStringLiteral("\\.png"), QRegularExpression::CaseInsensitiveOption);
    return QString(name).remove(png) + QStringLiteral("_m.png");
}

QStringList RescaleProject(TMenu_Geral &menus, double widthFactor, double heightFactor, const QString &imagesFolder,
                           QStringList *outsideNames)
{
    Rescaler rescaler(widthFactor, heightFactor, imagesFolder);
    for (TMyMenu &menu : menus)
        for (TJanelas &screen : menu.janelas)
            rescaler.screen(screen);
    if (outsideNames)
        *outsideNames = rescaler.outside;
    return rescaler.pictures;
}

ConvertedProjectPlace ConvertedProjectPlace::under(const QString &projectsFolder, const QString &name)
{
    ConvertedProjectPlace place;
    QString base = QDir::fromNativeSeparators(projectsFolder);
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    place.folder = base + name + QLatin1Char('/');
    place.file = place.folder + name + QStringLiteral(".zif");
    place.picturesFolder = place.folder + QStringLiteral("Images");
    place.soundsFolder = place.folder + QStringLiteral("Sounds/");
    return place;
}

ProjectConversion::ProjectConversion(const ProjectModel &project, const ProjectFolders &folders)
    : m_converted(project), m_folders(folders)
{
}

bool ProjectConversion::setNewSize(int newWidth, int newHeight, QString *error)
{
    if (newWidth <= 0 || newHeight <= 0 || m_converted.ScreenWidth <= 0 || m_converted.ScreenHeight <= 0) {
        if (error)
            *error = QStringLiteral("A largura e a altura da tela devem ser maiores que zero, tente novamente.");
        return false;
    }
    m_newSize = QSize(newWidth, newHeight);
    m_widthFactor = double(newWidth) / double(m_converted.ScreenWidth);
    m_heightFactor = double(newHeight) / double(m_converted.ScreenHeight);
    return true;
}

bool ProjectConversion::prepare(const QString &projectsFolder, const QString &name, QString *error)
{
    if (m_newSize.isEmpty())
        return setError(error, QStringLiteral("A largura e a altura da tela devem ser maiores que zero, tente novamente."));
    if (name.trimmed().isEmpty())
        return setError(error,
                        QStringLiteral("Escreva o nome do projeto e selecione uma configuração base, e tente novamente."));
    // The project is a folder of that name under the projects folder, never
    // one anywhere else.
    if (const QString problem = FolderNameProblem(name); !problem.isEmpty())
        return setError(error, QStringLiteral("O nome do projeto \"%1\" não pode ser usado. %2").arg(name, problem));
    ConvertedProjectPlace place = ConvertedProjectPlace::under(projectsFolder, name);
    // Whatever the conversion writes stays in the new project's folder: a
    // link there (the folder itself, or what a killed conversion left in it)
    // leading anywhere else is refused, never written through.
    if (!IsInsideFolder(place.folder, projectsFolder))
        return setError(error, leadsOutside(place.folder, projectsFolder));
    const QFileInfo folderInfo(place.folder);
    if (folderInfo.exists() && (!folderInfo.isDir() || folderInfo.isSymLink() || holdsProjectFile(place.folder)))
        return setError(error, QStringLiteral("Já existe um projeto com esse nome, tente novamente."));
    if (const QString outside = folderInfo.exists() ? placeLeadingOutside(place) : QString(); !outside.isEmpty())
        return setError(error, leadsOutside(outside, place.folder));

    TMenu_Geral menus = m_converted.menus;
    QStringList outside;
    QStringList pictures = RescaleProject(menus, m_widthFactor, m_heightFactor, m_folders.ImagesFolder, &outside);
    if (!outside.isEmpty())
        return setError(error, QStringLiteral("A imagem \"%1\" não está na pasta de imagens do projeto. "
                                              "O projeto não pode ser convertido.")
                                   .arg(outside.join(QStringLiteral("\", \""))));

    // A folder without a project file is what a killed conversion left: it
    // is taken again.
    m_madeFolder = !folderInfo.exists();
    if (!QDir().mkpath(place.picturesFolder) || !QDir().mkpath(place.soundsFolder)) {
        if (m_madeFolder)
            QDir(place.folder).removeRecursively();
        return setError(error, QStringLiteral("Erro criando novo projeto, tente novamente."));
    }
    m_place = place;
    m_converted.menus = std::move(menus);
    m_pictures = std::move(pictures);
    return true;
}

bool ProjectConversion::finish(QString *error)
{
    if (m_place.file.isEmpty())
        return setError(error, QStringLiteral("Erro criando novo projeto, tente novamente."));
    // The sounds go with the screens whose actions play them.
    bool done = CopyLibrarySounds(m_converted.sounds, m_folders.SoundsFolder, m_place.soundsFolder, error);
    if (done) {
        ConvertedProjectWriter writer;
        done = writer.save(m_converted, m_newSize.width(), m_newSize.height(), m_place.file);
        if (!done)
            setError(error, writer.errorString());
    }
    // Nothing of a failed conversion stays behind; a folder taken again
    // stays without a project file, as it was found.
    if (!done && m_madeFolder)
        QDir(m_place.folder).removeRecursively();
    return done;
}

bool ProjectConversion::writeProject(const QString &projectsFolder, const QString &name, QString *error,
                                     bool *refused)
{
    const bool prepared = prepare(projectsFolder, name, error);
    if (refused)
        *refused = !prepared;
    return prepared && finish(error);
}

QString ProjectConversion::pictureSource(int index) const
{
    return m_folders.ImagesFolder + m_pictures.value(index);
}

QString ProjectConversion::pictureTarget(int index) const
{
    return m_place.picturesFolder + QLatin1Char('/') + ConvertedPictureName(m_pictures.value(index));
}

bool ProjectConversion::fail(const QString &picture, const QString &reason, QString *error)
{
    m_failures.append(picture);
    m_failureReasons.append(reason);
    return setError(error, reason);
}

bool ProjectConversion::convertPicture(int index, QSize *originalSize, QSize *newSize, QString *error)
{
    if (index < 0 || index >= m_pictures.size())
        return setError(error, QStringLiteral("Não há imagem %1 para converter.").arg(index));
    const QString source = pictureSource(index);
    const QString shown = QDir::toNativeSeparators(source);
    // The size comes from the file's header; a picture that would come out
    // too large is refused before anything is decoded or allocated.
    const QSize original = QImageReader(source).size();
    if (originalSize)
        *originalSize = original;
    if (original.isValid()) {
        const double width = std::ceil(original.width() * m_widthFactor);
        const double height = std::ceil(original.height() * m_heightFactor);
        if (width > MaxPictureSide || height > MaxPictureSide) {
            if (newSize)
                *newSize = QSize(int(std::min(width, double(INT_MAX))), int(std::min(height, double(INT_MAX))));
            return fail(m_pictures[index],
                        QStringLiteral("A imagem \"%1\" ficaria com %2 x %3 pixels, acima do limite de %4 pixels "
                                       "por lado.")
                            .arg(shown)
                            .arg(qint64(width))
                            .arg(qint64(height))
                            .arg(MaxPictureSide),
                        error);
        }
    }
    // The picture is written where its name leads: never out of the new
    // pictures folder.
    const QString target = pictureTarget(index);
    if (!IsInsideFolder(target, m_place.picturesFolder))
        return fail(m_pictures[index], leadsOutside(target, m_place.picturesFolder), error);
    QString reason;
    if (!ResizePngFile(source, target, m_widthFactor, m_heightFactor, newSize, &reason))
        return fail(m_pictures[index], reason, error);
    ++m_convertedCount;
    return true;
}
