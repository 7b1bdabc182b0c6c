#pragma once

#include "core/model/Types_Zent.h"

#include <QString>

// What the action list editor gets and gives back.
struct ActionListRequest {
    TGFuncoes actions;
    int actionFire = 0;        // the control's Continuo
    bool accelerometer = false; // "Acelerômetro" offered
};

// What the feedback binding dialog gets and gives back. Mode 0 is a
// feedback button, mode 1 a slider.
struct BindingRequest {
    int mode = 0;
    QString module;
    QString description;
    int channel = -1;
    int type = 0;
    QString onText;
    QString offText;
    QString monitoring;
};
