#include "platform/sound/SoundPlayer.h"

#include "platform/layout/ProgramLayout.h"
#include "platform/sound/WaveSoundEntry.h"

#include <QFileInfo>
#include <QLibrary>

using namespace Qt::Literals::StringLiterals;

namespace {

// The sound module, looked for beside the program, then in the installed
// module folder; loaded once and kept for the run.
WaveSoundEntry soundModule(QString *error)
{
    static WaveSoundEntry entry = nullptr;
    if (entry)
        return entry;
    QString why;
    for (const QString &folder : ProgramModuleFolders()) {
        QLibrary module(folder + QStringLiteral("/zentsound"));
        if (!module.load()) {
            why = module.errorString();
            continue;
        }
        entry = reinterpret_cast<WaveSoundEntry>(module.resolve(WaveSoundEntryName));
        if (entry)
            return entry;
        why = module.errorString();
    }
    if (error)
        *error = u"O componente de som não pôde ser carregado: %1"_s.arg(why);
    return nullptr;
}

} // namespace

bool WaveSoundPlayer::playToEnd(const QString &file, QString *error)
{
    if (!QFileInfo(file).isFile()) {
        if (error)
            *error = u"O arquivo de som não existe: %1"_s.arg(file);
        return false;
    }
    const WaveSoundEntry play = soundModule(error);
    return play && play(file, error, LongestWaitMs);
}
