/*
 * Keeps an undo/redo history. TCtrlList holds the items with a cursor, where -1 means no current
 * item. TCtrlZObj adds before/after pairs, trims the list to m_maxSize, moves the cursor on Undo
 * and Redo, and reports the current item and its packed state through OnCommand. It also filters
 * its owner's key events into handlers while forwarding is on for that kind.
 */
#include "controls/widgets/CtrlZ.h"

#include <QKeyEvent>
#include <QWidget>

// ---------------------------------------------------------------- TCtrlList

void TCtrlList::Clear()
{
    m_items.clear();
    m_position = -1;
}

void TCtrlList::Append(std::unique_ptr<TCtrlZItem> entry)
{
    if (!entry)
        return;
    m_items.push_back(std::move(entry));
    // Appending always moves the cursor to the new last item.
    m_position = Count() - 1;
}

void TCtrlList::InsertAt(int index, std::unique_ptr<TCtrlZItem> entry)
{
    // Only indices of existing items are accepted, so InsertAt can never append at the end.
    if (!entry || index < 0 || index >= Count())
        return;
    m_items.insert(m_items.begin() + index, std::move(entry));
    m_position = index;
}

void TCtrlList::RemoveAt(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_items.erase(m_items.begin() + index);
    // Removing an item before the cursor, or removing the last one while the cursor is on it,
    // moves the cursor down. For example, with 3 items and the cursor at 2, removing index 2
    // leaves the cursor at 1; removing the only item leaves -1.
    if (m_position > index || m_position >= Count())
        --m_position;
}

const TCtrlZItem *TCtrlList::At(int index) const
{
    return index >= 0 && index < Count() ? m_items[size_t(index)].get() : nullptr;
}

bool TCtrlList::CanGoForward(int index) const
{
    // CursorIndex stands for the current position.
    if (index == CursorIndex)
        index = m_position;
    return Count() > 0 && index + 1 < Count();
}

bool TCtrlList::CanGoBack(int index) const
{
    if (index == CursorIndex)
        index = m_position;
    return Count() >= 1 && index - 1 >= 0;
}

void TCtrlList::StepForward()
{
    if (CanGoForward())
        ++m_position;
}

void TCtrlList::StepBack()
{
    if (CanGoBack())
        --m_position;
}

// ---------------------------------------------------------------- TCtrlZObj

TCtrlZObj::TCtrlZObj(QWidget *owner) : QObject(owner), m_owner(owner)
{
    // The object is a child of its owner, so Qt destroys it together with the owner, and it
    // watches the owner's events.
    if (owner)
        owner->installEventFilter(this);
    GetState();
}

TCtrlZObj::~TCtrlZObj() = default;

void TCtrlZObj::AddState(std::unique_ptr<TCtrlZItem> before, std::unique_ptr<TCtrlZItem> after)
{
    if (!before || !after)
        return;
    // With no current item, both entries are appended and the cursor ends on after. Otherwise,
    // with [A,B,C] and the cursor on B, the result is [A,before,after,C] with the cursor on after,
    // and C is kept.
    if (m_list.IsEmpty() || !m_list.Current()) {
        m_list.Append(std::move(before));
        m_list.Append(std::move(after));
    } else {
        // The former current entry and `before` show the same screen: the pair
        // takes its place.
        const int i = m_list.Position();
        m_list.InsertAt(i, std::move(before));
        m_list.InsertAt(i + 1, std::move(after));
        m_list.RemoveAt(i + 2);
    }
    // Trim redo entries beyond the bound first, then the oldest ones.
    while (m_list.Count() > m_maxSize && m_list.Position() != m_list.Count() - 1)
        m_list.RemoveAt(m_list.Count() - 1);
    while (m_list.Count() > m_maxSize && !m_list.IsEmpty())
        m_list.RemoveAt(0);
    GetState();
}

const TCtrlZItem *TCtrlZObj::Previous() const
{
    return m_list.Current() ? m_list.At(m_list.Position() - 1) : nullptr;
}

