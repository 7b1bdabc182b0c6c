#include "designer/forms/Form_Components.h"

#include "controls/widgets/ScreenControl.h"
#include "designer/widgets/DsnPanel.h"
#include "designer/widgets/PaletteKinds.h"
#include "platform/widgets/ClosedPath.h"
#include "platform/widgets/DeferredIcon.h"
#include "platform/widgets/RibbonPictures.h"

#include <QMenu>
#include <QShowEvent>
#include <QPainter>
#include <QResizeEvent>

namespace {

// The selecting pointer, as the arrow button shows it.
QPixmap ArrowPicture()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::white);
    painter.drawPath(ClosedPath({{10, 4}, {10, 26}, {15, 21}, {19, 29}, {22, 27}, {18, 19}, {25, 19}}));
    return picture;
}

} // namespace

TFormComponents::TFormComponents(QWidget *parent)
    // A tool window: kept above the main window, never above other programs
    // (see DialogOwnership); its hints show on hover while another window is
    // active.
    : LazyWindow<QWidget>(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_pictures([](int index) { return RibbonPictures::pixmap(index, RibbonPictures::LargeSize); })
{
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setObjectName(QStringLiteral("FormComponents"));
    setWindowTitle(QStringLiteral("Componentes"));
    resize(WindowWidth, WindowHeight);

    m_panel = new TDsnPanel(this);
    PlacePanel();
    m_panel->setObjectName(QStringLiteral("DsnPanel"));
    m_panel->SetBtnWidth(30);
    m_panel->SetBtnHeight(30);
    m_panel->SetBtnCaption(true);
    m_panel->SetPrototypeOwner(this);
    m_panel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_panel, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        EnsureContent();
        m_popup->popup(m_panel->mapToGlobal(at));
    });

    m_arrow = new TArrowButton(m_panel);
    m_arrow->setObjectName(QStringLiteral("ArrowButton1"));
    m_arrow->setIcon(QIcon::fromTheme(QStringLiteral("tool-pointer"), QIcon(ArrowPicture())));
    StyleButton(m_arrow, QStringLiteral("Controle de Componentes"));
    m_arrow->move(0, 0);
    m_arrow->setChecked(true);
    // Linked at once, so the palette finds its way back to the arrow even
    // under a register that links no arrow of its own.
    m_panel->SetArrow(m_arrow);
    BuildPalette();
    // A register switches the palette on by enabling its arrow before its
    // buttons take their prototypes: the prototypes must exist by then.
    m_arrow->installEventFilter(this);
}

bool TFormComponents::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_arrow && event->type() == QEvent::EnabledChange && m_arrow->isEnabled())
        EnsureContent();
    return LazyWindow<QWidget>::eventFilter(watched, event);
}

void TFormComponents::BuildContent()
{
    m_deposit = new QWidget(this);
    m_popup = new QMenu(this);
    // The palette's menu offers these, though none of them does anything.
    for (const char *text : {"Registrar Componente", "Deletar Componente", "Histórico"})
        m_popup->addAction(QString::fromUtf8(text));

    m_deposit->setObjectName(QStringLiteral("DsnDpstPanel"));
    m_deposit->hide();
    for (const TPaletteKind &kind : PaletteKinds())
        MakePalettePrototype(kind.className, m_deposit);
}

void TFormComponents::BuildPalette()
{
    for (const TPaletteKind &kind : PaletteKinds()) {
        auto *button = new TDsnButton(m_panel, PrototypeName(kind.className));
        button->setObjectName(kind.buttonName);
        button->setIcon(DeferredIcon([className = kind.className] { return QIcon(PaletteKindPicture(className)); }));
        StyleButton(button, kind.hint);
        button->move(kind.position);
    }
}

void TFormComponents::StyleButton(QToolButton *button, const QString &hint)
{
    button->resize(ButtonSize, ButtonSize);
    button->setAutoRaise(true); // flat
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setToolTip(hint);
}

TScreenControl *TFormComponents::Prototype(const QByteArray &className) const
{
    EnsureContent();
    return m_deposit->findChild<TScreenControl *>(PrototypeName(className), Qt::FindDirectChildrenOnly);
}

void TFormComponents::SetColorScheme(int code)
{
    m_colorScheme = code;
    update();
}

TDsnButton *TFormComponents::AddPaletteButton(const QString &hint, int pictureIndex)
{
    EnsureContent();
    auto *button = new TDsnButton(m_panel);
    StyleButton(button, hint);
    // Buttons follow the palette: usable only while a register has it on.
    button->setEnabled(m_panel->Active());
    if (pictureIndex >= 0 && m_pictures)
        button->setIcon(QIcon(m_pictures(pictureIndex)));
    button->show();
    m_panel->LayOutButtons();
    return button;
}

void TFormComponents::PlacePanel()
{
    if (!m_panel)
        return;
    m_panel->setGeometry(rect().adjusted(PanelMargin, PanelMargin, -PanelMargin, -PanelMargin));
}

void TFormComponents::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PlacePanel();
}

void TFormComponents::showEvent(QShowEvent *event)
{
    resize(width(), WindowHeight);
    QWidget::showEvent(event);
}
