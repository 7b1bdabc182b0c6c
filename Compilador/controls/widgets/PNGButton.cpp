#include "controls/widgets/PNGButton.h"

#include "controls/widgets/ControlRunner.h"
#include "core/model/ModelHelpers.h"
#include "core/model/ModelRoutines.h"
#include "platform/widgets/PictureButtonPaint.h"
#include "controls/widgets/PropertyRows.h"
#include "platform/widgets/SystemColors.h"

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

void TPNGButton::SetButtonStyle(TPNGButtonStyle style) { StoreAndPaint(m_buttonStyle, style); }
void TPNGButton::SetButtonLayout(TPNGButtonLayout layout) { StoreAndPaint(m_buttonLayout, layout); }
void TPNGButton::SetImageDown(const QImage &image) { StoreAndPaint(m_imageDown, image); }
void TPNGButton::SetImageOver(const QImage &image) { StoreAndPaint(m_imageOver, image); }

void TPNGButton::SetImageNormal(const QImage &image)
{
    // The disabled look is made only while it can be seen (see
    // EnabledChanging): a project's buttons do not each hold a second copy.
    m_imageDisabled = isEnabled() ? QImage() : MakeDisabledImage(image);
    StoreAndPaint(m_imageNormal, image);
}

QImage TPNGButton::DisabledImage() const
{
    return m_imageDisabled.isNull() ? MakeDisabledImage(m_imageNormal) : m_imageDisabled;
}

void TPNGButton::ApagaImagem()
{
    // The disabled picture stays as it was until the next enabled change.
    if (m_imageDisabled.isNull())
        m_imageDisabled = MakeDisabledImage(m_imageNormal);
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
    m_imageDisabled = enabled ? QImage() : MakeDisabledImage(m_imageNormal);
}

void TPNGButton::LoadRecord(const TBotoes &record, const ControlRecordContext &context)
{
    // The kind first: a changed kind resets the single command.
    SetComando(FromStoredCode<TAcao>(record.acao));
    SetFuncao(record.funcao);
    SetSubFuncao(record.subfuncao);
    LoadButtonRecord(record, context);
    // A screen command shows its target's current name.
    static const TMenu_Geral noMenus;
    if (Comando() == TAcao::Telas && record.pntcena != -1)
        SetDescricao(ScreenLabelById(context.menus() ? *context.menus() : noMenus, record.pntcena));
    SetButtonStyle(FromStoredCode<TPNGButtonStyle>(record.style));
    SetButtonLayout(FromStoredCode<TPNGButtonLayout>(record.layout));
    SetImagemP(record.imagem);
    const QImage picture = context.loadPicture(record.imagem);
    if (!picture.isNull())
        SetImageNormal(picture);
}

void TPNGButton::StoreRecord(TBotoes &record, const ControlRecordContext &context) const
{
    StoreButtonRecord(record, context);
    record.funcao = Funcao();
    record.subfuncao = SubFuncao();
    record.acao = StoredCode(Comando());
    record.style = StoredCode(ButtonStyle());
    record.layout = StoredCode(ButtonLayout());
    record.imagem = ImagemP();
}

void TPNGButton::StartRunning(ControlRunner &runner)
{
    ReportPressesTo(runner);
}

void TPNGButton::ApplyPrototypeSettings()
{
    ApplyButtonPrototype();
    SetButtonLayout(TPNGButtonLayout::Acima);
    SetButtonStyle(TPNGButtonStyle::Caixa);
    SetComando(TAcao::Telas);
}
