#include "core/newproject/ResolutionPresets.h"

#include "core/util/XmlAttributes.h"
#include "platform/errors/XmlErrorText.h"
#include "platform/errors/SystemErrorText.h"

#include <QFile>
#include <QXmlStreamReader>

QString ResolutionPresetsFileName()
{
    return QStringLiteral("r.nrsc");
}

namespace {

TRsList readPreset(const QXmlStreamAttributes &attrs)
{
    TRsList preset;
    preset.height = ReadAttrInt(attrs, QStringLiteral("height"));
    preset.width = ReadAttrInt(attrs, QStringLiteral("width"));
    preset.accell = ReadAttrBool(attrs, QStringLiteral("accell"));
    const int style = ReadAttrInt(attrs, QStringLiteral("style"));
    preset.style = quint8(style >= 0 && style <= 2 ? style : 3);
    const int os = ReadAttrInt(attrs, QStringLiteral("os"));
    preset.os = quint8(os >= 0 && os <= 6 ? os : 7);
    return preset;
}

} // namespace

TRsListArray ReadResolutionPresets(const QString &file, QString *error)
{
    auto fail = [error, &file](const QString &why) {
        if (error)
            *error = QStringLiteral("As resoluções predefinidas não puderam ser lidas de \"%1\": %2")
                         .arg(file, why);
        return TRsListArray();
    };
    if (error)
        error->clear();

    QFile in(file);
    if (!in.exists())
        return fail(QStringLiteral("o arquivo não existe."));
    if (!in.open(QIODevice::ReadOnly))
        return fail(FileErrorText(in));

    TRsListArray presets;
    QXmlStreamReader xml(&in);
    int formatDepth = 0; // open "FORMAT" elements around the current one
    try {
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("FORMAT"))
                    ++formatDepth;
                else if (formatDepth > 0 && xml.name() == QLatin1String("RESOL"))
                    presets.append(readPreset(xml.attributes()));
            } else if (xml.isEndElement() && xml.name() == QLatin1String("FORMAT")) {
                --formatDepth;
            }
        }
    } catch (const ConversionError &e) {
        return fail(QString::fromStdString(e.what()));
    }
    if (xml.hasError())
        return fail(QStringLiteral("%1 (linha %2).").arg(XmlErrorText(xml)).arg(xml.lineNumber()));
    return presets;
}

TRsListArray PresetsForPlatform(const TRsListArray &presets, int platformMode)
{
    int first = -1;
    switch (platformMode) {
    case PlatformWindowsMobile: first = 0; break;
    case PlatformApple: first = 2; break;
    case PlatformAndroid: first = 4; break;
    default: return {};
    }
    TRsListArray shown;
    for (const TRsList &preset : presets) {
        if (preset.os == first || preset.os == first + 1)
            shown.append(preset);
    }
    return shown;
}
