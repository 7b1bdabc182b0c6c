/*
 * Edits a working copy of the project's sound library and copies or deletes the sound files behind
 * it. Row ids come from a counter that load never resets, while indice is the position, renumbered
 * by reindex after loads and removals and again in store. The trailing-row rule lives in changed:
 * only an edit that alters the trailing row's name or file appends a new row. freshSeed gives that
 * row a seed above every row's and every loaded sound's seed. CopySoundIntoFolder writes a
 * numbered copy whose number takeCopy may adopt as the row's seed.
 */
#include "bindings/SoundLibraryRows.h"

#include "core/util/PathContainment.h"
#include "platform/errors/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

void SoundLibraryRows::load(const TSom_Geral &sounds, const QString &newRowFile)
{
    m_rows.clear();
    m_projectSeeds.clear();
    m_newRowFile = newRowFile;
    m_trailingId = -1;
    for (const TSom &sound : sounds) {
        SoundRow row;
        row.id = m_nextId++;
        row.nome = sound.nome;
        row.arquivo = sound.arquivo;
        row.seed = sound.seed;
        row.fromProject = true;
        m_rows.append(row);
        m_projectSeeds.insert(sound.seed);
    }
    // An empty library still gets one blank trailing row, so m_rows is never empty after load.
    if (m_rows.isEmpty())
        appendRow();
    // With sounds present, the last project row acts as the trailing row, so naming or refiling it
    // appends a blank row.
    m_trailingId = m_rows.last().id;
    reindex();
}

int SoundLibraryRows::positionOf(int id) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).id == id)
            return i;
    return -1;
}

int SoundLibraryRows::freshSeed() const
{
    // Starting at 0 makes the smallest fresh seed 1, even with no rows or only negative seeds. For
    // example, seeds 3 and 7 give 8.
    int largest = 0;
    for (const SoundRow &row : m_rows)
        largest = std::max(largest, row.seed);
    for (int seed : m_projectSeeds)
        largest = std::max(largest, seed);
    return largest + 1;
}

int SoundLibraryRows::appendRow()
{
    SoundRow row;
    row.id = m_nextId++;
    // A provisional position; reindex and store renumber it after removals.
    row.indice = int(m_rows.size());
    row.arquivo = m_newRowFile;
    // Counting rows could repeat a seed that a sound read from the project
    // holds; a sound action would then play the wrong sound.
    row.seed = freshSeed();
    m_rows.append(row);
    return row.id;
}

int SoundLibraryRows::addRow()
{
    return appendRow();
}

// Runs only after a real edit. Only the trailing row grows a successor, and that successor becomes
// the new trailing row.
bool SoundLibraryRows::changed(int id)
{
    if (id != m_trailingId)
        return false;
    m_trailingId = appendRow();
    return true;
}

bool SoundLibraryRows::setName(int id, const QString &name)
{
    return setText(id, &SoundRow::nome, name);
}

bool SoundLibraryRows::setFile(int id, const QString &file)
{
    return setText(id, &SoundRow::arquivo, file);
}

bool SoundLibraryRows::setText(int id, QString SoundRow::*field, const QString &text)
{
    const int at = positionOf(id);
    // An unknown id or an unchanged text is not an edit, so repeating a set never appends a row.
    if (at < 0 || m_rows.at(at).*field == text)
        return false;
    m_rows[at].*field = text;
    return changed(id);
}

void SoundLibraryRows::setMarked(int id, bool marked)
{
    const int at = positionOf(id);
    if (at >= 0)
        m_rows[at].marked = marked;
}

bool SoundLibraryRows::takeCopy(int id, const QString &copiedFile, int number)
{
    const int at = positionOf(id);
    if (at < 0)
        return false;
    SoundRow &row = m_rows[at];
    if (!row.fromProject) {
        // The row's own seed is zeroed so that freshSeed is not raised by it. For example, if this
        // row held 9 and the others at most 5, a taken number gives 6, not 10.
        row.seed = 0;
        // Numbers below 1, seeds read from the project and seeds of other rows are refused. Copy
        // number 0 therefore always falls back to freshSeed.
        bool held = number < 1 || m_projectSeeds.contains(number);
        for (const SoundRow &other : m_rows)
            held = held || (other.id != id && other.seed == number);
        row.seed = held ? freshSeed() : number;
    }
    // Both setters run without short-circuiting, so name and file are both stored. Only the first
    // of them that touches the trailing row appends a new one.
    const bool nameAppended = setName(id, QFileInfo(copiedFile).fileName());
    const bool fileAppended = setFile(id, copiedFile);
    return nameAppended || fileAppended;
}

