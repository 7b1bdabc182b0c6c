/*
 * Converts between ints and bools, and reads real numbers: StrToReal tries the system locale, then
 * the C locale, and throws ConversionError when neither gives a finite number.
 */
#include "core/util/Conversions.h"

#include "core/util/XmlAttributes.h"

#include <QLocale>

#include <cmath>

bool IntToBool(int i)
{
    return i != 0;
}

int BoolToInt(bool b)
{
    return b ? 1 : 0;
}

double StrToReal(const QString &text)
{
    const QString t = text.trimmed();
    // Thousands separators are refused: "1,5" must never read as 15.
    for (QLocale locale : {QLocale(), QLocale::c()}) {
        locale.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        const double value = locale.toDouble(t, &ok);
        if (ok && std::isfinite(value))
            return value;
    }
    throw ConversionError("Tipo ou Formato não pode ser convertido para Real");
}
