#pragma once

#include <QIcon>

// The ribbon's picture list. Items refer to pictures by index; each index
// gives its own generated picture, so the states of a toggle that carry
// different indexes look different.
class RibbonPictures {
public:
    static constexpr int LargeSize = 32;
    static constexpr int SmallSize = 16;

    static QIcon icon(int index);
    static QPixmap pixmap(int index, int size);
};

