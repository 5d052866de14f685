#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;
class QTimer;

namespace platform::ipc {

// One connection on a local stream socket whose address is a name in the
// abstract namespace (no file on disk): the name's UTF-8 bytes after a NUL,
// the address exactly as long as the name. That is the address Qt's own
// local socket uses with its abstract-namespace option, so a program of
// ours built on either reaches the other. Stands on the core of Qt alone:
// the socket's readiness reaches the event loop through socket notifiers.
//
//   LocalStream socket;
//   socket.ConnectTo(name);          // Connected, Connecting or Unconnected
//   socket.Write(request);           // leaves as the peer takes it
//   ... ReadyRead: socket.Read(8) ... Disconnected ...
//
// A connection the server's queue cannot take yet stays Connecting and is
// tried again until it connects (Connected), fails (Unconnected, with
// Disconnected) or Abort. The peer closing, or
// the connection breaking, ends it: Disconnected, after a last ReadyRead for
// what came before; the bytes received stay readable. Signals come from the
// event loop, never from within a call of this class, and a handler may
// delete the stream.
class LocalStream : public QObject
{
    Q_OBJECT

public:
    enum class State { Unconnected, Connecting, Connected, Closing };

    explicit LocalStream(QObject* parent = nullptr);
    ~LocalStream() override;

    // Connects to the server listening at the name. Unconnected at once, with
    // ErrorString, when nobody listens there.
    void ConnectTo(const QString& name);
    State state() const { return m_state; }
    // The socket's descriptor while Connected or Closing; -1 otherwise.
    int Descriptor() const { return m_state == State::Connected || m_state == State::Closing ? m_fd : -1; }
    const QString& ErrorString() const { return m_errorString; }

    // Takes up to the given number of bytes received so far.
    QByteArray Read(qint64 most);
    qint64 BytesAvailable() const { return m_received.size(); }
    // Stops taking bytes from the peer while this many wait to be read (0,
    // the default, for no limit).
    void SetReadLimit(qint64 bytes);

    // Sends the bytes, keeping what the peer cannot take yet for later.
    // Nothing is sent unless Connected.
    void Write(const QByteArray& bytes);
    // Ends the connection once the bytes written have left (Closing until
    // then); Disconnected follows.
    void DisconnectAfterWrite();
    // Ends the connection now, dropping bytes not sent; no signal follows.
    void Abort();

signals:
    void Connected();
    void ReadyRead();
    void Disconnected();

private:
    friend class LocalListener;
    // The address of the name in *address, with its length; 0 when the name
    // is empty or too long for an address.
    static unsigned AbstractAddress(const QString& name, void* address);
    // A connection a listener took.
    void Adopt(int fd);
    void TryConnect();
    void Watch();
    void OnReadable();
    void OnWritable();
    // Sends what it can of the bytes waiting; false when the connection broke.
    bool Flush();
    void WriteFailed();
    // Closes the socket and its notifiers.
    void CloseSocket();
    // Closes the connection and tells Disconnected from the event loop.
    void Lose();

    int m_fd = -1;
    State m_state = State::Unconnected;
    QString m_name;
    QString m_errorString;
    QByteArray m_received;
    QByteArray m_toSend;
    qint64 m_readLimit = 0;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
    QTimer* m_retry = nullptr;
    // Counts the connections this stream has made: a Disconnected told from
    // the event loop is for the connection it was meant for only.
    quint64 m_generation = 0;
};

} // namespace platform::ipc
