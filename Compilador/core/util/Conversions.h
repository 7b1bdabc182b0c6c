#pragma once

#include <QString>

bool IntToBool(int i);
// 1 for true, 0 for false (how the project file stores its 0/1 flags).
int BoolToInt(bool b);

// A real number written with the system's decimal separator or with a point.
// Raises ConversionError ("Tipo ou Formato não pode ser convertido para Real")
// for anything else.
double StrToReal(const QString &text);
