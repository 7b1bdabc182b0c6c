#include "controls/PNGButton.h"

#include "controls/PictureButtonPaint.h"
#include "platform/widgets/SystemColors.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

QString ActionCountText(qsizetype count)
{
    if (count == 0)
        return QStringLiteral("Nenhuma ação");
    if (count == 1)
        return QStringLiteral("1 ação definida");
    return QString::number(count) + QStringLiteral(" ações definidas");
}

namespace {

QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out << QString::fromLatin1(n);
    return out;
}

TPublishedProperty boolean(const char *name, QVariant initial, QVariant streamDefault = {})
{
    return {name, TTypeKind::tkEnumeration, "Boolean", initial, streamDefault, BooleanValueNames()};
}

TPublishedProperty eventRow(const char *name, const char *type)
{
    return {name, TTypeKind::tkMethod, type, {}, {}, {}};
}

TPublishedProperty text(const char *name, const char *type, const QString &initial = QString())
{
    return {name, TTypeKind::tkLString, type, initial, {}, {}};
}

TPublishedProperty picture(const char *name)
{
    return {name, TTypeKind::tkClass, "TPNGObject", QVariant::fromValue(QImage()), {}, {}};
}

} // namespace

const TPropertyTable &TPNGButton::PropertyTable()
{
    static const TPropertyTable table{
        {"Font", TTypeKind::tkClass, "TFont", {}, {}, {}},
        boolean("Visible", true, true),
        {"ButtonLayout", TTypeKind::tkEnumeration, "TPNGButtonLayout",
         QVariant::fromValue(TPNGButtonLayout::Acima), {},
         names({"Acima", "Abaixo", "Esquerda", "Direita", "Fundo"})},
        text("Caption", "TCaption"),
        picture("ImageNormal"),
        picture("ImageDown"),
        picture("ImageOver"),
        {"ButtonStyle", TTypeKind::tkEnumeration, "TPNGButtonStyle",
         QVariant::fromValue(TPNGButtonStyle::Caixa), {}, names({"Caixa", "Transparente"})},
        boolean("Enabled", true, true),
        boolean("ParentShowHint", true, true),
        boolean("ShowHint", false),
        eventRow("OnMouseDown", "TMouseEvent"),
        eventRow("OnClick", "TNotifyEvent"),
        eventRow("OnMouseUp", "TMouseEvent"),
        eventRow("OnMouseMove", "TMouseMoveEvent"),
        eventRow("OnDblClick", "TNotifyEvent"),
        eventRow("OnMouseEnter", "TNotifyEvent"),
        eventRow("OnMouseExit", "TNotifyEvent"),
        {"Color", TTypeKind::tkInteger, "TColor", QVariant::fromValue(TColor(12895428)), {}, {}},
        {"FontColor", TTypeKind::tkInteger, "TColor", QVariant::fromValue(clWindowText), {}, {}},
        {"FontSize", TTypeKind::tkInteger, "Integer", 8, {}, {}},
        text("FontType", "String"),
        text("Texto", "String"),
        {"Comando", TTypeKind::tkEnumeration, "TAcao", QVariant::fromValue(TAcao::Telas), {},
         names({"Telas", "Cena", "Individual"})},
        text("Acao", "String"),
        text("Funcoes", "String", ActionCountText(0)),
        text("ImagemP", "String"),
        {"ZentFuncoes", TTypeKind::tkDynArray, "TGFuncoes", QVariant::fromValue(TGFuncoes()), {}, {}},
    };
    return table;
}

const TPropertyTable &TPNGButton::StreamedFields() const
{
    static const TPropertyTable fields{
        {"Funcao", TTypeKind::tkInteger, "Integer", -1, {}, {}},
        {"SubFuncao", TTypeKind::tkInteger, "Integer", -1, {}, {}},
        {"PntCena", TTypeKind::tkInteger, "Integer", -1, {}, {}},
        text("Modulo", "String"),
        text("Descricao", "String"),
        {"Continuo", TTypeKind::tkInteger, "Integer", 0, {}, {}},
        {"Tipo", TTypeKind::tkInteger, "Integer", 0, {}, {}},
    };
    return fields;
}

TPNGButton::TPNGButton(QWidget *parent) : TScreenControl(parent), m_fontColor(clWindowText)
{
    resize(23, 23);
    // Hover follows the pointer without a button held.
    setMouseTracking(true);
}

void TPNGButton::SetButtonStyle(TPNGButtonStyle style)
{
    m_buttonStyle = style;
    repaint();
}

void TPNGButton::SetButtonLayout(TPNGButtonLayout layout)
{
    m_buttonLayout = layout;
    repaint();
}

void TPNGButton::SetCaption(const QString &caption)
{
    m_caption = caption;
    repaint();
}

void TPNGButton::SetImageNormal(const QImage &image)
{
    m_imageNormal = image;
    m_imageDisabled = MakeDisabledImage(m_imageNormal);
    repaint();
}

