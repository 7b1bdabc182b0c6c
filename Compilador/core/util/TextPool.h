#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// Texts read from a file, a recent one handed out again instead of a new
// copy: a project repeats its module names, descriptions, fonts, captions
// and object names thousands of times, and each repeat then shares the
// characters of the first. It remembers a few thousand texts at most (one
// per slot of their hash), so it costs little memory and no search.
class TextPool {
public:
    TextPool() : m_slots(Slots) {}

    QString take(QStringView text)
    {
        if (text.isEmpty())
            return text.toString();
        QString &slot = m_slots[qHash(text) & (Slots - 1)];
        if (slot != text)
            slot = text.toString();
        return slot;
    }

private:
    static constexpr size_t Slots = 4096; // a power of two
    std::vector<QString> m_slots;
};
