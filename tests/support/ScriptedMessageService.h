#pragma once

#include "platform/widgets/MessageService.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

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
    // Told each question as it is asked, before it is answered: a test can
    // look at what the disk held at that moment.
    std::function<void(const QString &text)> asked;

    int ask(const QString &caption, const QString &text, Buttons buttons, Icon icon) override
    {
        if (asked)
            asked(text);
        shown.append({caption, text, buttons, icon});
        return answers.isEmpty() ? NoResult : answers.takeFirst();
    }

    void notify(const QString &caption, const QString &text, Icon icon) override
    {
        shown.append({caption, text, Buttons::Ok, icon});
    }

    // The texts and the captions of what was shown, in order.
    QStringList texts() const { return each(&Shown::text); }
    QStringList captions() const { return each(&Shown::caption); }

private:
    QStringList each(QString Shown::*field) const
    {
        QStringList all;
        for (const Shown &s : shown)
            all << s.*field;
        return all;
    }
};
