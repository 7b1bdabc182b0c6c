#include "controls/widgets/ControlFactory.h"

#include "controls/widgets/BatteryMonitor.h"
#include "controls/widgets/FeedBackTrackBar.h"
#include "controls/widgets/KivWebBrowserPanel.h"
#include "controls/widgets/NImage.h"
#include "controls/widgets/PNGButton.h"
#include "controls/widgets/PNGFeedBack.h"
#include "controls/widgets/SimpleClock.h"
#include "controls/widgets/WebMonitor.h"
#include "controls/widgets/ZentWebBrowser.h"

#include <QWidget>

namespace {

struct TControlClass {
    const QMetaObject *meta;
    TScreenControl *(*create)(QWidget *parent);
};

template <class T>
constexpr TControlClass controlClass()
{
    return {&T::staticMetaObject, [](QWidget *parent) -> TScreenControl * { return new T(parent); }};
}

// One line per class of control a screen can hold.
const TControlClass controlClasses[] = {
    controlClass<TPNGButton>(),
    controlClass<TNImage>(),
    controlClass<TKivWebBrowserPanel>(),
    controlClass<TZentWebBrowser>(),
    controlClass<TSimpleClock>(),
    controlClass<TBatteryMonitor>(),
    controlClass<TWebMonitor>(),
    controlClass<TPNGFeedBack>(),
    controlClass<TFeedBackTrackBar>(),
};

const TControlClass *findClass(const QByteArray &className)
{
    for (const TControlClass &entry : controlClasses) {
        if (className == entry.meta->className())
            return &entry;
    }
    return nullptr;
}

} // namespace

TScreenControl *CreateScreenControl(const QByteArray &className, QWidget *parent)
{
    const TControlClass *entry = findClass(className);
    return entry ? entry->create(parent) : nullptr;
}

bool IsScreenControlClass(const QByteArray &className)
{
    return findClass(className) != nullptr;
}

QList<QByteArray> ScreenControlClasses()
{
    QList<QByteArray> names;
    for (const TControlClass &entry : controlClasses)
        names.append(entry.meta->className());
    return names;
}

QByteArray ScreenControlClassName(const QWidget *control)
{
    return control ? QByteArray(control->metaObject()->className()) : QByteArray();
}
