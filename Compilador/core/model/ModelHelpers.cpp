/*
 * Small conversions between model settings and the integers the project keeps: a module code's
 * family and subtype, font style flags, and a schedule number split across an action's two bytes.
 */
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

QPair<int, int> SplitModelCode(int code)
{
    // Example: 1283 gives {12, 83}; IsFourChannelModel and IrFunctionCount read the same subtype,
    // code % 100.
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
    // Example: number 300 with switch 1 gives funcao 300 & 127 = 44 and subfuncao (2 << 6) | 1 =
    // 129; unpacking gives ((129 >> 6) << 7) | 44 = 300.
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
