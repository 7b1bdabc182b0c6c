#include "platform/widgets/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

CursorOverride::CursorOverride(Qt::CursorShape shape, bool onlyOverAnother)
    : m_set(qobject_cast<QGuiApplication *>(QCoreApplication::instance())
            && (!onlyOverAnother || QGuiApplication::overrideCursor()))
{
    if (m_set)
        QGuiApplication::setOverrideCursor(QCursor(shape));
}

CursorOverride::~CursorOverride()
{
    if (m_set)
        QGuiApplication::restoreOverrideCursor();
}
