#include "core/util/XmlAttributes.h"

QString ReadAttrString(const QXmlStreamAttributes &attrs, const QString &name)
{
    return attrs.value(name).toString();
}

int TextToInt(const QString &text, bool *ok)
{
    // Decimal only, optional sign, surrounding blanks tolerated as the
    // platform's integer conversion did.
    const QString t = text.trimmed();
    return t.toInt(ok, 10);
}

bool TextToBool(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    *ok = true;
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    const int n = TextToInt(t, ok);
    return *ok && n != 0;
}

int ReadAttrInt(const QXmlStreamAttributes &attrs, const QString &name)
{
    const QString text = attrs.value(name).toString();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int value = TextToInt(text, &ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' não é um valor inteiro válido (atributo %2)")
                                  .arg(text.left(64), name)
                                  .toStdString());
    return value;
}

bool ReadAttrBool(const QXmlStreamAttributes &attrs, const QString &name)
{
    const QString text = attrs.value(name).toString();
    if (text.isEmpty())
        return false;
    bool ok = false;
    const bool value = TextToBool(text, &ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' não é um valor booleano válido (atributo %2)")
                                  .arg(text.left(64), name)
                                  .toStdString());
    return value;
}
