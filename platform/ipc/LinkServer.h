#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

namespace platform::ipc {

class LinkExecuteRequest;

// The server side of our stand-in for DDE: a program's main window serving
// "application|topic" ("Brevano Orvanto|BrevanoDoc") to the other programs of
// the same user. Each client connection carries one request (LinkWire.h):
// an open probe, or one execute string that the handler accepts or refuses.
//
//   LinkServer server(QStringLiteral("Brevano Orvanto"), QStringLiteral("BrevanoDoc"));
//   server.setLinkExecuteHandler([](LinkExecuteRequest& request) {
//       if (request.CmdStr().trimmed().startsWith(QLatin1String("ovdReloadText")))
//           request.setCancel(false);
//   });
//   if (!server.Listen())
//       ... the player or the authoring program already serves the name ...
//
// A peer of another user is dropped before a byte of it is read. Handlers run
// on the GUI thread from the event loop and may let events run themselves.
class LinkServer : public QObject
{
    Q_OBJECT

public:
    // Runs as each conversation opens (the probe, and each execute string
    // before the execute handler). Cancel is False on entry; True refuses
    // the link.
    using OpenHandler = std::function<void(bool& Cancel)>;
    using ExecuteHandler = std::function<void(LinkExecuteRequest& request)>;

    // Conversations at once; a client beyond them gets "busy".
    static constexpr int kMaxConversations = 32;

    LinkServer(QString application, QString topic, QObject* parent = nullptr);
    ~LinkServer() override;

    const QString& Application() const { return m_application; }
    const QString& LinkTopic() const { return m_topic; }

    // Starts serving. False when a program of this user serves the name
    // already (NameTaken) or the socket cannot be made; ErrorString says
    // which, and the program goes on without serving.
    bool Listen();
    // Stops serving; conversations under way are dropped.
    void Close();
    bool IsListening() const;
    bool NameTaken() const { return m_nameTaken; }
    const QString& ErrorString() const { return m_errorString; }

    // Without an execute handler every execute string is refused; without an
    // open handler every link is taken.
    void setLinkOpenHandler(OpenHandler handler) { m_openHandler = std::move(handler); }
    void setLinkExecuteHandler(ExecuteHandler handler) { m_executeHandler = std::move(handler); }

    // Milliseconds a connected client gets to send its whole request
    // (5000 unless set).
    void setRequestTimeout(int milliseconds) { m_requestTimeoutMs = milliseconds; }

signals:
    // A conversation that the open handler took has ended.
    void LinkClose();
    // A peer of this user broke the protocol (LinkErrors.h, LinkErr).
    void LinkError(int LinkErr);

private:
    friend class LinkConnection;
    void OnNewConnection();

    QString m_application;
    QString m_topic;
    QLocalServer* m_server = nullptr;
    OpenHandler m_openHandler;
    ExecuteHandler m_executeHandler;
    int m_requestTimeoutMs = 5000;
    int m_conversations = 0;
    bool m_nameTaken = false;
    QString m_errorString;
};

} // namespace platform::ipc
