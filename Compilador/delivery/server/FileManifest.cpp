#include "delivery/server/FileManifest.h"

#include "bindings/AutomationVocabulary.h"

#include <QDir>
#include <QSaveFile>
#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;

bool AddUniqueName(QStringList &list, const QString &name)
{
    if (list.contains(name, Qt::CaseSensitive))
        return true;
    list.append(name);
    return false;
}

namespace {

void addName(QStringList &list, const QString &name)
{
    if (!name.isEmpty())
        AddUniqueName(list, name);
}

void addSounds(QStringList &sounds, const TGFuncoes &actions)
{
    for (const TFuncoes &action : actions) {
        if (action.acao == ActionSound)
            addName(sounds, action.modulo);
    }
}

} // namespace

ManifestNames CollectManifestNames(const TMenu_Geral &menus)
{
    ManifestNames names;
    for (const TMyMenu &menu : menus) {
        for (const TJanelas &screen : menu.janelas) {
            addName(names.pictures, screen.imagem);
            for (const TBotoes &button : screen.botoes) {
                addName(names.pictures, button.imagem);
                addSounds(names.sounds, button.acoes);
            }
            for (const TTrackBars &slider : screen.trackbars)
                addName(names.pictures, slider.thumbimage);
            for (const TBotoesFB &button : screen.botoesfb) {
                addName(names.pictures, button.imagemon);
                addName(names.pictures, button.imagemoff);
                addSounds(names.sounds, button.acoes);
            }
        }
    }
    return names;
}

bool WriteFileList(const TMenu_Geral &menus, const ServerUrls &urls, const QString &path, QString *error)
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = u"Não foi possível gravar o arquivo \"%1\": %2"_s.arg(QDir::toNativeSeparators(path), reason);
        return false;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());

    QXmlStreamWriter xml(&file);
    xml.writeStartDocument(u"1.0"_s);
    xml.writeStartElement(u"ARQUIVOS"_s);
    auto entry = [&](const QString &name, const QString &url) {
        xml.writeEmptyElement(u"ARQUIVO"_s);
        xml.writeAttribute(u"arquivo_nome"_s, name);
        xml.writeAttribute(u"arquivo_caminho"_s, url);
    };
    entry(u"screen.xml"_s, urls.BaseUrl + u"screen.xml"_s);
    const ManifestNames names = CollectManifestNames(menus);
    for (const QString &picture : names.pictures)
        entry(picture, urls.ImagesUrl + picture);
    for (const QString &sound : names.sounds)
        entry(sound, urls.SoundsUrl + sound);
    xml.writeEndElement();
    xml.writeEndDocument();

    if (xml.hasError()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
