/*
 * Builds the content at most once; the Building state makes calls during BuildContent return at
 * once.
 */
#include "platform/widgets/LazyWindow.h"

void LazyContent::EnsureContent() const
{
    if (m_state != State::Waiting)
        return;
    m_state = State::Building;
    const_cast<LazyContent *>(this)->BuildContent();
    m_state = State::Built;
}
