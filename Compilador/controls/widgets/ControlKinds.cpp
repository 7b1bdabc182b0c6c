/*
 * Holds the table that binds each designed control class, and optionally a live class, to a screen
 * array member of TJanelas. The table is built once, on the first call. Lookups are linear scans
 * by exact meta-object, by designed or live class name, or by record type, and each gives null
 * when nothing matches.
 */
#include "controls/widgets/ControlKinds.h"

#include "controls/widgets/BatteryMonitor.h"
#include "controls/widgets/FeedBackTrackBar.h"
#include "controls/widgets/KivWebBrowserPanel.h"
#include "controls/widgets/NImage.h"
#include "controls/widgets/PNGButton.h"
#include "controls/widgets/PNGFeedBack.h"
#include "controls/widgets/SimpleClock.h"
#include "controls/widgets/WebMonitor.h"
#include "controls/widgets/ZentWebBrowser.h"

const QList<ControlKind> &ControlKinds()
{
    // One row per kind.
    static const QList<ControlKind> kinds{
        MakeControlKind<TPNGButton, &TJanelas::botoes>(),
        MakeControlKind<TPNGFeedBack, &TJanelas::botoesfb>(),
        MakeControlKind<TFeedBackTrackBar, &TJanelas::trackbars>(),
        MakeControlKind<TNImage, &TJanelas::cameras>(),
        MakeControlKind<TKivWebBrowserPanel, &TJanelas::webs, TZentWebBrowser>(),
        MakeControlKind<TSimpleClock, &TJanelas::clocks>(),
        MakeControlKind<TBatteryMonitor, &TJanelas::batteries>(),
        MakeControlKind<TWebMonitor, &TJanelas::signals_>(),
    };
    return kinds;
}

const ControlKind *ControlKindOf(const QObject *control)
{
    if (!control)
        return nullptr;
    for (const ControlKind &kind : ControlKinds()) {
        // Compares meta-objects exactly, so a subclass of a kind's control does not match it.
        if (control->metaObject() == kind.meta)
            return &kind;
    }
    return nullptr;
}

const ControlKind *ControlKindOfClass(const QByteArray &className)
{
    for (const ControlKind &kind : ControlKinds()) {
        // Either the designed or the live class name selects the kind.
        if (className == kind.meta->className() || className == kind.liveMeta->className())
            return &kind;
    }
    return nullptr;
}

const ControlKind *ControlKindOfRecord(const std::type_info &recordType)
{
    for (const ControlKind &kind : ControlKinds()) {
        // Record types are matched by type_info equality.
        if (*kind.recordType == recordType)
            return &kind;
    }
    return nullptr;
}
