#pragma once

#include "core/model/Types_Zent.h"

// Module type codes are family times 100 plus subtype; a scheduler action
// packs its schedule number (0 to 511) and on/off switch into two bytes.

struct ModelCode {
    int family = 0;
    int subtype = 0;
    bool operator==(const ModelCode &) const = default;
};

ModelCode SplitModelCode(int code);
// Subtypes from 80 up have four channels instead of eight.
bool IsFourChannelModel(int code);
// Functions per output of an IR/serial model.
int IrFunctionCount(int code);
int IndexOfRtcModule(const TModuloRTC_Geral &rtcModules, const QString &key);

// funcao keeps the low seven bits of the number; subfuncao keeps bits 7 and 8
// in its bits 6 and 7 and the switch in bit 0.
int PackScheduleFunction(int number);
int PackScheduleSubfunction(int number, int switchOn);
int UnpackScheduleIndex(int funcao, int subfuncao);
int UnpackScheduleSwitch(int subfuncao);
