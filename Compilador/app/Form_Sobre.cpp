/*
 * Builds a fixed-size "about" box: a coloured panel holding a picture, the name and version
 * labels, two fixed lines of text and a close button, all stacked in one column. Prepare fills in
 * the name and version, then applies a colour scheme through SetColorScheme. The picture is loaded
 * the first time the box is shown. The box closes from its button or from a left-button release
 * anywhere on the panel.
 */
#include "app/Form_Sobre.h"

#include "platform/widgets/RibbonPictures.h"
#include "platform/widgets/SchemeColors.h"
#include "core/scheme/ColorScheme.h"
#include "platform/widgets/WindowColumn.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

TFormSobre::TFormSobre(QWidget *parent)
    : QDialog(parent)
    , m_panel(new QFrame(this))
    , m_picture(new QLabel(m_panel))
    , m_nome(new QLabel(m_panel))
    , m_versao(new QLabel(m_panel))
    , m_integrado(new QLabel(QStringLiteral("Software integrado ao Sistema Vantix"), m_panel))
    , m_gratuita(new QLabel(QStringLiteral("Distribuição gratuita."), m_panel))
    , m_fechar(new QPushButton(QStringLiteral("Fechar Janela"), m_panel))
{
    setObjectName(QStringLiteral("FormSobre"));
    setWindowTitle(QStringLiteral("Sobre o Sistema"));
    setFixedSize(320, 388);

    m_panel->setAutoFillBackground(true);
    m_nome->setObjectName(QStringLiteral("NomeLabel"));
    m_versao->setObjectName(QStringLiteral("VersaoLAbel"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(128, 128);
    QFont nameFont = m_nome->font();
    nameFont.setBold(true);
    // Four points above the label's default size, so the name stands out over the version line.
    nameFont.setPointSize(nameFont.pointSize() + 4);
    m_nome->setFont(nameFont);
    for (QLabel *label : {m_nome, m_versao, m_integrado, m_gratuita})
        label->setAlignment(Qt::AlignHCenter);

    // Giving the layout m_panel as its parent installs it on the panel. Stretch 1 gives the
    // picture any height left over, and the centre alignment keeps the button at its own width
    // instead of the panel's.
    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->addWidget(m_picture, 1);
    panelLayout->addWidget(m_nome);
    panelLayout->addWidget(m_versao);
    panelLayout->addSpacing(12);
    panelLayout->addWidget(m_integrado);
    panelLayout->addWidget(m_gratuita);
    panelLayout->addSpacing(12);
    panelLayout->addWidget(m_fechar, 0, Qt::AlignHCenter);
    LayOutColumn(this, {m_panel});

    connect(m_fechar, &QPushButton::clicked, this, &QDialog::close);
    // Clicks on the labels and the picture reach the panel too.
    m_panel->installEventFilter(this);
}

void TFormSobre::showEvent(QShowEvent *event)
{
    // The program's own picture, large, drawn when the box is first seen.
    if (m_picture->pixmap().isNull())
        m_picture->setPixmap(RibbonPictures::applicationIcon().pixmap(128, 128));
    QDialog::showEvent(event);
}

void TFormSobre::SetColorScheme(int code)
{
    // The code is stored even when LookForScheme finds no look, so ColorScheme() returns what was
    // asked for; the colours then stay as they were.
    m_colorScheme = code;
    const auto look = LookForScheme(code);
    if (!look)
        return;
    SetPanelColor(m_panel, look->background);
    SetTextColor({m_nome, m_versao, m_integrado, m_gratuita, m_fechar}, look->accent);
    // The button's face takes the panel's colour, so its accent text reads
    // on the dark scheme too.
    QPalette face = m_fechar->palette();
    face.setColor(QPalette::Button, look->background);
    m_fechar->setPalette(face);
    update();
}

void TFormSobre::Prepare(const QString &versionText, int colorScheme)
{
    m_nome->setText(QStringLiteral("Vantix Screen"));
    m_versao->setText(QStringLiteral("Versão ") + versionText);
    SetColorScheme(colorScheme);
}

bool TFormSobre::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on the panel closes the box, and that event is consumed; every
    // other event goes on to the base filter.
    if (watched == m_panel && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
