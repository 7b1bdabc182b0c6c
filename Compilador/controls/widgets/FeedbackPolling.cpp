/*
 * Builds timer tick closures that pass each tick to the control kept in the timer's user data. The
 * button and slider ticks are the same closure.
 */
#include "controls/widgets/FeedbackPolling.h"

#include "controls/widgets/ScreenControl.h"

TSimpleTimer::TNotifyEvent FeedbackPollTick(TFeedbackChannelReader reader)
{
    return [reader = std::move(reader)](TSimpleTimer *sender) {
        // A null sender, or user data that is not a TScreenControl, makes the tick do nothing.
        if (auto *control = sender ? qobject_cast<TScreenControl *>(sender->UserData()) : nullptr)
            control->PollFeedback(reader);
    };
}

TSimpleTimer::TNotifyEvent FeedbackButtonTick(TFeedbackChannelReader reader)
{
    return FeedbackPollTick(std::move(reader));
}

TSimpleTimer::TNotifyEvent SliderTick(TFeedbackChannelReader reader)
{
    return FeedbackPollTick(std::move(reader));
}
