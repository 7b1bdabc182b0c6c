#include "editors/ProjectConversion.h"

#include "core/files/ConvertedProjectWriter.h"
#include "core/files/ProjectSoundCopies.h"
#include "core/model/PictureResize.h"
#include "core/model/ScreenObjectKinds.h"
#include "core/util/FileRoutines.h"
#include "core/util/FolderNameCheck.h"
#include "core/util/PathContainment.h"
#include "core/util/SpecialFolders.h"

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

const QString ExistsNotice = QStringLiteral("Já existe um projeto com esse nome, tente novamente.");
const QString CreateFailedNotice = QStringLiteral("Erro criando novo projeto, tente novamente.");
const QString StagingPrefix = QStringLiteral(".zentscreen-convert-");

QString withSlash(const QString &folder)
{
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Whether anything is at the path: a folder, a file, a link (one leading
// nowhere too).
bool present(const QString &path)
{
    const QFileInfo info(QDir::cleanPath(path));
    return info.exists() || info.isSymLink();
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
    return in(withSlash(QDir::fromNativeSeparators(projectsFolder)) + name, name);
}

ConvertedProjectPlace ConvertedProjectPlace::in(const QString &folder, const QString &name)
{
    ConvertedProjectPlace place;
    place.folder = withSlash(folder);
    place.file = place.folder + name + QStringLiteral(".zif");
    place.picturesFolder = place.folder + QStringLiteral("Images");
    place.soundsFolder = place.folder + QStringLiteral("Sounds/");
    return place;
}

ProjectConversion::ProjectConversion(const ProjectModel &project, const ProjectFolders &folders, QObject *parent)
    : QObject(parent), m_converted(project), m_folders(folders)
{
    const QString appData = AppDataFolder();
    if (!appData.isEmpty())
        m_recordsFolder = appData + QStringLiteral("temp/");
}

// A staging folder not moved into its place goes with the conversion.
ProjectConversion::~ProjectConversion() = default;

bool ProjectConversion::isStagingFolderName(const QString &name)
{
    return WorkingFolder::isNameOf(name, StagingPrefix);
}

void ProjectConversion::removeLeftovers(const QString &recordsFolder, const QString &projectsFolder)
{
    // Only the folders the program's own records name and that hold their
    // mark: a folder of the user's of a name like theirs stays.
    WorkingFolder::removeLeftovers(recordsFolder, StagingPrefix, projectsFolder);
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
    // A project of a staging folder's name would be taken for one and removed.
    if (isStagingFolderName(name))
        return setError(error, QStringLiteral("O nome do projeto \"%1\" não pode ser usado. O nome é reservado para as "
                                              "pastas de trabalho do conversor.")
                                   .arg(name));
    const ConvertedProjectPlace place = ConvertedProjectPlace::under(projectsFolder, name);
    // Whatever is there is someone's: the program cannot tell a folder of
    // the user's from one it made, so it takes none. A link of that name is
    // refused so too, wherever it leads, with the new-project dialog's words.
    if (present(place.folder))
        return setError(error, ExistsNotice);
    if (!IsInsideFolder(place.folder, projectsFolder))
        return setError(error, leadsOutside(place.folder, projectsFolder));

    TMenu_Geral menus = m_converted.menus;
    QStringList outside;
    QStringList pictures = RescaleProject(menus, m_widthFactor, m_heightFactor, m_folders.ImagesFolder, &outside);
    if (!outside.isEmpty())
        return setError(error, QStringLiteral("A imagem \"%1\" não está na pasta de imagens do projeto. "
                                              "O projeto não pode ser convertido.")
                                   .arg(outside.join(QStringLiteral("\", \""))));

    if (!m_staged.folder.isEmpty() || !QDir().mkpath(projectsFolder) || !makeStagingFolder(projectsFolder, name))
        return setError(error, CreateFailedNotice);
    m_place = place;
    m_converted.menus = std::move(menus);
    m_pictures = std::move(pictures);
    return true;
}

// The staging folder beside the new project's place, on the same file
// system, so the last step is one rename. What killed conversions left
// goes first.
bool ProjectConversion::makeStagingFolder(const QString &projectsFolder, const QString &name)
{
    if (m_recordsFolder.isEmpty())
        return false;
    removeLeftovers(m_recordsFolder, projectsFolder);
    // The record names where the folder goes once done: a kill right after
    // the move still leaves its mark findable there.
    if (!m_work.create(projectsFolder, StagingPrefix, m_recordsFolder, nullptr, [this] { emit stepDone(); },
                       ConvertedProjectPlace::under(projectsFolder, name).folder))
        return false;
    m_staged = ConvertedProjectPlace::in(m_work.path(), name);
    for (const QString &inside : {m_staged.picturesFolder, m_staged.soundsFolder}) {
        if (!QDir().mkdir(inside)) {
            removeStaging();
            return false;
        }
        emit stepDone();
    }
    return true;
}

void ProjectConversion::removeStaging()
{
    if (m_committed || m_staged.folder.isEmpty())
        return;
    m_work.remove();
    m_staged = {};
    emit stepDone();
}

bool ProjectConversion::write(QString *error)
{
    if (m_staged.file.isEmpty() || m_committed)
        return setError(error, CreateFailedNotice);
    // The sounds go with the screens whose actions play them, named where
    // they will lie once the project is in its place.
    bool done = CopyLibrarySounds(m_converted.sounds, m_folders.SoundsFolder, m_staged.soundsFolder, error);
    for (TSom &sound : m_converted.sounds) {
        if (sound.arquivo == m_staged.soundsFolder + sound.nome)
            sound.arquivo = m_place.soundsFolder + sound.nome;
    }
    emit stepDone();
    if (done) {
        ConvertedProjectWriter writer;
        done = writer.save(m_converted, m_newSize.width(), m_newSize.height(), m_staged.file);
        if (done)
            emit stepDone();
        else
            setError(error, writer.errorString());
    }
    if (!done)
        removeStaging();
    return done;
}

bool ProjectConversion::commit(QString *error)
{
    if (m_staged.file.isEmpty() || m_committed)
        return setError(error, CreateFailedNotice);
    // A rename never replaces: whatever took the name meanwhile stays as it is.
    if (!QDir().rename(QDir::cleanPath(m_staged.folder), QDir::cleanPath(m_place.folder))) {
        const bool taken = present(m_place.folder);
        removeStaging();
        return setError(error, taken ? ExistsNotice : CreateFailedNotice);
    }
    // A kill from here on leaves the project whole in its place, and the
    // mark its record finds there.
    emit stepDone();
    m_work.release(m_place.folder);
    m_committed = true;
    return true;
}

bool ProjectConversion::finish(QString *error)
{
    return write(error) && commit(error);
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
    return m_staged.picturesFolder + QLatin1Char('/') + ConvertedPictureName(m_pictures.value(index));
}

bool ProjectConversion::fail(const QString &picture, const QString &reason, QString *error)
{
    m_failures.append(picture);
    m_failureReasons.append(reason);
    return setError(error, reason);
}

bool ProjectConversion::convertPicture(int index, QSize *originalSize, QSize *newSize, QString *error)
{
    if (index < 0 || index >= m_pictures.size() || m_staged.folder.isEmpty() || m_committed)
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
    if (!IsInsideFolder(target, m_staged.picturesFolder))
        return fail(m_pictures[index], leadsOutside(target, m_staged.picturesFolder), error);
    QString reason;
    const bool resized = ResizePngFile(source, target, m_widthFactor, m_heightFactor, newSize, &reason);
    emit stepDone();
    if (!resized)
        return fail(m_pictures[index], reason, error);
    ++m_convertedCount;
    return true;
}