const TCtrlZItem *TCtrlZObj::Next() const
{
    return m_list.Current() ? m_list.At(m_list.Position() + 1) : nullptr;
}

// The state is recomputed from the list and cached in m_state. The last-item test comes before the
// first-item test, so a one-item list reports the last-item position code.
TControlZState TCtrlZObj::GetState()
{
    TControlZState s;
    const int count = m_list.Count();
    if (count == 0) {
        s = TControlZState{0, 3, 2};
    } else {
        // The fill code tells a list below m_maxSize from a full one.
        s.fill = count < m_maxSize ? 1 : 2;
        const int p = m_list.Position();
        if (!m_list.Current())
            s.position = 3;
        else if (p == count - 1)
            s.position = 1;
        else if (p == 0)
            s.position = 0;
        else
            s.position = 2;
        if (!Previous())
            s.availability = 1;
        else
            s.availability = Next() ? 3 : 0;
    }
    m_state = s;
    return s;
}

void TCtrlZObj::Undo()
{
    // StepBack does nothing at the first item, but OnCommand still fires with the current item.
    m_list.StepBack();
    fireCommand();
}

void TCtrlZObj::Redo()
{
    // StepForward likewise does nothing at the last item, and OnCommand still fires.
    m_list.StepForward();
    fireCommand();
}

void TCtrlZObj::fireCommand()
{
    const TControlZState s = GetState();
    if (OnCommand)
        OnCommand(this, m_list.Current(), s.packed());
}

void TCtrlZObj::ClearHistory()
{
    m_list.Clear();
    GetState();
}

void TCtrlZObj::setHandler(KeyKind kind, KeyEvent handler)
{
    // The handler is stored every time, but it reaches the owner's active handlers only while
    // forwarding is on for that kind.
    m_handlers[kind] = std::move(handler);
    if (m_owner && m_forward[kind])
        m_ownerHandlers[kind] = m_handlers[kind];
}

void TCtrlZObj::setForwarding(KeyKind kind, bool on)
{
    m_forward[kind] = on;
    if (!m_owner)
        return;
    // Turning forwarding off clears the active handler; the stored one stays and comes back when
    // forwarding is turned on again.
    m_ownerHandlers[kind] = on ? m_handlers[kind] : KeyEvent{};
}

void TCtrlZObj::SetOnKeyDown(KeyEvent handler) { setHandler(KeyDown, std::move(handler)); }
void TCtrlZObj::SetOnKeyUp(KeyEvent handler) { setHandler(KeyUp, std::move(handler)); }
void TCtrlZObj::SetOnKeyPress(KeyEvent handler) { setHandler(KeyPress, std::move(handler)); }

TCtrlZObj::KeyEvent TCtrlZObj::OnKeyDown() const
{
    // The getters give the active handler only while forwarding is on, and an empty one otherwise.
    return m_forward[KeyDown] ? m_ownerHandlers[KeyDown] : KeyEvent{};
}
TCtrlZObj::KeyEvent TCtrlZObj::OnkeyUp() const
{
    return m_forward[KeyUp] ? m_ownerHandlers[KeyUp] : KeyEvent{};
}
TCtrlZObj::KeyEvent TCtrlZObj::OnKeyPress() const
{
    return m_forward[KeyPress] ? m_ownerHandlers[KeyPress] : KeyEvent{};
}

// A key press calls the KeyDown handler, then the KeyPress handler only when the key produces
// text. A release calls KeyUp. The event is never consumed here, because the base filter's result
// is returned.
bool TCtrlZObj::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_owner) {
        auto *key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
                        ? static_cast<QKeyEvent *>(event)
                        : nullptr;
        if (key && event->type() == QEvent::KeyPress) {
            if (m_ownerHandlers[KeyDown])
                m_ownerHandlers[KeyDown](key);
            if (!key->text().isEmpty() && m_ownerHandlers[KeyPress])
                m_ownerHandlers[KeyPress](key);
        } else if (key && m_ownerHandlers[KeyUp]) {
            m_ownerHandlers[KeyUp](key);
        }
    }
    return QObject::eventFilter(watched, event);
}
