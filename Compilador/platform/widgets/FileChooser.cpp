#include "platform/widgets/FileChooser.h"

#include <QFileDialog>

namespace {

QString runDialog(QWidget *parent, const FileDialogSetup &setup, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, setup.title, setup.initialDir, setup.filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (!setup.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(setup.defaultSuffix);
    if (!setup.fileName.isEmpty())
        dialog.selectFile(setup.fileName);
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
    return runDialog(m_parent, setup, QFileDialog::AcceptOpen);
}

QString DialogFileChooser::chooseSaveFile(const FileDialogSetup &setup)
{
    return runDialog(m_parent, setup, QFileDialog::AcceptSave);
}
