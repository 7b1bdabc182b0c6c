#include "controls/FeedbackBinding.h"

#include <cmath>

QString TMonitoringText::Read(int canal, const QString &module) const
{
    if (canal == FreeMonitoringChannel)
        return m_text;
    if (!module.isEmpty() && canal != -1)
        return module + QStringLiteral(" | Canal: ") + QString::number(canal + 1);
    return QStringLiteral("Nenhum");
}

void TMonitoringText::Write(int canal, const QString &text)
{
    if (canal == FreeMonitoringChannel)
        m_text = text;
    else
        m_text.clear();
}

int FeedbackPercent(int value)
{
    // ceil(value / 2.5) in whole numbers: ceil(2 * value / 5).
    const int twice = 2 * value;
    return twice >= 0 ? (twice + 4) / 5 : -((-twice) / 5);
}

std::optional<quint8> ReadFeedbackTable(const TModulosFeedBackGeral &table, int moduleIndex, int channel)
{
    if (moduleIndex < 0 || moduleIndex >= table.size())
        return std::nullopt;
    if (channel < 0 || channel >= FeedbackChannelCount)
        return std::nullopt;
    return table.at(moduleIndex).valores.at(size_t(channel));
}

std::optional<int> ReadFeedbackPercent(const TFeedbackChannelReader &reader, int moduleIndex, int channel)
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

int ModuleLevelOfPercent(int percent)
{
    return int(std::ceil(percent * 2.5));
}
