#pragma once

#include "core/update/ProgramStart.h"

#include <QString>
#include <QUrl>

#include <functional>

// "Atualização do Sistema": starts the maker's updater program from the
// place its own settings give, offering first to download and install it
// when it is not installed. The question, the installation and the program
// start are handed in, so the flow runs without windows.
class UpdaterLauncher {
public:
    // Asks the download question; returns 6 for "Sim", anything else for "Não".
    using DownloadQuestion = std::function<int(const QString &caption, const QString &text)>;
    // Shows the installer with the scheme code and starts installing from the
    // address; returns when the installation has been started.
    using Installer = std::function<void(int colorScheme, const QUrl &setupAddress)>;

    static const QString DownloadQuestionCaption;
    static const QString DownloadQuestionText;

    UpdaterLauncher(const QString &programPath, DownloadQuestion question, Installer installer,
                    ProgramStarter starter = StartProgramDetached,
                    const QUrl &setupAddress = {});

    QUrl setupAddress() const { return m_setupAddress; }

    void dxBarLargeButtonAtualizaClick(int colorScheme);

private:
    QString m_programPath;
    DownloadQuestion m_question;
    Installer m_installer;
    ProgramStarter m_starter;
    QUrl m_setupAddress;
};
