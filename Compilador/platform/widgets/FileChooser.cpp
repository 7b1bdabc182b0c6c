#include "platform/widgets/FileChooser.h"

#include "platform/widgets/ProgramActivity.h"
#include "platform/widgets/WindowOwnership.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QRegularExpression>

QStringList NameFiltersFromPairs(const QString &filter)
{
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(trailingPatterns);
        QStringList patterns;
        for (const QString &p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << p.trimmed();
        filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

namespace {

// Qt's list of files gives sizes and dates in the language of the desktop
// (its system locale); the program shows them in its own, whatever the
// desktop's.
class FileColumnsInProgramLocale : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case SizeColumn:
            // A folder shows no size.
            if (!files->isDir(source))
                return QLocale().formattedDataSize(files->size(source));
            break;
        case DateColumn:
            if (const QDateTime modified = files->lastModified(source); modified.isValid())
                return QLocale().toString(modified, QLocale::ShortFormat);
            break;
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    // The columns of QFileSystemModel: name, size, type, date modified.
    static constexpr int SizeColumn = 1;
    static constexpr int DateColumn = 3;
};

// Qt's own dialog, whose texts come from Qt's translations (the desktop's
// would speak the desktop's language), its list of files in the program's
// language.
void prepareDialog(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new FileColumnsInProgramLocale(&dialog));
}

QString runDialog(QWidget *parent, const FileDialogSetup &setup, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, setup.title, setup.initialDir);
    prepareDialog(dialog);
    const QStringList filters = NameFiltersFromPairs(setup.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(setup.filterIndex - 1, filters.constFirst()));
    }
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (!setup.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(setup.defaultSuffix);
    if (!setup.fileName.isEmpty())
        dialog.selectFile(setup.fileName);
    const ProgramActivity::Mark open;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

DialogFileChooser::DialogFileChooser(QWidget *parent)
    : m_parent(parent)
{
}

QString DialogFileChooser::chooseOpenFile(const FileDialogSetup &setup)
{
    return runDialog(InvokingWindow(m_parent), setup, QFileDialog::AcceptOpen);
}

QString DialogFileChooser::chooseSaveFile(const FileDialogSetup &setup)
{
    return runDialog(InvokingWindow(m_parent), setup, QFileDialog::AcceptSave);
}

QString DialogFileChooser::chooseFolder(const FileDialogSetup &setup)
{
    QFileDialog dialog(InvokingWindow(m_parent), setup.title, setup.initialDir);
    prepareDialog(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    const ProgramActivity::Mark open;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::fromNativeSeparators(dialog.selectedFiles().constFirst());
}
