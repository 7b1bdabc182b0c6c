/*
 * Finds free component names under an owner by testing all its descendants without regard to case,
 * numbering after a base taken from the class name when a name is taken.
 */
#include "designer/DsnNaming.h"

#include <QObject>

QString ComponentBaseName(const QByteArray &className)
{
    return QString::fromLatin1(className.mid(1));
}

bool OwnerHasComponent(const QObject *owner, const QString &name)
{
    if (!owner || name.isEmpty())
        return false;
    // findChildren searches recursively by default, so names of nested children count as taken
    // too.
    const QList<QObject *> components = owner->findChildren<QObject *>();
    return std::any_of(components.cbegin(), components.cend(), [&name](const QObject *component) {
        return component->objectName().compare(name, Qt::CaseInsensitive) == 0;
    });
}

QString FirstFreeName(const QObject *owner, const QString &base)
{
    // Each try rescans the children; with Button1 and Button2 taken, base "Button" returns
    // Button3.
    for (int number = 1;; ++number) {
        const QString name = base + QString::number(number);
        if (!OwnerHasComponent(owner, name))
            return name;
    }
}

QString UniqueReaderName(const QObject *owner, const QByteArray &className, const QString &name)
{
    if (name.isEmpty() || !OwnerHasComponent(owner, name))
        return name;
    return FirstFreeName(owner, ComponentBaseName(className));
}
