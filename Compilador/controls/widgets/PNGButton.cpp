#include "controls/widgets/PNGButton.h"

#include "platform/widgets/PictureButtonPaint.h"
#include "controls/widgets/PropertyRows.h"
#include "platform/widgets/SystemColors.h"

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
    using namespace PropertyRows;
    static const TPropertyTable rows = [] {
        TPropertyTable table{
            {"Font", TTypeKind::tkClass, "TFont", {}, {}, {}},
            Boolean("Visible", true, true),
            {"ButtonLayout", TTypeKind::tkEnumeration, "TPNGButtonLayout",
             QVariant::fromValue(TPNGButtonLayout::Acima), {},
             ValueNames({"Acima", "Abaixo", "Esquerda", "Direita", "Fundo"})},
            Text("Caption", "TCaption"),
            Picture("ImageNormal"),
            Picture("ImageDown"),
            Picture("ImageOver"),
            {"ButtonStyle", TTypeKind::tkEnumeration, "TPNGButtonStyle",
             QVariant::fromValue(TPNGButtonStyle::Caixa), {}, ValueNames({"Caixa", "Transparente"})},
        };
        table += EnabledEventAndColourRows();
        table += TPropertyTable{
            Text("FontType", "String"),
            Text("Texto", "String"),
            {"Comando", TTypeKind::tkEnumeration, "TAcao", QVariant::fromValue(TAcao::Telas), {},
             ValueNames({"Telas", "Cena", "Individual"})},
            Text("Acao", "String"),
            Text("Funcoes", "String", ActionCountText(0)),
            Text("ImagemP", "String"),
            ActionList("ZentFuncoes"),
        };
        return table;
    }();
    return rows;
}

const TPropertyTable &TPNGButton::StreamedFields() const
{
    using namespace PropertyRows;
    static const TPropertyTable fields{
        Integer("Funcao", -1),
        Integer("SubFuncao", -1),
        Integer("PntCena", -1),
        Text("Modulo", "String"),
        Text("Descricao", "String"),
        Integer("Continuo", 0),
        Integer("Tipo", 0),
    };
    return fields;
}

TPNGButton::TPNGButton(QWidget *parent) : TPictureButton(parent) {}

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

void TPNGButton::SetComando(TAcao kind)
{
    if (m_comando == kind)
        return;
    m_comando = kind;
    m_binding.funcao = -1;
    m_binding.subFuncao = -1;
    m_binding.pntCena = -1;
    m_binding.tipo = -1;
    m_binding.continuo = 0;
    m_binding.modulo.clear();
    m_binding.descricao.clear();
}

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
    if (!enabled)
        m_imageDisabled = MakeDisabledImage(m_imageNormal);
}
