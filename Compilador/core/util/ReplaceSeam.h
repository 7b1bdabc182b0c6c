#pragma once

#include <utility>

// The setters of the injectable seams (message service, file chooser, sound
// player, clock, modal runner...): a replacement takes the place of the one
// in use; an empty one (a null pointer, an empty function) leaves it.
template <typename Seam>
void ReplaceSeam(Seam &inUse, Seam replacement)
{
    if (replacement)
        inUse = std::move(replacement);
}
