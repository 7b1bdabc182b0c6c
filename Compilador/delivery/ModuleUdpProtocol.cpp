/*
 * Builds the byte strings the automation modules accept and reads their status replies into the
 * feedback table. Each builder returns an empty array for input it refuses, and the link treats an
 * empty array as nothing to send. ApplyModuleStatus chains ParseModuleStatus and
 * FindFeedbackModule, so a reply changes only the entry whose name matches exactly.
 */
#include "delivery/ModuleUdpProtocol.h"

#include <algorithm>

namespace {

constexpr char End = char(0xFF);
constexpr char StatusReply = char(0x64);

char lowByte(int value)
{
    return char(value & 0xFF);
}

} // namespace

QByteArray SceneDatagram(int number)
{
    // Only the low byte counts: 258 becomes scene 2, and -1 becomes 255, which the next check
    // refuses.
    const quint8 scene = quint8(number & 0xFF);
    if (scene >= 254)
        return {};
    return QByteArray{"\x02\x00", 2} + char(scene) + End;
}

QByteArray StatusRequestDatagram()
{
    return QByteArray{"\x0A\x00\xFF", 3};
}

QByteArray ModuleCommandDatagram(const QString &module, int function, int value)
{
    // The name is checked in characters before conversion, so the name field is exactly
    // ModuleNameLength bytes and the datagram's layout stays fixed.
    if (module.size() != ModuleNameLength)
        return {};
    QByteArray name = module.toLatin1();
    QByteArray datagram{"\x14\x00", 2};
    datagram += name;
    datagram += lowByte(function);
    datagram += lowByte(value);
    datagram += End;
    return datagram;
}

QByteArray IrCommandDatagram(const QString &module, int function)
{
    return ModuleCommandDatagram(module, function, 0);
}

std::optional<TModuleStatus> ParseModuleStatus(const QByteArray &datagram)
{
    // A wrong length or a wrong first byte means nothing is parsed, so a stray datagram never
    // touches the table; the second byte is not checked.
    if (datagram.size() != ModuleStatusLength || datagram.at(0) != StatusReply)
        return std::nullopt;
    TModuleStatus status;
    status.nome = QString::fromLatin1(datagram.mid(2, ModuleNameLength));
    for (int i = 0; i < FeedbackChannelCount; ++i)
        status.valores[size_t(i)] = quint8(datagram.at(2 + ModuleNameLength + i));
    return status;
}

int FindFeedbackModule(const QString &name, const TModulosFeedBackGeral &table)
{
    for (qsizetype i = 0; i < table.size(); ++i) {
        if (table.at(i).nome == name)
            return int(i);
    }
    return -1;
}

int ApplyModuleStatus(TModulosFeedBackGeral &table, const QByteArray &datagram)
{
    const std::optional<TModuleStatus> status = ParseModuleStatus(datagram);
    if (!status)
        return -1;
    const int index = FindFeedbackModule(status->nome, table);
    // Only the first entry with the name gets the values, and all eight channels are replaced
    // together; a later entry with the same name keeps its values.
    if (index >= 0)
        table[index].valores = status->valores;
    return index;
}

int StatusPollInterval(int draw)
{
    // Draw 2 gives 1800 + 600 × 2 = 3000 ms; a draw of 7 is clamped to 4 and gives 4200 ms.
    return 1800 + 600 * std::clamp(draw, 0, 4);
}
