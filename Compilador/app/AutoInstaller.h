#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;
class SetupDownload;

// "Instalando Programa": shows the status and progress of the download and
// unpacking of a setup archive. The download goes on when the window is
// closed again.
class TAutoInstaller : public QWidget {
    Q_OBJECT
public:
    explicit TAutoInstaller(QWidget *parent = nullptr);

    void SetColorScheme(int code);
    int ColorScheme() const { return m_colorScheme; }

    // Starts installing from the archive at `address`.
    void IniciaInstalacao(const QUrl &address);

    // The whole run of the updater command: take the scheme, show the
    // window, start the installation and close the window again.
    void RunInstallation(int colorScheme, const QUrl &address);

    // The window the progress shows over (the main window).
    void SetOwnerWindow(QWidget *owner) { m_ownerWindow = owner; }

    SetupDownload &Download() const { return *m_download; }
    QLabel *Label1() const { return m_label; }
    QProgressBar *suiProgressBar1() const { return m_progress; }
    QFrame *Panel() const { return m_panel; }

private:
    int m_colorScheme = 0;
    QFrame *m_panel;
    QLabel *m_label;
    QProgressBar *m_progress;
    SetupDownload *m_download;
    QPointer<QWidget> m_ownerWindow;
};
