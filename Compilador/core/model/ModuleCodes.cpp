/*
 * Splits module type codes into family and subtype, and packs a schedule number and its switch
 * into the two action bytes that the Unpack routines reverse.
 */
#include "core/model/ModuleCodes.h"

ModelCode SplitModelCode(int code)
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
    for (int i = 0; i < rtcModules.size(); ++i)
        if (rtcModules[i].rtcmac == key)
            return i;
    return -1;
}

int PackScheduleFunction(int number)
{
    return number & 127;
}

int PackScheduleSubfunction(int number, int switchOn)
{
    // Number 300 with the switch on: bits 7 and 8 of 300 give 2, so the result is 2<<6 | 1 = 129,
    // while funcao holds 300 & 127 = 44.
    return ((((number >> 7) & 3) << 6) | switchOn) & 255;
}

int UnpackScheduleIndex(int funcao, int subfuncao)
{
    return (((subfuncao & 255) >> 6) << 7) | (funcao & 255);
}

int UnpackScheduleSwitch(int subfuncao)
{
    return subfuncao & 1;
}
