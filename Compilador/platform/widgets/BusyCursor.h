#pragma once

#include "platform/widgets/ProgramActivity.h"

#include <Qt>

// A pointer over every window of the program from construction to
// destruction, the one before it back after; nothing happens without a
// GUI application.
class CursorOverride {
public:
    CursorOverride(const CursorOverride &) = delete;
    CursorOverride &operator=(const CursorOverride &) = delete;

protected:
    // With onlyOverAnother, only while another override is up.
    CursorOverride(Qt::CursorShape shape, bool onlyOverAnother);
    ~CursorOverride();

private:
    bool m_set = false;
};

// The busy pointer while a long step runs on the window's thread (opening,
// saving, compiling, packing a large project); the program counts as working
// meanwhile, so nothing a timer starts acts in the middle of it.
class BusyCursor : public CursorOverride {
public:
    BusyCursor() : CursorOverride(Qt::WaitCursor, false) {}

private:
    ProgramActivity::Mark m_working{ProgramActivity::Kind::Work};
};

// The ordinary pointer over a box asked while a busy pointer is up.
class OrdinaryCursor : public CursorOverride {
public:
    OrdinaryCursor() : CursorOverride(Qt::ArrowCursor, true) {}
};