void TPNGButton::SetImageDown(const QImage &image)
{
    m_imageDown = image;
    repaint();
}

void TPNGButton::SetImageOver(const QImage &image)
{
    m_imageOver = image;
    repaint();
}

void TPNGButton::ApagaImagem()
{
    // The disabled picture stays as it was until the next enabled change.
    m_imageNormal = QImage();
    m_imagemP.clear();
    repaint();
}

void TPNGButton::SetColor(TColor color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void TPNGButton::SetFontColor(TColor color)
{
    if (m_fontColor == color)
        return;
    m_fontColor = color;
    update();
}

void TPNGButton::SetFontSize(int size)
{
    if (m_fontSize == size)
        return;
    m_fontSize = size;
    update();
}

void TPNGButton::SetFontType(const QString &name)
{
    if (m_fontType == name)
        return;
    m_fontType = name;
    update();
}

QFont TPNGButton::CaptionFont() const
{
    QFont f = font();
    if (m_fontSize > 0)
        f.setPointSize(m_fontSize);
    else if (m_fontSize < 0)
        f.setPixelSize(-m_fontSize); // a negative size is a pixel height
    if (!m_fontType.isEmpty())
        f.setFamily(m_fontType);
    return f;
}

void TPNGButton::SetComando(TAcao kind)
{
    if (m_comando == kind)
        return;
    m_comando = kind;
    m_funcao = -1;
    m_subFuncao = -1;
    m_pntCena = -1;
    m_tipo = -1;
    m_continuo = 0;
    m_modulo.clear();
    m_descricao.clear();
}

const QImage &TPNGButton::CurrentPicture(bool pressedLook) const
{
    if (pressedLook && !m_imageDown.isNull())
        return m_imageDown;
    if (m_pointerInside && !m_imageOver.isNull() && isEnabled())
        return m_imageOver;
    if (m_state == TButtonState::Disabled && !m_imageDisabled.isNull())
        return m_imageDisabled;
    return m_imageNormal;
}

void TPNGButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont captionFont = CaptionFont();
    painter.setFont(captionFont);

    const bool pressedLook = m_state == TButtonState::Pressed && m_pointerInside;
    const QImage &picture = CurrentPicture(pressedLook);
    QSize captionSize(0, 0);
    if (!m_caption.isEmpty()) {
        const QFontMetrics metrics(captionFont, this);
        captionSize = QSize(metrics.horizontalAdvance(m_caption), metrics.height());
    }
    const TButtonContentRects content =
        LayoutButtonContent(size(), picture.size(), captionSize, m_buttonLayout, pressedLook);

    TButtonFace face;
    face.box = m_buttonStyle == TPNGButtonStyle::Caixa;
    face.pressedLook = pressedLook;
    face.pressed = m_state == TButtonState::Pressed;
    face.pointerInside = m_pointerInside;
    face.disabled = m_state == TButtonState::Disabled;
    face.color = m_color;
    const QRect textRect = PaintButtonFace(painter, rect(), face);

    if (!picture.isNull())
        painter.drawImage(content.picture.topLeft(), picture);

    if (!m_caption.isEmpty()) {
        painter.save();
        painter.setClipRect(textRect);
        painter.setPen(ToQColor(face.disabled ? clGrayText : m_fontColor));
        const QFontMetrics metrics(captionFont, this);
        painter.drawText(QPoint(content.caption.left(), content.caption.top() + metrics.ascent()),
                         m_caption);
        painter.restore();
    }

    PaintOrderBadge(painter);
}

void TPNGButton::PressLeft()
{
    if (m_state == TButtonState::Normal) {
        m_state = TButtonState::Pressed;
        repaint();
    }
}

void TPNGButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        PressLeft();
    emit OnMouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TPNGButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        emit OnDblClick();
        PressLeft();
    }
    emit OnMouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TPNGButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_state == TButtonState::Pressed) {
        m_state = TButtonState::Normal;
        repaint();
    }
    const QPoint position = event->position().toPoint();
    emit OnMouseUp(event->button(), event->modifiers(), position);
    if (event->button() == Qt::LeftButton && rect().contains(position))
        emit OnClick();
}

void TPNGButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    if (rect().contains(position) && !m_pointerInside && m_state != TButtonState::Pressed) {
        m_pointerInside = true;
        repaint();
    }
    emit OnMouseMove(event->modifiers(), position);
}

void TPNGButton::enterEvent(QEnterEvent *)
{
    if (!isEnabled())
        return;
    emit OnMouseEnter();
    m_pointerInside = true;
    repaint();
}

void TPNGButton::leaveEvent(QEvent *)
{
    if (!isEnabled())
        return;
    emit OnMouseExit();
    m_pointerInside = false;
    repaint();
}

void TPNGButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled())
            m_imageDisabled = MakeDisabledImage(m_imageNormal);
        m_state = isEnabled() ? TButtonState::Normal : TButtonState::Disabled;
        repaint();
    }
    TScreenControl::changeEvent(event);
}
