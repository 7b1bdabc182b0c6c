#pragma once

#include <QIcon>

#include <functional>

// An icon whose pictures are made the first time it is painted or asked for
// a picture, not when it is set: windows that are built at start-up but
// shown later (or never) then draw no pictures at start. The icon counts as
// not null, so make must give a picture.
QIcon DeferredIcon(std::function<QIcon()> make);

// An icon drawn at a few fixed sizes, each made the first time a picture of
// about that size is asked for: a button that shows only the small picture
// never draws the large one. A request takes the smallest size that covers
// it (else the largest), scaled down when needed, as an icon holding every
// size at once would.
QIcon DeferredSizedIcon(QList<int> sides, std::function<QPixmap(int side)> make);
