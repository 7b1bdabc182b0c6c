#pragma once

// Single records the tests set a few fields of, beside the whole projects of
// SampleProjectBuilder. Widget-free: it links only the model.

#include "core/model/Types_Zent.h"

#include <QString>

// A module of the project's list: its name, its type code and, where a test
// reads it, its MAC address.
inline TModulosNome SampleModule(const QString &name, int typeCode, const QString &mac = {})
{
    return TModulosNome{.nomemac = mac, .nomenome = name, .nometipo = typeCode, .irsetup = {}, .serial = {}, .canais = {}};
}
