/*
 * Shows four sunken labels for the caps, num and scroll locks and the insert mode. An
 * application-wide event filter passes each non-repeated key press that reaches a top-level window
 * to keyPressed. keyPressed flips the matching flag, and refresh then disables each lock label
 * whose flag is off and sets the insert label to INS or OVR. The text getters read back what the
 * labels show.
 */
#include "platform/widgets/KeyboardStatePanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include <utility>

namespace {

QLabel *makeLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    // Every label gets the width of "SCRL" plus 10 pixels as its minimum, so all four start from
    // one minimum width.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 10);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

} // namespace

KeyboardStatePanel::KeyboardStatePanel(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_capsLabel = makeLabel(QStringLiteral("CAPS"), this);
    m_numLabel = makeLabel(QStringLiteral("NUM"), this);
    m_scrollLabel = makeLabel(QStringLiteral("SCRL"), this);
    m_insertLabel = makeLabel(QStringLiteral("INS"), this);
    for (QLabel *label : {m_capsLabel, m_numLabel, m_scrollLabel, m_insertLabel})
        layout->addWidget(label);
    // With no application object there is nothing to filter; the panel then changes only through
    // direct calls to keyPressed.
    if (qApp)
        qApp->installEventFilter(this);
    // Shows the all-off starting state: the three lock labels disabled and the insert label
    // reading INS.
    refresh();
}

KeyboardStatePanel::~KeyboardStatePanel()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

QString KeyboardStatePanel::capsText() const
{
    return m_capsLabel->text();
}

QString KeyboardStatePanel::numText() const
{
    return m_numLabel->text();
}

QString KeyboardStatePanel::scrollText() const
{
    return m_scrollLabel->text();
}

QString KeyboardStatePanel::insertText() const
{
    return m_insertLabel->text();
}

void KeyboardStatePanel::keyPressed(int key)
{
    // The state each toggling key turns over.
    const std::pair<int, bool KeyboardStatePanel::*> toggles[] = {
        {Qt::Key_CapsLock, &KeyboardStatePanel::m_caps},
        {Qt::Key_NumLock, &KeyboardStatePanel::m_num},
        {Qt::Key_ScrollLock, &KeyboardStatePanel::m_scroll},
        {Qt::Key_Insert, &KeyboardStatePanel::m_overwrite},
    };
    for (const auto &[toggleKey, state] : toggles) {
        if (toggleKey == key) {
            // The pointer-to-member flips the flag paired with the key. For example,
            // Qt::Key_Insert turns m_overwrite from false to true, and refresh then shows OVR.
            this->*state = !(this->*state);
            refresh();
            return;
        }
    }
}

bool KeyboardStatePanel::eventFilter(QObject *watched, QEvent *event)
{
    // A key press reaches its top-level window once, before it travels
    // through the widgets, so counting it there counts it once.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A held key auto-repeats; counting the repeats would flip a lock once per repeat.
        if (!key->isAutoRepeat())
            keyPressed(key->key());
    }
    return QWidget::eventFilter(watched, event);
}

void KeyboardStatePanel::refresh()
{
    m_insertLabel->setText(m_overwrite ? QStringLiteral("OVR") : QStringLiteral("INS"));
    m_capsLabel->setEnabled(m_caps);
    m_numLabel->setEnabled(m_num);
    m_scrollLabel->setEnabled(m_scroll);
}
