#pragma once

#include "controls/FeedbackBinding.h"
#include "core/model/Types_Zent.h"

#include <QString>

class QObject;
class TScreenControl;

// What a running screen offers its live controls: the simulator is one. A
// started control reports its presses here and asks it to send or to run
// what a press stands for.
class ControlRunner {
public:
    virtual ~ControlRunner() = default;

    // The object the controls' connections live with: they end with it.
    virtual QObject *connectionContext() = 0;
    // The row of the named module in the feedback table; -1 when missing.
    virtual int feedbackModuleIndex(const QString &name) const = 0;
    // Reads the feedback table.
    virtual TFeedbackChannelReader channelReader() const = 0;

    // The pointer went down on, and up from, a pressable control.
    virtual void controlPressed(TScreenControl *control) = 0;
    virtual void controlReleased(TScreenControl *control) = 0;

    // Runs an action list in order.
    virtual void runActionList(const TGFuncoes &actions) = 0;
    // Sends a value to one function of a module.
    virtual void sendModuleCommand(const QString &module, int function, int value) = 0;
};
