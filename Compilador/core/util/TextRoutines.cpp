/*
 * Text helpers for a 1-based character range, splitting that keeps empty pieces, the pieces
 * between opening and closing characters, and suffix tests and edits that fold only the ASCII
 * letters.
 */
#include "core/util/TextRoutines.h"


QString CopyRange(const QString &text, int first, int last)
{
    if (last < first)
        return QString();
    // Positions are 1-based, so the copy starts at first - 1: first 2, last 4 on "abcdef" gives
    // mid(1, 3), "bcd".
    return text.mid(first - 1, last - first + 1);
}

QStringList SplitString(const QString &text, QChar separator)
{
    return text.split(separator, Qt::KeepEmptyParts);
}

QStringList ExtractBetween(const QString &text, QChar opening, QChar closing)
{
    QStringList pieces;
    qsizetype p = 0;
    while (p < text.size()) {
        if (text.at(p) != opening) {
            ++p;
            continue;
        }
        // The closing character is looked for from the opening one on, so
        // equal characters give empty pieces.
        const qsizetype q = text.indexOf(closing, p);
        if (q < 0) {
            // An opening with no closing after it makes the rest of the text the last piece.
            pieces.append(text.mid(p + 1));
            break;
        }
        pieces.append(q > p ? text.mid(p + 1, q - p - 1) : QString());
        p = q + 1;
    }
    return pieces;
}

bool EndsWithText(const QString &text, const QString &suffix)
{
    // Both sides are folded first, so "a.ZIP" ends with ".zip".
    return AsciiUpper(text).endsWith(AsciiUpper(suffix), Qt::CaseSensitive);
}

QString EnsureSuffix(const QString &text, const QString &suffix)
{
    return EndsWithText(text, suffix) ? text : text + suffix;
}

QString RemoveSuffix(const QString &text, const QString &suffix)
{
    // Unlike EndsWithText, case counts here: "A.ZIP" without ".zip" gives empty text.
    if (!text.endsWith(suffix, Qt::CaseSensitive))
        return QString();
    return text.left(text.size() - suffix.size());
}

QString AsciiUpper(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return out;
}
