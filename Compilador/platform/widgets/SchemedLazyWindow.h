#pragma once

#include "platform/widgets/LazyWindow.h"

// A lazy window that takes a colour-scheme code: the code is kept at once
// and applied only when the content exists. BuildContent calls
// ApplyColorScheme itself once its widgets are made.
template <typename Base>
class SchemedLazyWindow : public LazyWindow<Base> {
public:
    using LazyWindow<Base>::LazyWindow;

    int ColorScheme() const { return m_colorScheme; }
    void SetColorScheme(int code)
    {
        m_colorScheme = code;
        if (this->ContentBuilt())
            ApplyColorScheme();
    }

protected:
    // Gives the content the look of ColorScheme().
    virtual void ApplyColorScheme() = 0;

private:
    int m_colorScheme = 0;
};
