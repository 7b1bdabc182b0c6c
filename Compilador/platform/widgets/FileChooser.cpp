#include "platform/widgets/FileChooser.h"

#include "platform/widgets/ProgramActivity.h"
#include "platform/widgets/WindowOwnership.h"

#include <QDir>
#include <QFileDialog>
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

QString runDialog(QWidget *parent, const FileDialogSetup &setup, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, setup.title, setup.initialDir);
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
    const ProgramActivity::Mark open;
    const QString folder = QFileDialog::getExistingDirectory(InvokingWindow(m_parent), setup.title, setup.initialDir);
    return folder.isEmpty() ? folder : QDir::fromNativeSeparators(folder);
}
