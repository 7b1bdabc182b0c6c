#include "editors/ProjectConversion.h"

#include "core/files/ConvertedProjectWriter.h"
#include "core/model/PictureResize.h"
#include "core/util/FileRoutines.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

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
        // A missing or empty file is not copied, and its name stays.
        if (name.isEmpty() || FileSizeOf(m_imagesFolder + name) <= 8)
            return;
        pictures.append(name);
        name = ConvertedPictureName(name);
    }
    void w(int &v) const { v = scaled(v, W); }
    void h(int &v) const { v = scaled(v, H); }

    void screen(TJanelas &s)
    {
        picture(s.imagem);
        for (TBotoes &o : s.botoes) {
            picture(o.imagem);
            w(o.left), w(o.width), w(o.fontsize), h(o.top), h(o.height);
        }
        for (TClocks &o : s.clocks)
            w(o.left), w(o.width), w(o.fontsize), h(o.top), h(o.height);
        for (TBatteryMetter &o : s.batteries) {
            w(o.left), w(o.width), w(o.borderwidth), w(o.edge), w(o.fontsize);
            h(o.top), h(o.heigth), h(o.poloheight);
        }
        for (TCamera &o : s.cameras)
            w(o.left), w(o.width), h(o.top), h(o.height);
        for (TWeb &o : s.webs)
            w(o.left), w(o.width), h(o.top), h(o.height);
        for (TWebSignalMonitor &o : s.signals_)
            w(o.left), w(o.width), w(o.fontsize), h(o.top), h(o.height);
        for (TTrackBars &o : s.trackbars) {
            picture(o.thumbimage);
            w(o.left), w(o.width), w(o.raio), h(o.top), h(o.height);
            // The bar runs across the slider: its thickness follows the other axis.
            if (o.orientacao == 1)
                w(o.barwidth);
            else if (o.orientacao == 0)
                h(o.barwidth);
        }
        for (TBotoesFB &o : s.botoesfb) {
            picture(o.imagemon);
            picture(o.imagemoff);
            w(o.left), w(o.width), w(o.fontsize), h(o.top), h(o.height);
        }
    }

    QStringList pictures;

private:
    double W;
    double H;
    QString m_imagesFolder;
};

} // namespace

QString ConvertedPictureName(const QString &name)
{
    static const QRegularExpression png(QStringLiteral("\\.png"), QRegularExpression::CaseInsensitiveOption);
    return QString(name).remove(png) + QStringLiteral("_m.png");
}

QStringList RescaleProject(TMenu_Geral &menus, double widthFactor, double heightFactor, const QString &imagesFolder)
{
    Rescaler rescaler(widthFactor, heightFactor, imagesFolder);
    for (TMyMenu &menu : menus)
        for (TJanelas &screen : menu.janelas)
            rescaler.screen(screen);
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
    return place;
}

ProjectConversion::ProjectConversion(const ProjectModel &project, const ProjectFolders &folders)
    : m_converted(project), m_folders(folders)
{
}

bool ProjectConversion::SetNewSize(int newWidth, int newHeight, QString *error)
{
    if (newWidth <= 0 || newHeight <= 0 || m_converted.ScreenWidth <= 0 || m_converted.ScreenHeight <= 0) {
        if (error)
            *error = QStringLiteral("A largura e a altura da tela devem ser maiores que zero, tente novamente.");
        return false;
    }
    m_newWidth = newWidth;
    m_newHeight = newHeight;
    m_widthFactor = double(newWidth) / double(m_converted.ScreenWidth);
    m_heightFactor = double(newHeight) / double(m_converted.ScreenHeight);
    return true;
}

bool ProjectConversion::WriteProject(const QString &projectsFolder, const QString &name, QString *error,
                                     bool *refused)
{
    if (refused)
        *refused = true;
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (m_newWidth <= 0 || m_newHeight <= 0)
        return fail(QStringLiteral("A largura e a altura da tela devem ser maiores que zero, tente novamente."));
    if (name.trimmed().isEmpty())
        return fail(QStringLiteral("Escreva o nome do projeto e selecione uma configuração base, e tente novamente."));
    m_place = ConvertedProjectPlace::under(projectsFolder, name);
    if (QFileInfo::exists(m_place.folder))
        return fail(QStringLiteral("Já existe um projeto com esse nome, tente novamente."));
    QDir folder(m_place.folder);
    if (!QDir().mkpath(m_place.folder) || !QDir().mkpath(m_place.picturesFolder))
        return fail(QStringLiteral("Erro criando novo projeto, tente novamente."));

    if (refused)
        *refused = false;
    m_pictures = RescaleProject(m_converted.menus, m_widthFactor, m_heightFactor, m_folders.ImagesFolder);
    ConvertedProjectWriter writer;
    if (!writer.save(m_converted, m_newWidth, m_newHeight, m_place.file)) {
        // Nothing of a failed conversion stays behind.
        folder.removeRecursively();
        return fail(writer.errorString());
    }
    return true;
}

QString ProjectConversion::PictureSource(int index) const
{
    return m_folders.ImagesFolder + m_pictures.value(index);
}

QString ProjectConversion::PictureTarget(int index) const
{
    return m_place.picturesFolder + QLatin1Char('/') + ConvertedPictureName(m_pictures.value(index));
}

bool ProjectConversion::ConvertPicture(int index, QSize *originalSize, QSize *newSize, QString *error)
{
    QString reason;
    if (originalSize)
        *originalSize = QImageReader(PictureSource(index)).size();
    if (index < 0 || index >= m_pictures.size()
        || !ResizePngFile(PictureSource(index), PictureTarget(index), m_widthFactor, m_heightFactor, newSize,
                          &reason)) {
        m_failures.append(m_pictures.value(index));
        if (error)
            *error = reason;
        return false;
    }
    ++m_convertedCount;
    return true;
}
