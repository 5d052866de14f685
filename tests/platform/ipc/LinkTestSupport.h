#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/ipc/LocalStream.h"
#include "platform/ui/Events.h"
#include "tests/platform/richtext/TestPrint.h"
#include "tests/support/EventWait.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <functional>
#include <optional>

namespace linktest {

constexpr const char* kApplication = "Brevano Prova";

// A topic no other test program on this machine serves at the same time.
inline QString UniqueTopic()
{
    static int count = 0;
    return QStringLiteral("Argomento %1-%2").arg(QCoreApplication::applicationPid()).arg(++count);
}

// Lets events run until the condition holds; false when the time ran out.
inline bool WaitFor(const std::function<bool()>& condition, int milliseconds = testsupport::kEventWaitMilliseconds)
{
    const qint64 end = platform::MonotonicMilliseconds() + milliseconds;
    while (!condition()) {
        if (platform::MonotonicMilliseconds() >= end)
            return false;
        platform::WaitMilliseconds(5);
    }
    return true;
}

// The error number a call throws; nullopt when it does not throw.
inline std::optional<int> ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const platform::Error& error) {
        return error.number();
    }
    return std::nullopt;
}

// Sends raw bytes to a socket name and gives what came back before the server
// closed the connection (events run meanwhile, so a server of this program
// answers).
inline QByteArray RawExchange(const QString& socketName, const QByteArray& bytes, bool* closed = nullptr)
{
    platform::ipc::LocalStream socket;
    socket.ConnectTo(socketName);
    if (socket.state() != platform::ipc::LocalStream::State::Connected)
        return QByteArray("not connected");
    socket.Write(bytes);
    QByteArray received;
    QObject::connect(&socket, &platform::ipc::LocalStream::ReadyRead,
                     [&] { received += socket.Read(socket.BytesAvailable()); });
    const bool ended = WaitFor([&] { return socket.state() == platform::ipc::LocalStream::State::Unconnected; });
    received += socket.Read(socket.BytesAvailable());
    if (closed)
        *closed = ended;
    return received;
}

} // namespace linktest
