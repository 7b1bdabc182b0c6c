/*
 * Implements the component palette as toggle buttons in one exclusive group. Switching the palette
 * on binds each kind button to a prototype, found by object name under the owner. Clicking a
 * checked kind button arms its prototype, and clicking the arrow disarms, with GetArmed reporting
 * the result. Each kind button removes itself from the list when it is destroyed.
 */
#include "designer/widgets/DsnPanel.h"

#include <QButtonGroup>

TDsnPanel::TDsnPanel(QWidget *parent) : TCustomCmpPlt(parent), m_group(new QButtonGroup(this))
{
    // One button down at all times; a down button is not released by a
    // second click.
    m_group->setExclusive(true);
}

TDsnPanel::~TDsnPanel()
{
    // The buttons go after the list, with the panel's children.
    for (TDsnButton *button : std::as_const(m_dsnButtons))
        disconnect(button, nullptr, this, nullptr);
    m_dsnButtons.clear();
}

QObject *TDsnPanel::PrototypeOwner() const
{
    if (m_owner)
        return m_owner;
    return window();
}

void TDsnPanel::SetActive(bool active)
{
    m_active = active;
    if (active) {
        if (m_arrow) {
            m_arrow->setChecked(true);
            m_arrow->setEnabled(true);
        }
        // Switching on always disarms, and the arrow is shown down to match.
        m_armed = nullptr;
        QObject *owner = PrototypeOwner();
        for (TDsnButton *button : std::as_const(m_dsnButtons)) {
            // Prototypes are looked up again at every switch-on, so components created or renamed
            // since then are found.
            button->BindPrototype(owner);
            button->setEnabled(true);
        }
        return;
    }
    if (m_arrow)
        m_arrow->setEnabled(false);
    for (TDsnButton *button : std::as_const(m_dsnButtons))
        button->setEnabled(false);
}

void TDsnPanel::Arm(QWidget *prototype)
{
    // Passing the arrow itself is the same as passing null.
    m_armed = prototype == m_arrow ? nullptr : prototype;
}

void TDsnPanel::SetArrow(QAbstractButton *arrow)
{
    if (!arrow)
        return;
    m_arrow = arrow;
    // Only an arrow of type TArrowButton is linked back to this palette.
    if (auto *own = qobject_cast<TArrowButton *>(arrow))
        own->SetPalette(this);
}

void TDsnPanel::PressArrow()
{
    if (m_arrow)
        m_arrow->setChecked(true);
}

void TDsnPanel::JoinGroup(QAbstractButton *button)
{
    button->setCheckable(true);
    m_group->addButton(button);
}

void TDsnPanel::AppendButton(TDsnButton *button)
{
    if (m_dsnButtons.contains(button))
        return;
    m_dsnButtons.append(button);
    connect(button, &QObject::destroyed, this, [this, button] { m_dsnButtons.removeAll(button); });
}

void TDsnPanel::LayOutButtons()
{
    // Column 0 of the first row is left for the arrow. With width 200, buttons sit at x 41, 82 and
    // 123. The next check gives 164 + 40 >= 200, so the fourth button starts row 1 at x 0.
    int column = 1;
    int row = 0;
    for (TDsnButton *button : std::as_const(m_dsnButtons)) {
        if (column * CellSize + 40 >= width()) {
            column = 0;
            ++row;
        }
        button->move(column * CellSize, row * CellSize);
        ++column;
    }
}

TDsnButton::TDsnButton(TDsnPanel *palette, const QString &geneName) : QToolButton(palette), m_palette(palette)
{
    SetGeneName(geneName);
    // The button stays disabled until the palette is switched on.
    setEnabled(false);
    if (palette) {
        palette->JoinGroup(this);
        palette->AppendButton(this);
    }
    connect(this, &QAbstractButton::clicked, this, &TDsnButton::Clicked);
}

void TDsnButton::BindPrototype(QObject *owner)
{
    // The prototype is cleared first, so a failed lookup leaves no stale prototype bound.
    m_prototype = nullptr;
    // An empty name would match any component.
    if (!owner || m_geneName.isEmpty())
        return;
    // findChildren searches recursively by object name, and the first match other than this button
    // is taken.
    for (QWidget *candidate : owner->findChildren<QWidget *>(m_geneName)) {
        if (candidate != this) {
            m_prototype = candidate;
            return;
        }
    }
}

void TDsnButton::Clicked()
{
    // Clicks that leave the button unchecked do nothing.
    if (!isChecked() || !m_palette)
        return;
    if (m_prototype) {
        m_palette->Arm(m_prototype);
        return;
    }
    // Back on the arrow, nothing may stay armed from an earlier press.
    m_palette->PressArrow();
    m_palette->Arm(nullptr);
}

TArrowButton::TArrowButton(TDsnPanel *palette) : QToolButton(palette), m_palette(palette)
{
    setEnabled(false);
    if (palette)
        palette->JoinGroup(this);
    // A click that leaves the arrow down disarms the palette.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (isChecked() && m_palette)
            m_palette->Arm(nullptr);
    });
}
