#pragma once

// Picture and sound files for the benchmarks' projects (LargeProject.h):
// every name the project uses becomes a real file in the project's folders.

#include "core/model/ProjectModel.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QRandomGenerator>
#include <QSet>
#include <QSize>

namespace benchmedia {

// A picture as a designer draws one: a gradient with some texture, so that
// it compresses like a real one.
inline QByteArray pictureBytes(int width, int height, int variant)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor::fromHsv((variant * 37) % 360, 180, 230));
    gradient.setColorAt(1, QColor::fromHsv((variant * 37 + 120) % 360, 200, 90));
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random{quint32(variant)};
    for (int i = 0; i < width * height / 40; ++i)
        painter.fillRect(random.bounded(width), random.bounded(height), 2, 2, QColor(random.generate()));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A quarter of a second of a tone, as an 8 kHz mono WAV file.
inline QByteArray soundBytes(int variant)
{
    const int samples = 2000;
    QByteArray data(samples, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i)
        data[i] = char(128 + ((i * (variant + 3)) % 64) - 32);
    auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); };
    auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char *>(&v), 2); };
    return "RIFF" + le32(36 + samples) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(8000) + le32(8000)
           + le16(1) + le16(8) + "data" + le32(samples) + data;
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Writes every picture and sound the project names, each name a file of
// its own (the contents come from a few pictures of the given sizes);
// returns how many.
inline int writeMedia(const ProjectModel &model, const ProjectFolders &folders, QSize background = {320, 240},
                      QSize icon = {64, 64})
{
    QList<QByteArray> backgrounds, icons;
    for (int v = 0; v < 4; ++v)
        backgrounds.append(pictureBytes(background.width(), background.height(), v));
    for (int v = 0; v < 8; ++v)
        icons.append(pictureBytes(icon.width(), icon.height(), 10 + v));
    QSet<QString> written;
    auto put = [&](const QString &name, const QList<QByteArray> &kinds) {
        if (name.isEmpty() || written.contains(name))
            return;
        written.insert(name);
        writeFile(folders.ImagesFolder + name, kinds.at(int(qHash(name) % uint(kinds.size()))));
    };
    for (const TMyMenu &menu : model.menus) {
        for (const TJanelas &screen : menu.janelas) {
            put(screen.imagem, backgrounds);
            for (const TBotoes &b : screen.botoes)
                put(b.imagem, icons);
            for (const TBotoesFB &f : screen.botoesfb) {
                put(f.imagemon, icons);
                put(f.imagemoff, icons);
            }
        }
    }
    for (const TSom &sound : model.sounds)
        writeFile(folders.SoundsFolder + sound.nome, soundBytes(sound.seed));
    return int(written.size() + model.sounds.size());
}

} // namespace benchmedia
