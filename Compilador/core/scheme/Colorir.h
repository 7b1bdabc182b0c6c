#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The scheme pusher: hands a colour-scheme code to a fixed list of windows,
// always in the list's order, whatever the order they were registered in.
// Windows are registered by class name as they are created; a window that
// is gone by the time a scheme is applied is skipped.
class TColorir {
public:
    using Setter = std::function<void(int)>;

    // Class names of the windows that receive the code, in order.
    static const QStringList &WindowOrder();

    // Registers a window whose class has SetColorScheme(int). Returns false,
    // and keeps nothing, for a class that is not in the list.
    template <typename Window>
    bool Register(Window *window)
    {
        QPointer<Window> guard(window);
        return Register(QString::fromLatin1(window->metaObject()->className()), window,
                        [guard](int code) {
                            if (guard)
                                guard->SetColorScheme(code);
                        });
    }

    // Same, with the name and setter given; `owner` ends the registration
    // when it is destroyed. A second registration of a name replaces the first.
    bool Register(const QString &className, QObject *owner, Setter setter);

    bool IsRegistered(const QString &className) const;

    // Stores the code and passes it, unchanged, to every registered window
    // in the list's order.
    void ApplyScheme(int code);

    // The code last given to ApplyScheme (0 before the first).
    int ColorScheme() const { return m_colorScheme; }

private:
    struct Receiver {
        QPointer<QObject> owner;
        Setter setter;
    };
    std::vector<Receiver> m_receivers = std::vector<Receiver>(WindowOrder().size());
    int m_colorScheme = 0;
};
