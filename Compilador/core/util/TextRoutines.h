#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Characters from the 1-based position first to last, both included; empty
// when last is smaller than first.
QString CopyRange(const QString &text, int first, int last);

// The pieces between separators, empty pieces included: "a,,b" gives a, "" and
// b; an empty text gives one empty piece.
QStringList SplitString(const QString &text, QChar separator);

// The texts that follow each opening character up to the next closing
// character (or up to the end when none follows).
QStringList ExtractBetween(const QString &text, QChar opening, QChar closing);

// Suffix handling for file names. EndsWithText compares with the ASCII
// letters a to z upper-cased; RemoveSuffix compares exactly and gives empty
// text when the suffix is not there.
bool EndsWithText(const QString &text, const QString &suffix);
QString EnsureSuffix(const QString &text, const QString &suffix);
QString RemoveSuffix(const QString &text, const QString &suffix);

// Upper-cases the ASCII letters a to z only; accented letters stay as they are.
QString AsciiUpper(const QString &text);
