#pragma once

#include "core/model/Types_Zent.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// The datagrams the automation modules understand on the local network, and
// the status reply they send back. Building and reading only; sending is the
// link's job.

// Port the modules listen and answer on.
inline constexpr quint16 ModuleUdpPort = 8760;
// Characters of a module name on the wire: a name of any other length is not
// addressable.
inline constexpr int ModuleNameLength = 8;
// Length of a module's status reply.
inline constexpr int ModuleStatusLength = 19;
// Datagrams longer than this are dropped unread.
inline constexpr int MaximumModuleDatagram = 256;

// Runs scene `number` (its low byte): 02 00 n FF. Empty for 254 and 255,
// which are not scene numbers.
QByteArray SceneDatagram(int number);
// Asks every module for its channel values: 0A 00 FF.
QByteArray StatusRequestDatagram();
// Sets a relay, dimmer or scheduler channel: 14 00 name(8) function value FF,
// function and value as their low bytes. Empty unless the name has exactly
// eight characters.
QByteArray ModuleCommandDatagram(const QString &module, int function, int value);
// Runs an IR or serial function: a module command with value 0.
QByteArray IrCommandDatagram(const QString &module, int function);

// A module's reply: its name and its eight channel values in order.
struct TModuleStatus {
    QString nome;
    std::array<quint8, FeedbackChannelCount> valores{};
};

// The reply in datagram: 19 bytes starting with 0x64, the name in bytes 2 to
// 9 and the values in bytes 10 to 17. Nothing for anything else.
std::optional<TModuleStatus> ParseModuleStatus(const QByteArray &datagram);

// Index of the first entry named exactly `name` (case counts); -1 if none.
int FindFeedbackModule(const QString &name, const TModulosFeedBackGeral &table);

// Replaces the values of the entry the reply names. Returns its index, or -1
// when the datagram is no status reply or names no module of the table.
int ApplyModuleStatus(TModulosFeedBackGeral &table, const QByteArray &datagram);

// The status poll's next interval from a draw r of 0 to 4: 1800, 2400, 3000,
// 3600 or 4200 ms. A draw outside the range is clamped into it.
int StatusPollInterval(int draw);
// The interval of the first status poll.
inline constexpr int FirstStatusPollInterval = 2000;