QStringList SoundLibraryRows::removeMarked()
{
    QStringList files;
    bool trailingGone = false;
    // Walks backwards so removeAt never shifts rows not yet visited. prepend keeps the returned
    // files in row order.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (!m_rows.at(i).marked)
            continue;
        files.prepend(m_rows.at(i).arquivo);
        trailingGone = trailingGone || m_rows.at(i).id == m_trailingId;
        m_rows.removeAt(i);
    }
    // Removing other rows leaves the trailing row as it is. Only when it was removed does the last
    // remaining row, or a new blank one, take its place.
    if (trailingGone) {
        if (m_rows.isEmpty())
            appendRow();
        m_trailingId = m_rows.last().id;
    }
    reindex();
    return files;
}

void SoundLibraryRows::reindex()
{
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i].indice = i;
}

TSom_Geral SoundLibraryRows::store()
{
    // Renumbers first so that each stored indice equals the row's position in the list.
    reindex();
    TSom_Geral sounds;
    for (const SoundRow &row : m_rows)
        sounds.append(TSom{row.nome, row.indice, row.arquivo, row.seed});
    return sounds;
}

QString SoundCopyName(int number)
{
    // For example, 3 gives Sound_3.wav.
    return u"Sound_%1.wav"_s.arg(number);
}

bool CopySoundIntoFolder(const QString &source, const QString &soundsFolder, QString *copiedFile,
                         int *number, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (soundsFolder.isEmpty() || !QFileInfo(soundsFolder).isDir())
        return fail(u"A pasta de sons do projeto não existe."_s);
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return fail(u"O arquivo \"%1\" não pode ser lido."_s.arg(QDir::toNativeSeparators(source)));
    const QDir folder(soundsFolder);
    // Probes Sound_0.wav, Sound_1.wav and so on, and takes the first free name. For example, with
    // 0 and 1 present n is 2, and gaps are reused.
    int n = 0;
    while (QFileInfo::exists(folder.filePath(SoundCopyName(n))))
        ++n;
    const QString target = folder.filePath(SoundCopyName(n));
    QFile out(target);
    // NewOnly: a file made meanwhile by someone else is never overwritten.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(u"O arquivo \"%1\" não pode ser criado: %2"_s.arg(QDir::toNativeSeparators(target),
                                                                       FileErrorText(out)));
    while (!in.atEnd()) {
        // Copies in 64 KiB blocks so a large file is never read whole.
        const QByteArray block = in.read(1 << 16);
        // An empty read with an error ends the loop; the error is reported after it.
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            break;
        if (out.write(block) != block.size()) {
            const QString why = FileErrorText(out);
            out.close();
            // The partial copy is removed so that a failure leaves no file behind.
            out.remove();
            return fail(u"O arquivo \"%1\" não pode ser gravado: %2"_s.arg(QDir::toNativeSeparators(target), why));
        }
    }
    // flush catches write errors still buffered. A read error is reported in preference to a write
    // error.
    if (in.error() != QFileDevice::NoError || !out.flush()) {
        const QString why = in.error() != QFileDevice::NoError ? FileErrorText(in) : FileErrorText(out);
        out.close();
        out.remove();
        return fail(u"A cópia do arquivo falhou: %1"_s.arg(why));
    }
    out.close();
    if (copiedFile)
        *copiedFile = target;
    if (number)
        *number = n;
    return true;
}

bool DeleteSoundFile(const QString &file, const QString &soundsFolder, bool *refused, QString *error)
{
    if (refused)
        *refused = false;
    // A missing path counts as already deleted. A symlink counts as present, so a dangling link is
    // still removed.
    if (!QFileInfo(file).isFile() && !QFileInfo(file).isSymLink())
        return true;
    // A file outside the folder is left in place but reported as success, with refused set.
    if (!IsInsideFolder(file, soundsFolder)) {
        if (refused)
            *refused = true;
        return true;
    }
    QFile victim(file);
    if (victim.remove())
        return true;
    // error is written only when the removal fails.
    if (error)
        *error = FileErrorText(victim);
    return false;
}
