#pragma once

// The busy pointer over every window of the program while a long step runs
// on the window's thread (opening or saving a large project), from
// construction to destruction; nested ones show one. Nothing happens
// without a GUI application.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    bool m_set = false;
};

// The ordinary pointer over a box asked while a busy pointer is up, the
// busy one back after it; nothing when none is up.
class OrdinaryCursor {
public:
    OrdinaryCursor();
    ~OrdinaryCursor();
    OrdinaryCursor(const OrdinaryCursor &) = delete;
    OrdinaryCursor &operator=(const OrdinaryCursor &) = delete;

private:
    bool m_set = false;
};
