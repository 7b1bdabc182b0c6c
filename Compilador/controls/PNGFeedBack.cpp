/*
 * Implements a feedback button that shows an on or an off picture and, in text mode, adds a state
 * suffix after its caption. Ativar may create a periodic timer and resets the shown state to off
 * with value 0. SetValorFeed stores a new value, sets the on/off state from it and repaints.
 * paintEvent draws StatePicture and DisplayText through the same PaintButton the other picture
 * buttons use.
 */
#include "controls/PNGFeedBack.h"

#include "controls/PNGButton.h"
#include "controls/PropertyRows.h"
#include "platform/widgets/SystemColors.h"

namespace {

// Polling period of a started feedback button.
constexpr quint32 FeedbackPollInterval = 2000;

} // namespace

// A suffix is returned only in text mode with a positive kind. Kind 2 shows a percentage, so value
// 75 gives "75%". Kind 1 shows a space, then TextoOn for a non-zero value or TextoOff for zero,
// giving e.g. " On". Any other kind gives an empty string.
QString FeedbackStateText(TFeedBack mode, int valueKind, int value, const QString &textoOn, const QString &textoOff)
{
    if (mode != TFeedBack::fbTexto || valueKind <= 0)
        return QString();
    if (valueKind == 2)
        return QString::number(value) + QLatin1Char('%');
    if (valueKind == 1)
        return QLatin1Char(' ') + (value != 0 ? textoOn : textoOff);
    return QString();
}

const TPropertyTable &TPNGFeedBack::PropertyTable()
{
    // Assembled once, on the first call, and shared by every feedback button. The order is the
    // button's own rows, the shared enabled, event and colour rows, then the feedback rows.
    static const TPropertyTable rows = [] {
        TPropertyTable table{
            {"Font", TTypeKind::tkClass, "TFont", {}, {}, {}},
            BooleanRow("Visible", true, true),
            {"Monitoramento", TTypeKind::tkLString, "String", QStringLiteral("Nenhum"), {}, {}, true},
            {"ButtonLayout", TTypeKind::tkEnumeration, "TPNGFeedBackLayout",
             QVariant::fromValue(TPNGFeedBackLayout::fbAcima), {},
             ValueNames({"fbAcima", "fbAbaixo", "fbEsquerda", "fbDireita", "fbFundo"})},
            TextRow("Caption", "TCaption"),
            PictureRow("ImageOn"),
            PictureRow("ImageOff"),
            {"ButtonStyle", TTypeKind::tkEnumeration, "TPNGFeedBackStyle",
             QVariant::fromValue(TPNGFeedBackStyle::fbCaixa), {}, ValueNames({"fbCaixa", "fbTransparente"})},
            {"FeedBackMode", TTypeKind::tkEnumeration, "TFeedBack", QVariant::fromValue(TFeedBack::fbTexto), {},
             ValueNames({"fbImagem", "fbTexto"})},
        };
        table += EnabledEventAndColourRows();
        table += TPropertyTable{
            TextRow("FontType", "String", QStringLiteral("Arial")),
            TextRow("Funcoes", "String", ActionCountText(0)),
            TextRow("TextoOn", "String", QStringLiteral("On")),
            TextRow("TextoOff", "String", QStringLiteral("Off")),
            TextRow("ImagemOnP", "String"),
            TextRow("ImagemOffP", "String"),
            TextRow("ModuloP", "String"),
            IntegerRow("ModuloIndex", "Integer", -1),
            IntegerRow("CanalP", "Integer", -1),
            IntegerRow("TipoP", "Integer", 0),
            ActionListRow("ZentFuncoes"),
            IntegerRow("ValorFeed", "Integer", -1),
            EventRow("OnTimer", "TNotifyEvent"),
        };
        return table;
    }();
    return rows;
}

const TPropertyTable &TPNGFeedBack::StreamedFields() const
{
    static const TPropertyTable fields{
        TextRow("Descricao", "String"),
        IntegerRow("Continuo", "Integer", 0),
        IntegerRow("PntCena", "Integer", -1),
    };
    return fields;
}

TPNGFeedBack::TPNGFeedBack(QWidget *parent) : TPictureButton(parent)
{
    // Matches the FontType row's initial value, Arial.
    SetFontType(QStringLiteral("Arial"));
}

TPNGFeedBack::~TPNGFeedBack() = default;

void TPNGFeedBack::SetButtonStyle(TPNGFeedBackStyle style)
{
    m_buttonStyle = style;
    repaint();
}

void TPNGFeedBack::SetButtonLayout(TPNGFeedBackLayout layout)
{
    m_buttonLayout = layout;
    repaint();
}

void TPNGFeedBack::SetImageOn(const QImage &image)
{
    m_imageOn = image;
    repaint();
}

void TPNGFeedBack::SetImageOff(const QImage &image)
{
    m_imageOff = image;
    repaint();
}

void TPNGFeedBack::ApagaImagem()
{
    m_imageOn = QImage();
    m_imageOff = QImage();
    m_imagemOnP.clear();
    m_imagemOffP.clear();
    repaint();
}

QString TPNGFeedBack::Funcoes() const
{
    return ActionCountText(m_zentFuncoes.size());
}

// Setting the same value skips the repaint. Any value at or below zero counts as off, so both 0
// and -1 show the off state.
void TPNGFeedBack::SetValorFeed(int value)
{
    if (m_valorFeed == value)
        return;
    m_valorFeed = value;
    m_off = value <= 0;
    repaint();
}

void TPNGFeedBack::Ativar()
{
    // A second call keeps the existing timer. When CanalP or ModuloIndex is still -1, their
    // initial value, no timer is made, but the state below is still reset. A new timer gets the
    // stored OnTimer handler and this button as user data.
    if (!m_timer && m_canalP != -1 && m_moduloIndex != -1) {
        m_timer = std::make_unique<TSimpleTimer>(FeedbackPollInterval, m_onTimer);
        m_timer->SetEnabled(true);
        m_timer->SetUserData(this);
    }
    // Each start shows off with value 0 and derives the value kind again from TipoP.
    m_off = true;
    m_valorFeed = 0;
    m_valueKind = FeedbackValueKind(m_tipoP);
    repaint();
}

QString TPNGFeedBack::DisplayText() const
{
    return Caption() + FeedbackStateText(m_feedBackMode, m_valueKind, m_valorFeed, m_textoOn, m_textoOff);
}

const QImage &TPNGFeedBack::StatePicture() const
{
    // When off, the off picture is shown if there is one. Otherwise the on picture is used if it
    // has any width, else the off picture, which may be empty. So an off button with no off
    // picture shows its on picture.
    if (m_off && !m_imageOff.isNull())
        return m_imageOff;
    return m_imageOn.width() >= 1 ? m_imageOn : m_imageOff;
}

void TPNGFeedBack::paintEvent(QPaintEvent *)
{
    // The layout is converted by its numeric value. The two layout enums must therefore keep the
    // same order: above, below, left, right, background.
    PaintButton(StatePicture(), DisplayText(), TPNGButtonLayout(int(m_buttonLayout)),
                m_buttonStyle == TPNGFeedBackStyle::fbCaixa);
}
