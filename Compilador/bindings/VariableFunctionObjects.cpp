/*
 * True for a name made only of spaces; a tab counts as content.
 */
#include "bindings/VariableFunctionObjects.h"

bool IsBlankName(const QString &text)
{
    for (QChar ch : text)
        if (ch != QLatin1Char(' '))
            return false;
    return true;
}
