#pragma once

#include <QByteArray>
#include <QString>

class QObject;

// Names of new, pasted and loaded components: unique among the components
// of their owner, compared without regard to case.

// The class name without its first letter ("PNGButton" for "TPNGButton").
QString ComponentBaseName(const QByteArray &className);
bool OwnerHasComponent(const QObject *owner, const QString &name);
// base followed by the first number 1, 2, 3, ... that names no component.
QString FirstFreeName(const QObject *owner, const QString &base);
// The name a component read from a stream gets: a taken name becomes the
// first free name of its class, a free one stays, an empty one stays empty.
QString UniqueReaderName(const QObject *owner, const QByteArray &className, const QString &name);
