#include "app/AutoInstaller.h"

#include "platform/widgets/WindowPlacement.h"

#include "platform/widgets/SchemeColors.h"
#include "core/scheme/ColorScheme.h"
#include "core/update/SetupDownload.h"
#include "platform/widgets/WindowColumn.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TAutoInstaller::TAutoInstaller(QWidget *parent)
    // Owned by the window it shows over, as the pack's progress window is.
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowMinimizeButtonHint)
    , m_panel(new QFrame(this))
    , m_label(new QLabel(m_panel))
    , m_progress(new QProgressBar(m_panel))
    , m_download(new SetupDownload(this))
{
    setObjectName(QStringLiteral("AutoInstaller"));
    setWindowTitle(QStringLiteral("Instalando Programa"));
    setFixedSize(290, 130);

    m_panel->setAutoFillBackground(true);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_progress->setObjectName(QStringLiteral("suiProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(true);

    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->addWidget(m_label);
    panelLayout->addWidget(m_progress);
    LayOutColumn(this, {m_panel});

    connect(m_download, &SetupDownload::StatusChanged, m_label, &QLabel::setText);
    connect(m_download, &SetupDownload::ProgressChanged, m_progress, &QProgressBar::setValue);
}

void TAutoInstaller::SetColorScheme(int code)
{
    m_colorScheme = code;
    const auto look = LookForScheme(code);
    if (!look)
        return;
    SetPanelColor(m_panel, look->background);
    SetTextColor({m_label}, look->accent);
    update();
}

void TAutoInstaller::IniciaInstalacao(const QUrl &address)
{
    m_download->IniciaInstalacao(address);
}

void TAutoInstaller::RunInstallation(int colorScheme, const QUrl &address)
{
    SetColorScheme(colorScheme);
    CentreWindow(this, m_ownerWindow);
    show();
    IniciaInstalacao(address);
    close();
}
