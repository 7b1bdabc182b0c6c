#include "platform/widgets/ProgramActivity.h"

#include <QApplication>

ProgramActivity &ProgramActivity::instance()
{
    static ProgramActivity activity;
    return activity;
}

bool ProgramActivity::questionOpen() const
{
    if (m_questions > 0)
        return true;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    return QApplication::activeModalWidget() || QApplication::activePopupWidget();
}

ProgramActivity::Mark::Mark(Kind kind)
    : m_kind(kind)
{
    ProgramActivity &activity = instance();
    ++(kind == Kind::Question ? activity.m_questions : activity.m_work);
}

ProgramActivity::Mark::~Mark()
{
    ProgramActivity &activity = instance();
    --(m_kind == Kind::Question ? activity.m_questions : activity.m_work);
    emit activity.markReleased();
}
