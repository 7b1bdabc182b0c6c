#include "platform/widgets/FontChoiceDialog.h"

#include "platform/widgets/ChooseColour.h"
#include "platform/widgets/SystemColors.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

FontChoiceDialog::FontChoiceDialog(QWidget *parent)
    : QDialog(parent),
      m_fonts(new QFontDialog(this)),
      m_colourButton(new QPushButton(QStringLiteral("Escolher..."), this))
{
    setWindowTitle(QStringLiteral("Fonte"));
    // Laid into this dialog, whose buttons close both.
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_fonts->setWindowFlags(Qt::Widget);
    m_fonts->setSizeGripEnabled(false);
    connect(m_fonts, &QDialog::accepted, this, &QDialog::accept);
    connect(m_fonts, &QDialog::rejected, this, &QDialog::reject);

    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(new QLabel(QStringLiteral("Cor:"), this));
    colourRow->addWidget(m_colourButton);
    colourRow->addStretch(1);
    connect(m_colourButton, &QPushButton::clicked, this, &FontChoiceDialog::chooseColour);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts, 1);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);

    m_chooseColour = [this](TColor &colour) { return ChooseColour(colour, this); };
    showColour();
}

void FontChoiceDialog::setStartFont(const QString &family, int pointSize)
{
    QFont start(family);
    start.setPointSize(pointSize > 0 ? pointSize : 8);
    m_fonts->setCurrentFont(start);
    m_startFamily = family;
    // What the dialog shows for it, which may be another name.
    m_shownFamily = m_fonts->currentFont().family();
}

void FontChoiceDialog::setColour(TColor colour)
{
    m_colour = colour;
    m_colourChosen = false;
    showColour();
}

bool FontChoiceDialog::familyChosen() const
{
    return m_fonts->currentFont().family() != m_shownFamily;
}

QString FontChoiceDialog::family() const
{
    return familyChosen() ? m_fonts->currentFont().family() : m_startFamily;
}

int FontChoiceDialog::pointSize() const
{
    return m_fonts->currentFont().pointSize();
}

void FontChoiceDialog::chooseColour()
{
    TColor colour = m_colour;
    if (!m_chooseColour || !m_chooseColour(colour))
        return;
    m_colour = colour;
    m_colourChosen = true;
    showColour();
}

void FontChoiceDialog::showColour()
{
    QPixmap swatch(24, 12);
    swatch.fill(ToQColor(m_colour));
    m_colourButton->setIcon(swatch);
}
