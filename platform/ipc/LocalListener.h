#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace platform::ipc {

class LocalStream;

// A local stream socket listening at a name in the abstract namespace
// (LocalStream.h has the address), on the core of Qt alone. Only one
// listener of the machine holds a name at a time, whatever its user; the
// name goes with the listener, or with its process.
class LocalListener : public QObject
{
    Q_OBJECT

public:
    explicit LocalListener(QObject* parent = nullptr);
    ~LocalListener() override;

    // Listens at the name, with room for the given number of connections
    // waiting to be taken. False when it cannot: AddressInUse says whether
    // because the name is held, ErrorString says why.
    bool Listen(const QString& name, int backlog);
    // Stops listening; connections already taken go on.
    void Close();
    bool IsListening() const { return m_fd >= 0; }
    bool AddressInUse() const { return m_addressInUse; }
    const QString& ErrorString() const { return m_errorString; }

    // The next connection waiting, connected and without a parent; null
    // when none waits.
    LocalStream* Accept();

signals:
    // Connections wait to be taken; told again while some still wait.
    void NewConnection();

private:
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    bool m_addressInUse = false;
    QString m_errorString;
};

} // namespace platform::ipc
