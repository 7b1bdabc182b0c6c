/*
 * Draws the new-project dialog's preset cards and lays them in a strip that scrolls sideways. Each
 * TTemplateProjeto keeps its preset values, shows them as three text lines beside a picture, and
 * emits Clicked or DoubleClicked. TFrameProjeto creates cards from presets and routes Clicked to
 * SelectTemplate, which marks one card and copies its values into the strip's Sel fields. It
 * forwards DoubleClicked as TemplateDoubleClicked. Colours flow one way: SetColorScheme stores a
 * background and a text colour and pushes them to every card, and each new card receives the
 * current pair.
 */
#include "app/FrameProjeto.h"

#include "app/ProjectDialogPictures.h"
#include "platform/widgets/SchemeColors.h"
#include "core/scheme/ColorScheme.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// Makes one of the card's three text lines. Each sits at x 70, right of the 64-pixel picture, with
// tops 20 pixels apart (5, 25, 45), and is 98 wide, leaving a 2-pixel margin at the card's right
// edge.
QLabel *cardLabel(QWidget *card, int top)
{
    auto *label = new QLabel(card);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    label->setFont(font);
    label->setGeometry(70, top, TTemplateProjeto::CardWidth - 72, 18);
    // Clicks on the texts and the picture count as clicks on the card.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

TTemplateProjeto::TTemplateProjeto(QWidget *parent)
    : QFrame(parent)
    , m_picture(new QLabel(this))
    , m_labelAltura(cardLabel(this, 5))
    , m_labelLargura(cardLabel(this, 25))
    , m_labelAcelerometro(cardLabel(this, 45))
{
    setFixedSize(CardWidth, CardHeight);
    setAutoFillBackground(true);
    m_picture->setGeometry(3, 5, 64, 64);
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Runs the setters on the field defaults, so the labels show 400, 300 and "Não" before any
    // preset is applied.
    SetAltura(m_altura);
    SetLargura(m_largura);
    SetAcelerometro(m_acelerometro);
    showLook();
}

void TTemplateProjeto::SetAltura(int value)
{
    m_altura = value;
    m_labelAltura->setText(QStringLiteral("altura : ") + QString::number(value));
}

void TTemplateProjeto::SetLargura(int value)
{
    m_largura = value;
    m_labelLargura->setText(QStringLiteral("largura : ") + QString::number(value));
}

void TTemplateProjeto::SetAcelerometro(bool value)
{
    m_acelerometro = value;
    m_labelAcelerometro->setText(QStringLiteral("acelerômetro : ")
                                 + (value ? QStringLiteral("Sim") : QStringLiteral("Não")));
}

void TTemplateProjeto::SetEstilo(int value, const QImage &picture)
{
    m_estilo = value;
    m_picture->setPixmap(QPixmap::fromImage(picture));
}

void TTemplateProjeto::SetSelecionado(bool value)
{
    m_selecionado = value;
    showLook();
}

void TTemplateProjeto::SetColors(const QColor &background, const QColor &text)
{
    m_background = background;
    m_text = text;
    showLook();
}

void TTemplateProjeto::showLook()
{
    if (m_selecionado) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(2);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    // A selected card is always white. Otherwise the stored background is used; it stays invalid
    // until SetColors runs, and while it is invalid the panel colour is left untouched.
    const QColor background = m_selecionado ? QColor(Qt::white) : m_background;
    if (background.isValid())
        SetPanelColor(this, background);
    if (m_text.isValid()) {
        // On the white face of a selected card the text goes through AccentOnWhite instead of
        // using the stored colour directly.
        const QColor text = m_selecionado ? AccentOnWhite(m_text) : m_text;
        SetTextColor({m_labelAltura, m_labelLargura, m_labelAcelerometro}, text);
    }
    update();
}

void TTemplateProjeto::mouseReleaseEvent(QMouseEvent *event)
{
    // Emitting only when the release falls inside the card means a press dragged off the card and
    // released outside is not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked(this);
    QFrame::mouseReleaseEvent(event);
}

void TTemplateProjeto::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked(this);
    QFrame::mouseDoubleClickEvent(event);
}

