#pragma once

#include "controls/FeedbackBinding.h"
#include "controls/SimpleTimer.h"

// Tick handlers for the light timers of started feedback buttons and sliders.
// Each finds its control through the timer's user pointer and has it show the
// value the reader gives for its module and channel (PollFeedback). A value
// the reader does not have changes nothing; nothing a reader throws leaves
// the tick.

TSimpleTimer::TNotifyEvent FeedbackPollTick(TFeedbackChannelReader reader);

// Sets the button's ValorFeed to the channel value as a percentage.
TSimpleTimer::TNotifyEvent FeedbackButtonTick(TFeedbackChannelReader reader);

// Counts down the slider's skipped polls (Executou) or sets its Posicao to
// the channel value as a percentage.
TSimpleTimer::TNotifyEvent SliderTick(TFeedbackChannelReader reader);
