#pragma once

#include "core/model/Types_Zent.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QWidget;

// One snapshot of the undo history: a whole screen record.
struct TCtrlZItem {
    TJanelas screen;
};

// Three state bytes, delivered packed as fill + 256 * position + 65536 * availability.
struct TControlZState {
    quint8 fill = 0;         // 0 empty, 1 below MaxSize, 2 at MaxSize or more
    quint8 position = 3;     // 0 first, 1 last, 2 in between, 3 empty / no current
    quint8 availability = 2; // 0 undo only, 1 redo only, 2 empty, 3 undo and redo
    quint32 packed() const { return fill + 256u * position + 65536u * availability; }
    bool operator==(const TControlZState &) const = default;
};

// Ordered snapshot entries, oldest first, with a cursor; owns its entries.
class TCtrlList {
public:
    static constexpr int CursorIndex = -2; // stands for the cursor position

    void Clear();
    void Append(std::unique_ptr<TCtrlZItem> entry);
    void InsertAt(int index, std::unique_ptr<TCtrlZItem> entry);
    void RemoveAt(int index);
    bool IsEmpty() const { return m_items.empty(); }
    int Count() const { return int(m_items.size()); }
    int Position() const { return m_position; }
    const TCtrlZItem *At(int index) const;
    const TCtrlZItem *Current() const { return At(m_position); }
    bool CanGoForward(int index = CursorIndex) const;
    bool CanGoBack(int index = CursorIndex) const;
    void StepForward();
    void StepBack();

private:
    std::vector<std::unique_ptr<TCtrlZItem>> m_items;
    int m_position = -1;
};

// Undo and redo history of a screen editor. Records editing steps as pairs of
// snapshots, moves a cursor over them and hands the entry under the cursor to
// its owner through OnCommand. Also forwards its key handlers to the owner.
class TCtrlZObj : public QObject {
    Q_OBJECT
public:
    using CommandEvent =
        std::function<void(TCtrlZObj *sender, const TCtrlZItem *item, quint32 ctrlState)>;
    using KeyEvent = std::function<void(QKeyEvent *event)>;

    explicit TCtrlZObj(QWidget *owner = nullptr);
    ~TCtrlZObj() override;

    void AddState(std::unique_ptr<TCtrlZItem> before, std::unique_ptr<TCtrlZItem> after);
    TControlZState GetState();
    void Undo();
    void Redo();
    void ClearHistory();

    int MaxSize() const { return m_maxSize; }
    void SetMaxSize(int size) { m_maxSize = size; }

    const TCtrlZItem *Current() const { return m_list.Current(); }
    const TCtrlZItem *Previous() const;
    const TCtrlZItem *Next() const;
    int Count() const { return m_list.Count(); }
    const TCtrlZItem *At(int index) const { return m_list.At(index); }

    CommandEvent OnCommand;

    // Key forwarding. Reading gives the owner's handler while forwarding is on.
    void SetOnKeyDown(KeyEvent handler);
    void SetOnKeyUp(KeyEvent handler);
    void SetOnKeyPress(KeyEvent handler);
    KeyEvent OnKeyDown() const;
    KeyEvent OnkeyUp() const;
    KeyEvent OnKeyPress() const;
    bool SetOwnerKeyDown() const { return m_forward[KeyDown]; }
    bool SetOwnerKeyUp() const { return m_forward[KeyUp]; }
    bool SetOwnerKeyPress() const { return m_forward[KeyPress]; }
    void SetSetOwnerKeyDown(bool on) { setForwarding(KeyDown, on); }
    void SetSetOwnerKeyUp(bool on) { setForwarding(KeyUp, on); }
    void SetSetOwnerKeyPress(bool on) { setForwarding(KeyPress, on); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum KeyKind { KeyDown, KeyUp, KeyPress, KeyKindCount };
    void setHandler(KeyKind kind, KeyEvent handler);
    void setForwarding(KeyKind kind, bool on);
    void fireCommand();

    TCtrlList m_list;
    int m_maxSize = 20;
    TControlZState m_state;
    QPointer<QWidget> m_owner;
    KeyEvent m_handlers[KeyKindCount];
    KeyEvent m_ownerHandlers[KeyKindCount]; // what the owner runs for its key events
    bool m_forward[KeyKindCount] = {true, true, true};
};