// ---------------------------------------------------------------- strip

TFrameProjeto::TFrameProjeto(QWidget *parent)
    : QScrollArea(parent)
    , m_content(new QWidget)
{
    setObjectName(QStringLiteral("FrameProjeto1"));
    setFrameStyle(QFrame::NoFrame);
    // The content keeps the size resizeContent gives it, so the area scrolls sideways once the
    // cards are wider than the viewport.
    setWidgetResizable(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Leaves room for a card, 2 pixels above and below it, and the horizontal scroll bar
    // underneath, so the bar never covers the cards.
    setMinimumHeight(TTemplateProjeto::CardHeight + 4 + horizontalScrollBar()->sizeHint().height());
    m_content->setAutoFillBackground(true);
    setWidget(m_content);
    resizeContent();
}

TTemplateProjeto *TFrameProjeto::AddTemplate(const TRsList &preset)
{
    auto *card = new TTemplateProjeto(m_content);
    card->SetAltura(preset.height);
    card->SetLargura(preset.width);
    card->SetAcelerometro(preset.accell);
    card->SetEstilo(preset.style, PresetCardPicture(preset.style));
    // Takes the strip's current colours. Before SetColorScheme both are invalid, and the card
    // keeps its default look.
    card->SetColors(m_background, m_text);
    // The position is taken from the count before appending, so the first card goes to x 2 and the
    // second to 174. show() is needed because a child created after its parent is shown stays
    // hidden until it is shown.
    card->move(CardLeft(int(m_cards.size())), 2);
    card->show();
    connect(card, &TTemplateProjeto::Clicked, this, &TFrameProjeto::SelectTemplate);
    connect(card, &TTemplateProjeto::DoubleClicked, this, &TFrameProjeto::TemplateDoubleClicked);
    m_cards.append(card);
    resizeContent();
    return card;
}

void TFrameProjeto::ClearTemplates()
{
    // The list is emptied before ResetSelection, so that loop touches no deleted card and only
    // clears the Sel values.
    qDeleteAll(m_cards);
    m_cards.clear();
    ResetSelection();
    resizeContent();
}

void TFrameProjeto::SelectTemplate(TTemplateProjeto *card)
{
    // card must be non-null. Every card is set, so the card selected before drops back to its flat
    // look.
    for (TTemplateProjeto *each : std::as_const(m_cards))
        each->SetSelecionado(each == card);
    m_selAltura = card->Altura();
    m_selLargura = card->Largura();
    m_selAcelerometro = card->Acelerometro();
    m_selEstilo = card->Estilo();
}

void TFrameProjeto::ResetSelection()
{
    for (TTemplateProjeto *each : std::as_const(m_cards))
        each->SetSelecionado(false);
    m_selAltura = 0;
    m_selLargura = 0;
    m_selAcelerometro = false;
    m_selEstilo = 0;
}

void TFrameProjeto::SetColorScheme(int code)
{
    m_colorScheme = code;
    const auto look = LookForScheme(code);
    // The background comes from ColorFromCode even when no look exists for the code; in that case
    // the text falls back to black.
    m_background = ColorFromCode(code);
    m_text = look ? look->accent : QColor(Qt::black);
    SetPanelColor(m_content, m_background);
    // The viewport is painted too, so the area right of the last card matches the strip.
    SetPanelColor(viewport(), m_background);
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::WindowText, m_text);
    m_content->setPalette(palette);
    for (TTemplateProjeto *card : std::as_const(m_cards))
        card->SetColors(m_background, m_text);
}

void TFrameProjeto::resizeContent()
{
    const int cards = int(m_cards.size());
    // The width reaches the last card's right edge plus 2. With 3 cards, CardLeft(3) = 2 + 3 × 172
    // = 518, and the third card ends at 346 + 170 = 516.
    m_content->resize(qMax(CardLeft(cards), 1), TTemplateProjeto::CardHeight + 4);
}
