/*
 * Implements a picture button with pictures for normal, pressed and pointer-over, plus a greyed
 * disabled picture made from the normal one. It also supplies the property rows that describe the
 * button. Each setter stores its value and repaints at once. paintEvent picks a picture through
 * CurrentPicture and hands it, with the caption, layout and box style, to PaintButton. SetComando
 * clears the action fields whenever the action kind changes.
 */
#include "controls/PNGButton.h"

#include "controls/PictureButtonPaint.h"
#include "controls/PropertyRows.h"
#include "platform/widgets/SystemColors.h"

// Gives three forms of the text: none, one, or many. For example, 3 gives "3 ações definidas".
QString ActionCountText(qsizetype count)
{
    if (count == 0)
        return QStringLiteral("Nenhuma ação");
    if (count == 1)
        return QStringLiteral("1 ação definida");
    return QString::number(count) + QStringLiteral(" ações definidas");
}

const TPropertyTable &TPNGButton::PropertyTable()
{
    // A lambda builds the table once, on the first call, and every button shares it. The button's
    // own leading rows come first, then the shared enabled, event and colour rows, then the rows
    // for actions and pictures.
    static const TPropertyTable rows = [] {
        TPropertyTable table{
            {"Font", TTypeKind::tkClass, "TFont", {}, {}, {}},
            BooleanRow("Visible", true, true),
            {"ButtonLayout", TTypeKind::tkEnumeration, "TPNGButtonLayout",
             QVariant::fromValue(TPNGButtonLayout::Acima), {},
             ValueNames({"Acima", "Abaixo", "Esquerda", "Direita", "Fundo"})},
            TextRow("Caption", "TCaption"),
            PictureRow("ImageNormal"),
            PictureRow("ImageDown"),
            PictureRow("ImageOver"),
            {"ButtonStyle", TTypeKind::tkEnumeration, "TPNGButtonStyle",
             QVariant::fromValue(TPNGButtonStyle::Caixa), {}, ValueNames({"Caixa", "Transparente"})},
        };
        table += EnabledEventAndColourRows();
        table += TPropertyTable{
            TextRow("FontType", "String"),
            TextRow("Texto", "String"),
            {"Comando", TTypeKind::tkEnumeration, "TAcao", QVariant::fromValue(TAcao::Telas), {},
             ValueNames({"Telas", "Cena", "Individual"})},
            TextRow("Acao", "String"),
            TextRow("Funcoes", "String", ActionCountText(0)),
            TextRow("ImagemP", "String"),
            ActionListRow("ZentFuncoes"),
        };
        return table;
    }();
    return rows;
}

const TPropertyTable &TPNGButton::StreamedFields() const
{
    // Initial values are -1 for Funcao, SubFuncao and PntCena, and 0 for Continuo and Tipo.
    static const TPropertyTable fields{
        IntegerRow("Funcao", "Integer", -1),
        IntegerRow("SubFuncao", "Integer", -1),
        IntegerRow("PntCena", "Integer", -1),
        TextRow("Modulo", "String"),
        TextRow("Descricao", "String"),
        IntegerRow("Continuo", "Integer", 0),
        IntegerRow("Tipo", "Integer", 0),
    };
    return fields;
}

TPNGButton::TPNGButton(QWidget *parent) : TPictureButton(parent) {}

void TPNGButton::SetButtonStyle(TPNGButtonStyle style)
{
    m_buttonStyle = style;
    // repaint paints synchronously, so the new look shows before the setter returns.
    repaint();
}

void TPNGButton::SetButtonLayout(TPNGButtonLayout layout)
{
    m_buttonLayout = layout;
    repaint();
}

void TPNGButton::SetImageNormal(const QImage &image)
{
    m_imageNormal = image;
    // A new disabled picture is made from each new normal picture, so the two stay in step.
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

void TPNGButton::SetComando(TAcao kind)
{
    // Setting the same kind keeps the chosen action; only a real change clears it. The change sets
    // m_tipo to -1, while Tipo's streamed initial value is 0.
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

// The order is: the pressed picture, then the pointer-over picture (only while enabled), then the
// disabled picture, then the normal one. An empty picture in any slot falls through to the next.
// The normal picture returned last may itself be empty.
const QImage &TPNGButton::CurrentPicture() const
{
    if (PressedLook() && !m_imageDown.isNull())
        return m_imageDown;
    if (PointerInside() && !m_imageOver.isNull() && isEnabled())
        return m_imageOver;
    if (State() == TButtonState::Disabled && !m_imageDisabled.isNull())
        return m_imageDisabled;
    return m_imageNormal;
}

void TPNGButton::paintEvent(QPaintEvent *)
{
    PaintButton(CurrentPicture(), Caption(), m_buttonLayout, m_buttonStyle == TPNGButtonStyle::Caixa);
}

void TPNGButton::EnabledChanging(bool enabled)
{
    // Only a change to disabled rebuilds the disabled picture, from the normal picture current at
    // that moment.
    if (!enabled)
        m_imageDisabled = MakeDisabledImage(m_imageNormal);
}
