#pragma once

#include "platform/ipc/LinkWire.h"

#include <QObject>
#include <QString>

namespace platform::ipc {

// The client side of our stand-in for DDE, with the members a label control
// offered as a link destination: a manual link to "application|topic", and
// execute strings sent over it.
//
//   LinkClient lblDDE;
//   lblDDE.setLinkMode(LinkClient::LinkNone);
//   lblDDE.setLinkTopic(QStringLiteral("Brevano Text|BrevanoText"));
//   lblDDE.setLinkMode(LinkClient::LinkManual);   // throws when text does not run
//   lblDDE.LinkActivate();                         // the editor comes to the front
//   lblDDE.LinkExecute(QStringLiteral("TextOpenFile C:\\Testi\\a.atx"));
//   lblDDE.setLinkMode(LinkClient::LinkNone);
//
// Opening the link is a probe: it asks the server whether it takes the link
// and sends no execute string. Each LinkExecute is a conversation of its own
// (LinkWire.h). Only a server of this program's user is spoken to. While a
// call waits for its reply, events keep running (the user may click again,
// a server in this same program answers), up to LinkTimeout. Failures are
// thrown as platform::Error with the numbers of LinkErrors.h.
class LinkClient : public QObject
{
public:
    static constexpr int LinkNone = 0;
    static constexpr int LinkManual = 2;
    // LinkTimeout -1 waits this long, the longest there is.
    static constexpr int kLongestTimeout = 65535;

    explicit LinkClient(QObject* parent = nullptr);

    // "application|topic". A new topic closes an open link.
    const QString& LinkTopic() const { return m_topic; }
    void setLinkTopic(const QString& topic);

    // LinkNone closes the link; LinkManual opens it (the probe). Opening
    // throws when no server of this user answers (NoApplication), when it
    // does not take the link, or when the topic is not "application|topic"
    // (InvalidTopic). Automatic and notifying links are not offered.
    int LinkMode() const { return m_mode; }
    void setLinkMode(int mode);

    // Tenths of a second a call waits for its reply (50, five seconds, unless
    // set); -1 for the longest wait. Long work behind a deferred reply wants a
    // longer time.
    int LinkTimeout() const { return m_timeout; }
    void setLinkTimeout(int tenths) { m_timeout = tenths; }

    // Sends one execute string and returns once the server accepted it.
    // Throws NoChannel with no link open, Refused, Timeout, Busy,
    // ApplicationQuit or NoApplication.
    void LinkExecute(const QString& command);

    // Asks the server's program to bring its main window to the front, in
    // place of activating a window by its title. Returns once it did; throws
    // NoChannel with no link open, Refused when the server does not offer it
    // or cannot come to the front now, and as LinkExecute does otherwise.
    void LinkActivate();

private:
    // One conversation; gives the server's status or throws.
    wire::Status Exchange(wire::Kind kind, const QString& command, const QString& member);
    int TimeoutMilliseconds() const;

    QString m_topic;
    int m_mode = LinkNone;
    int m_timeout = 50;
};

} // namespace platform::ipc
