#pragma once

#include <QIcon>

#include <functional>

// An icon whose pictures are made the first time it is painted or asked for
// a picture, not when it is set: windows that are built at start-up but
// shown later (or never) then draw no pictures at start. The icon counts as
// not null, so make must give a picture.
QIcon DeferredIcon(std::function<QIcon()> make);
