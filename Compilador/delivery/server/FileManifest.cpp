#include "delivery/server/FileManifest.h"

#include "bindings/AutomationVocabulary.h"
#include "core/model/ScreenObjectKinds.h"
#include "core/util/TemporaryBeside.h"
#include "delivery/server/DeviceFileReader.h"
#include "platform/errors/SystemErrorText.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamWriter>

#include <type_traits>

using namespace Qt::StringLiterals;

bool AddUniqueName(QStringList &list, const QString &name)
{
    if (list.contains(name, Qt::CaseSensitive))
        return true;
    list.append(name);
    return false;
}

namespace {

// The names in order of first occurrence, with a set beside them so that
// each name is looked up at once: a project of thousands of screens holds
// tens of thousands of picture names.
class NameList {
public:
    explicit NameList(QStringList &names) : m_names(names) {}

    void add(const QString &name)
    {
        if (name.isEmpty())
            return;
        const qsizetype before = m_seen.size();
        m_seen.insert(name);
        if (m_seen.size() != before)
            m_names.append(name);
    }

    void addSounds(const TGFuncoes &actions)
    {
        for (const TFuncoes &action : actions) {
            if (action.acao == ActionSound)
                add(action.modulo);
        }
    }

private:
    QStringList &m_names;
    QSet<QString> m_seen;
};

} // namespace

ManifestNames CollectManifestNames(const TMenu_Geral &menus)
{
    ManifestNames names;
    NameList pictures(names.pictures);
    NameList sounds(names.sounds);
    static const QList<const ScreenObjectKind *> order = ScreenObjectKindsOf<TBotoes, TTrackBars, TBotoesFB>();
    for (const TMyMenu &menu : menus) {
        for (const TJanelas &screen : menu.janelas) {
            pictures.add(screen.imagem);
            for (const ScreenObjectKind *kind : order) {
                VisitObjectArray(screen, *kind, [&](const auto &objects) {
                    using R = RecordOf<decltype(objects)>;
                    for (const R &object : objects) {
                        for (QString R::*picture : RecordPictures<R>)
                            pictures.add(object.*picture);
                        // Only the buttons' sounds: the device file's reader
                        // passes a slider's actions over.
                        if constexpr (RecordWithActions<R> && !std::is_same_v<R, TTrackBars>)
                            sounds.addSounds(object.acoes);
                    }
                });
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
    // The manifest lies in the served folder, which the user may have filled
    // by hand: a link of its name (a stale one, say) is replaced by the new
    // file, never written through to wherever it leads. What a write that
    // was killed left beside it goes first.
    RemoveLeftoverTemporaries(path);
    FileReplacement file(path, FileReplacement::Links::Replace);
    if (!file.open())
        return fail(file.errorString());

    QXmlStreamWriter xml(file.device());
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

    if (xml.hasError())
        return fail(FileErrorText(*file.device()));
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

bool PrepareServedFolder(const QString &deviceFile, const ServerUrls &urls, TMenu_Geral &menus, QString *error)
{
    return ReadScreenXml(deviceFile, menus, error)
           && WriteFileList(menus, urls, QFileInfo(deviceFile).absolutePath() + u'/' + FileManifestName, error);
}
