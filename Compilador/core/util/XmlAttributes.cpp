#include "core/util/XmlAttributes.h"

#include <limits>

namespace {

// Decimal only, optional sign, surrounding blanks tolerated as the platform's
// integer conversion did. Plain digits with an optional minus, as this
// program writes numbers, are read on the spot.
int viewToInt(QStringView text, bool *ok)
{
    const qsizetype n = text.size();
    const qsizetype first = n > 0 && text[0] == u'-' ? 1 : 0;
    if (n > first && n - first <= 10) {
        qint64 value = 0;
        qsizetype i = first;
        for (; i < n; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                break;
            value = value * 10 + (c - u'0');
        }
        if (first)
            value = -value;
        if (i == n && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            *ok = true;
            return int(value);
        }
    }
    return text.trimmed().toInt(ok, 10);
}

bool viewToBool(QStringView text, bool *ok)
{
    const QStringView t = text.trimmed();
    *ok = true;
    if (t.compare(QLatin1StringView("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1StringView("False"), Qt::CaseInsensitive) == 0)
        return false;
    const int n = viewToInt(t, ok);
    return *ok && n != 0;
}

} // namespace

int TextToInt(const QString &text, bool *ok)
{
    return viewToInt(text, ok);
}

bool TextToBool(const QString &text, bool *ok)
{
    return viewToBool(text, ok);
}

QString ReadAttrString(const QXmlStreamAttributes &attrs, const QString &name)
{
    return attrs.value(name).toString();
}

// The value is converted where it stands, without a copy of its text.
int ReadAttrInt(const QXmlStreamAttributes &attrs, const QString &name)
{
    return AttrValueToInt(attrs.value(name), name);
}

bool ReadAttrBool(const QXmlStreamAttributes &attrs, const QString &name)
{
    return AttrValueToBool(attrs.value(name), name);
}

namespace {

// An attribute's value read by `convert`: the type's zero when the attribute
// is empty or absent, a ConversionError naming the attribute and its
// `kind` of value when the text is not one.
template <typename T>
T convertedAttr(QStringView text, const QString &name, T (*convert)(QStringView, bool *), const char *kind)
{
    if (text.isEmpty())
        return T();
    bool ok = false;
    const T value = convert(text, &ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' não é um valor %2 válido (atributo %3)")
                                  .arg(text.left(64).toString(), QString::fromUtf8(kind), name)
                                  .toStdString());
    return value;
}

} // namespace

int AttrValueToInt(QStringView text, const QString &name)
{
    return convertedAttr(text, name, viewToInt, "inteiro");
}

bool AttrValueToBool(QStringView text, const QString &name)
{
    return convertedAttr(text, name, viewToBool, "booleano");
}
