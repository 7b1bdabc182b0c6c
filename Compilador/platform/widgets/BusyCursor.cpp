#include "platform/widgets/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

bool hasGui()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

BusyCursor::BusyCursor() : m_set(hasGui())
{
    if (m_set)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor()
{
    if (m_set)
        QGuiApplication::restoreOverrideCursor();
}

OrdinaryCursor::OrdinaryCursor() : m_set(hasGui() && QGuiApplication::overrideCursor())
{
    if (m_set)
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}

OrdinaryCursor::~OrdinaryCursor()
{
    if (m_set)
        QGuiApplication::restoreOverrideCursor();
}
