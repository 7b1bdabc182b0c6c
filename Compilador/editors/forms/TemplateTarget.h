#pragma once

#include "core/model/Types_Zent.h"

#include <QObject>
#include <QString>

// The screen the template window works for: the editor that opened it. The
// window reaches it with qobject_cast and knows nothing more of the editor.
class TemplateTarget {
public:
    virtual ~TemplateTarget() = default;

    // The edited screen's place in the model.
    virtual int MenuIndex() const = 0;
    virtual int ScreenIndex() const = 0;
    virtual int ScreenId() const = 0;
    // Replaces the screen by the record; its pictures are copied from
    // templateFolder into the project.
    virtual void ApplyTemplate(const TJanelas &record, const QString &templateFolder) = 0;
};

#define TemplateTarget_iid "br.com.zentavo.ZentScreen.TemplateTarget"
Q_DECLARE_INTERFACE(TemplateTarget, TemplateTarget_iid)
