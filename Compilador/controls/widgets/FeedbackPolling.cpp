#include "controls/widgets/FeedbackPolling.h"

#include "controls/widgets/FBTrack.h"
#include "controls/widgets/PNGFeedBack.h"

namespace {

// The channel value as a percentage, or nothing.
std::optional<int> percentOf(const TFeedbackChannelReader &reader, int moduleIndex, int channel)
{
    if (!reader)
        return std::nullopt;
    try {
        const std::optional<quint8> value = reader(moduleIndex, channel);
        if (!value)
            return std::nullopt;
        return FeedbackPercent(*value);
    } catch (...) {
        // A failed read shows nothing new; the next tick tries again.
        return std::nullopt;
    }
}

} // namespace

TSimpleTimer::TNotifyEvent FeedbackButtonTick(TFeedbackChannelReader reader)
{
    return [reader = std::move(reader)](TSimpleTimer *sender) {
        auto *button = sender ? qobject_cast<TPNGFeedBack *>(sender->UserData()) : nullptr;
        if (!button)
            return;
        if (const std::optional<int> percent = percentOf(reader, button->ModuloIndex(), button->CanalP()))
            button->SetValorFeed(*percent);
    };
}

TSimpleTimer::TNotifyEvent SliderTick(TFeedbackChannelReader reader)
{
    return [reader = std::move(reader)](TSimpleTimer *sender) {
        auto *slider = sender ? qobject_cast<TFBTrack *>(sender->UserData()) : nullptr;
        if (!slider)
            return;
        if (slider->Executou() > 0) {
            slider->SetExecutou(slider->Executou() - 1);
            return;
        }
        if (const std::optional<int> percent = percentOf(reader, slider->ModuloIdx(), slider->CanalP()))
            slider->SetPosicao(*percent);
    };
}
