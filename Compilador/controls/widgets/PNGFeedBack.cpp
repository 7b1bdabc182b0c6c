#include "controls/widgets/PNGFeedBack.h"

#include "controls/ControlFont.h"
#include "controls/widgets/ControlRunner.h"
#include "controls/widgets/FeedbackPolling.h"
#include "core/model/ModelHelpers.h"
#include "controls/widgets/PNGButton.h"
#include "controls/widgets/PropertyRows.h"
#include "platform/widgets/SystemColors.h"

namespace {

// Polling period of a started feedback button.
constexpr quint32 FeedbackPollInterval = 2000;

} // namespace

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
    using namespace PropertyRows;
    static const TPropertyTable rows = [] {
        TPropertyTable table{
            {"Font", TTypeKind::tkClass, "TFont", {}, {}, {}},
            Boolean("Visible", true, true),
            {"Monitoramento", TTypeKind::tkLString, "String", QStringLiteral("Nenhum"), {}, {}, true},
            {"ButtonLayout", TTypeKind::tkEnumeration, "TPNGFeedBackLayout",
             QVariant::fromValue(TPNGFeedBackLayout::fbAcima), {},
             ValueNames({"fbAcima", "fbAbaixo", "fbEsquerda", "fbDireita", "fbFundo"})},
            Text("Caption", "TCaption"),
            Picture("ImageOn"),
            Picture("ImageOff"),
            {"ButtonStyle", TTypeKind::tkEnumeration, "TPNGFeedBackStyle",
             QVariant::fromValue(TPNGFeedBackStyle::fbCaixa), {}, ValueNames({"fbCaixa", "fbTransparente"})},
            {"FeedBackMode", TTypeKind::tkEnumeration, "TFeedBack", QVariant::fromValue(TFeedBack::fbTexto), {},
             ValueNames({"fbImagem", "fbTexto"})},
        };
        table += EnabledEventAndColourRows();
        table += TPropertyTable{
            Text("FontType", "String", QStringLiteral("Arial")),
            Text("Funcoes", "String", ActionCountText(0)),
            Text("TextoOn", "String", QStringLiteral("On")),
            Text("TextoOff", "String", QStringLiteral("Off")),
            Text("ImagemOnP", "String"),
            Text("ImagemOffP", "String"),
            Text("ModuloP", "String"),
            Integer("ModuloIndex", -1),
            Integer("CanalP", -1),
            Integer("TipoP", 0),
            ActionList("ZentFuncoes"),
            Integer("ValorFeed", -1),
            Event("OnTimer", "TNotifyEvent"),
        };
        return table;
    }();
    return rows;
}

const TPropertyTable &TPNGFeedBack::StreamedFields() const
{
    using namespace PropertyRows;
    static const TPropertyTable fields{
        Text("Descricao", "String"),
        Integer("Continuo", 0),
        Integer("PntCena", -1),
    };
    return fields;
}

TPNGFeedBack::TPNGFeedBack(QWidget *parent) : TPictureButton(parent)
{
    SetFontType(QStringLiteral("Arial"));
}

TPNGFeedBack::~TPNGFeedBack() = default;

void TPNGFeedBack::SetButtonStyle(TPNGFeedBackStyle style) { StoreAndPaint(m_buttonStyle, style); }
void TPNGFeedBack::SetButtonLayout(TPNGFeedBackLayout layout) { StoreAndPaint(m_buttonLayout, layout); }
void TPNGFeedBack::SetImageOn(const QImage &image) { StoreAndPaint(m_imageOn, image); }
void TPNGFeedBack::SetImageOff(const QImage &image) { StoreAndPaint(m_imageOff, image); }

void TPNGFeedBack::ApagaImagem()
{
    m_imageOn = QImage();
    m_imageOff = QImage();
    m_imagemOnP.clear();
    m_imagemOffP.clear();
    repaint();
}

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
    if (!m_timer && m_binding.canal != -1 && m_binding.moduloIndex != -1) {
        m_timer = std::make_unique<TSimpleTimer>(FeedbackPollInterval, m_onTimer);
        m_timer->SetEnabled(true);
        m_timer->SetUserData(this);
    }
    m_off = true;
    m_valorFeed = 0;
    m_valueKind = FeedbackValueKind(m_binding.tipo);
    repaint();
}

QString TPNGFeedBack::DisplayText() const
{
    return Caption() + FeedbackStateText(m_feedBackMode, m_valueKind, m_valorFeed, m_textoOn, m_textoOff);
}

const QImage &TPNGFeedBack::StatePicture() const
{
    if (m_off && !m_imageOff.isNull())
        return m_imageOff;
    return m_imageOn.width() >= 1 ? m_imageOn : m_imageOff;
}

void TPNGFeedBack::paintEvent(QPaintEvent *)
{
    PaintButton(StatePicture(), DisplayText(), TPNGButtonLayout(int(m_buttonLayout)),
                m_buttonStyle == TPNGFeedBackStyle::fbCaixa);
}

void TPNGFeedBack::LoadRecord(const TBotoesFB &record, const ControlRecordContext &context)
{
    LoadButtonRecord(record, context);
    SetFeedBackMode(FromStoredCode<TFeedBack>(record.fbstyle));
    SetTextoOn(record.textoon);
    SetTextoOff(record.textoff);
    SetImagemOnP(record.imagemon);
    SetImagemOffP(record.imagemoff);
    const QImage on = context.loadPicture(record.imagemon);
    if (!on.isNull())
        SetImageOn(on);
    const QImage off = context.loadPicture(record.imagemoff);
    if (!off.isNull())
        SetImageOff(off);
    SetButtonStyle(FromStoredCode<TPNGFeedBackStyle>(record.style));
    SetButtonLayout(FromStoredCode<TPNGFeedBackLayout>(record.layout));
}

void TPNGFeedBack::StoreRecord(TBotoesFB &record, const ControlRecordContext &context) const
{
    StoreButtonRecord(record, context);
    record.fbstyle = StoredCode(FeedBackMode());
    record.textoon = TextoOn();
    record.textoff = TextoOff();
    record.imagemon = ImagemOnP();
    record.imagemoff = ImagemOffP();
    record.acao = 0;
    record.style = StoredCode(ButtonStyle());
    record.layout = StoredCode(ButtonLayout());
}

void TPNGFeedBack::StartRunning(ControlRunner &runner)
{
    SetModuloIndex(runner.feedbackModuleIndex(ModuloP()));
    SetOnTimer(FeedbackPollTick(runner.channelReader()));
    ReportPressesTo(runner);
    Ativar();
}

void TPNGFeedBack::PollFeedback(const TFeedbackChannelReader &reader)
{
    if (const std::optional<int> percent = ReadFeedbackPercent(reader, ModuloIndex(), CanalP()))
        SetValorFeed(*percent);
}

void TPNGFeedBack::ApplyPrototypeSettings()
{
    ApplyButtonPrototype();
    setFont(PrototypeFont());
    SetMonitoramento(QStringLiteral("Nenhum"));
    SetButtonLayout(TPNGFeedBackLayout::fbAcima);
    SetButtonStyle(TPNGFeedBackStyle::fbCaixa);
    SetFeedBackMode(TFeedBack::fbTexto);
    SetFontType(QStringLiteral("Arial"));
    SetTextoOn(QStringLiteral("On"));
    SetTextoOff(QStringLiteral("Off"));
    SetModuloIndex(-1);
    SetCanalP(-1);
    SetTipoP(0);
    SetValorFeed(-1);
}
