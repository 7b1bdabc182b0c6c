#pragma once

#include "platform/widgets/MessageService.h"

#include <QList>
#include <QString>

// Answers questions from a script instead of showing a box, and keeps what
// was asked and told. A question beyond the script gets NoResult.
class ScriptedMessageService : public MessageService {
public:
    struct Shown {
        QString caption;
        QString text;
        Buttons buttons;
        Icon icon = Icon::Information;
    };

    QList<int> answers;
    QList<Shown> shown;

    int ask(const QString &caption, const QString &text, Buttons buttons, Icon icon) override
    {
        shown.append({caption, text, buttons, icon});
        return answers.isEmpty() ? NoResult : answers.takeFirst();
    }

    void notify(const QString &caption, const QString &text, Icon icon) override
    {
        shown.append({caption, text, Buttons::Ok, icon});
    }
};
