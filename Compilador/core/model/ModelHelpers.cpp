#include "core/model/ModelHelpers.h"

#include <cmath>

int NormalizeExcludeState(int state)
{
    return state == 2 || state == 3 ? state : 2;
}

int FontStylesToInt(TFontStyles styles)
{
    return int(styles.toInt()) & 15;
}

TFontStyles IntToFontStyles(int value)
{
    if (value < 1 || value > 15)
        return {};
    return TFontStyles::fromInt(value);
}

int SliderOrientationToInt(TTrackBarOrientation orientation)
{
    return orientation == TTrackBarOrientation::trHorizontal ? 0 : 1;
}

TTrackBarOrientation IntToSliderOrientation(int value)
{
    return value == 0 ? TTrackBarOrientation::trHorizontal : TTrackBarOrientation::trVertical;
}

int PNGButtonStyleToInt(TPNGButtonStyle style)
{
    return style == TPNGButtonStyle::Transparente ? 1 : 0;
}

TPNGButtonStyle IntToPNGButtonStyle(int value)
{
    return value == 1 ? TPNGButtonStyle::Transparente : TPNGButtonStyle::Caixa;
}

int PNGFeedBackStyleToInt(TPNGFeedBackStyle style)
{
    return style == TPNGFeedBackStyle::fbTransparente ? 1 : 0;
}

TPNGFeedBackStyle IntToPNGFeedBackStyle(int value)
{
    return value == 1 ? TPNGFeedBackStyle::fbTransparente : TPNGFeedBackStyle::fbCaixa;
}

int PNGButtonLayoutToInt(TPNGButtonLayout layout)
{
    return int(layout);
}

TPNGButtonLayout IntToPNGButtonLayout(int value)
{
    return value >= 1 && value <= 4 ? TPNGButtonLayout(value) : TPNGButtonLayout::Acima;
}

int PNGFeedBackLayoutToInt(TPNGFeedBackLayout layout)
{
    return int(layout);
}

TPNGFeedBackLayout IntToPNGFeedBackLayout(int value)
{
    return value >= 1 && value <= 4 ? TPNGFeedBackLayout(value) : TPNGFeedBackLayout::fbAcima;
}

int FeedBackToInt(TFeedBack feedBack)
{
    return feedBack == TFeedBack::fbImagem ? 1 : 0;
}

TFeedBack IntToFeedBack(int value)
{
    return value == 1 ? TFeedBack::fbImagem : TFeedBack::fbTexto;
}

int DateTimeKindToInt(TDateTimeKind kind)
{
    switch (kind) {
    case TDateTimeKind::dkDate:
        return 0;
    case TDateTimeKind::dkTime:
        return 1;
    default:
        return 2;
    }
}

TDateTimeKind IntToDateTimeKind(int value)
{
    switch (value) {
    case 0:
        return TDateTimeKind::dkDate;
    case 1:
        return TDateTimeKind::dkTime;
    default:
        return TDateTimeKind::dkDateTime;
    }
}

int ShowPercToInt(TShowPerc show)
{
    return show == TShowPerc::spShow ? 2 : 3;
}

TShowPerc IntToShowPerc(int value)
{
    return value == 2 ? TShowPerc::spShow : TShowPerc::spHide;
}

int ShowSignalToInt(TShowSignal show)
{
    return show == TShowSignal::sShow ? 2 : 3;
}

TShowSignal IntToShowSignal(int value)
{
    return value == 2 ? TShowSignal::sShow : TShowSignal::sHide;
}

int BatteryOrientationToInt(TBatteryOrientation orientation)
{
    return orientation == TBatteryOrientation::Horizontal ? 0 : 1;
}

TBatteryOrientation IntToBatteryOrientation(int value)
{
    return value == 0 ? TBatteryOrientation::Horizontal : TBatteryOrientation::Vertical;
}

int AcaoToInt(TAcao acao)
{
    switch (acao) {
    case TAcao::Telas:
        return 0;
    case TAcao::Cena:
        return 1;
    default:
        return 2;
    }
}

TAcao IntToAcao(int value)
{
    switch (value) {
    case 0:
        return TAcao::Telas;
    case 1:
        return TAcao::Cena;
    default:
        return TAcao::Individual;
    }
}

QPair<int, int> SplitModelCode(int code)
{
    return {code / 100, code % 100};
}

bool IsFourChannelModel(int code)
{
    return code % 100 >= 80;
}

int IrFunctionCount(int code)
{
    return code % 100 > 2 ? 24 : 16;
}

int IndexOfRtcModule(const TModuloRTC_Geral &rtcModules, const QString &key)
{
    for (qsizetype i = 0; i < rtcModules.size(); ++i) {
        if (rtcModules.at(i).rtcmac == key)
            return int(i);
    }
    return -1;
}

quint8 PackScheduleFunction(int number)
{
    return quint8(number & 127);
}

quint8 PackScheduleSubfunction(int number, int switchOn)
{
    return quint8(((((number >> 7) & 3) << 6) | switchOn) & 255);
}

int UnpackScheduleIndex(int funcao, int subfuncao)
{
    return (((subfuncao & 255) >> 6) << 7) | (funcao & 255);
}

int UnpackScheduleSwitch(int subfuncao)
{
    return subfuncao & 1;
}

qint64 RoundToInt(double x)
{
    // nearbyint follows the current rounding mode, which is to nearest-even.
    return qint64(std::nearbyint(x));
}
