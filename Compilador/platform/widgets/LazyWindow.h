#pragma once

#include <QEvent>

// Content of a window made when it is first needed rather than when the
// window is created: all windows are created at start, most are never shown
// in a run. The window makes its widgets in BuildContent; every public
// member that reaches them calls EnsureContent first, so code that uses the
// window before showing it sees it as if it had been filled at once.
class LazyContent {
public:
    virtual ~LazyContent() = default;

    // Whether the content exists (or is being made).
    bool ContentBuilt() const { return m_state != State::Waiting; }
    // Makes the content unless it exists.
    void EnsureContent() const;

protected:
    virtual void BuildContent() = 0;

private:
    enum class State { Waiting, Building, Built };
    mutable State m_state = State::Waiting;
};

// A window base (QDialog, QWidget, QMainWindow) that makes its content just
// before it is first shown (show, exec, open) or polished (grab, render,
// adjustSize), so the sizing and layout of the first show see the finished
// widgets.
template <typename Base>
class LazyWindow : public Base, public LazyContent {
public:
    using Base::Base;

    void setVisible(bool visible) override
    {
        if (visible)
            EnsureContent();
        Base::setVisible(visible);
    }

protected:
    bool event(QEvent *event) override
    {
        // Every widget asks to be polished soon after it is made; a window
        // without content waits until it is shown or grabbed instead.
        if (event->type() == QEvent::PolishRequest && !ContentBuilt())
            return true;
        if (event->type() == QEvent::Polish)
            EnsureContent();
        return Base::event(event);
    }
};
