#pragma once

#include <QString>

// What every listening socket of the program reports when its fixed port
// cannot be bound: another copy of the program (or another program) holds
// it. A listener on a port picked by the system keeps the network layer's
// own texts.
inline const QString PortInUseMessage = QStringLiteral("Ja existe um programa da Zentavo aberto no computador.");
