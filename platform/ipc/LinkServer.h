#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace platform::ipc {

class LinkExecuteRequest;
class LocalListener;

// The server side of our stand-in for DDE: a program's main window serving
// "application|topic" ("Brevano Orvanto|BrevanoDoc") to the other programs of
// the same user. Each client connection carries one request (LinkWire.h):
// an open probe, one execute string that the handler accepts or refuses, or
// an activate request.
//
// The activate request stands in for bringing another program's window to
// the front by its title, which a desktop does not allow a program to do to
// another: the client asks, and the server's program raises its own main
// window. A server without an activate handler refuses it.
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
    // Runs for an activate request once the open handler took the link: the
    // program brings its main window to the front (restored when it was
    // minimised) and gives True, or False when it cannot (a modal dialog is
    // open); the client then gets a refusal.
    using ActivateHandler = std::function<bool()>;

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
    void setLinkActivateHandler(ActivateHandler handler) { m_activateHandler = std::move(handler); }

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
    LocalListener* m_server = nullptr;
    OpenHandler m_openHandler;
    ExecuteHandler m_executeHandler;
    ActivateHandler m_activateHandler;
    int m_requestTimeoutMs = 5000;
    int m_conversations = 0;
    bool m_nameTaken = false;
    QString m_errorString;
};

} // namespace platform::ipc
