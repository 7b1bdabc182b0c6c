#pragma once

#include <QString>

class QIODevice;

// Why the system refused a file operation, told in Portuguese: the system's
// own reasons come in the language of its installation (English on most),
// and a message to the user is Portuguese throughout.

// The reason for a C library error number (errno); a number without a text
// of its own is named as the system's error of that number.
QString SystemErrorText(int errorNumber);

// The reason a file's (or another device's) last operation failed: the
// system's reason when the device's text is one (Qt passes it on as the
// system gives it), else a text for the kind of failure.
QString FileErrorText(const QIODevice &device);

// The error number whose system text reads `text`, in the language the
// system uses now; 0 when no number has that text.
int SystemErrorNumberOf(const QString &text);
