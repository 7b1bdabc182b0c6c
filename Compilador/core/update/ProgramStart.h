#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Starts a program with no arguments, detached, in its own folder; returns
// whether it started. Callers that start other programs take one of these so
// tests record the request instead of running anything.
using ProgramStarter = std::function<bool(const QString &program)>;
bool StartProgramDetached(const QString &program);

// Whether an address can be reached before a download starts: the local
// machine always; any other host when a network interface other than the
// loopback is up with an address.
using ConnectionTest = std::function<bool(const QUrl &address)>;
bool ConnectionLooksAvailable(const QUrl &address);
