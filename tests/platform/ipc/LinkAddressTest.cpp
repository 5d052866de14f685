// Socket names of "application|topic" and the check of the peer's user.
#include "platform/ipc/LinkAddress.h"
#include "platform/ipc/PeerCredentials.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

using namespace platform::ipc;

// Only the first bar separates: "a|b|c" gives "a" and "b|c". Blanks around the parts are kept, and
// a topic with no bar or with nothing on one side of it gives no value.
TEST(LinkAddress, LinkTopicSplitsAtTheFirstBar)
{
    struct Case
    {
        const char* topic;
        bool valid;
        const char* application;
        const char* rest;
    };
    const Case cases[] = {
        {"Brevano Orvanto|BrevanoDoc", true, "Brevano Orvanto", "BrevanoDoc"},
        {"TTS|synt", true, "TTS", "synt"},
        {" a | b ", true, " a ", " b "},
        {"a|b|c", true, "a", "b|c"},
        {"", false, "", ""},
        {"TTS", false, "", ""},
        {"|synt", false, "", ""},
        {"TTS|", false, "", ""},
    };
    for (const Case& c : cases) {
        const auto parts = SplitLinkTopic(QString::fromUtf8(c.topic));
        ASSERT_EQ(parts.has_value(), c.valid) << c.topic;
        if (parts) {
            EXPECT_EQ(parts->application, QString::fromUtf8(c.application)) << c.topic;
            EXPECT_EQ(parts->topic, QString::fromUtf8(c.rest)) << c.topic;
        }
    }
}

TEST(LinkAddress, SocketNamesCarryTheUserAndKeepEveryCharacter)
{
    // The user id is passed in here, so the expected name can be written out in full.
    const QString doc = SocketName(QStringLiteral("Brevano Orvanto"), QStringLiteral("BrevanoDoc"), 1000);
    EXPECT_EQ(doc, QStringLiteral("brevano-dde.1000.brevano%20orvanto|brevanodoc"));
    // Each user has names of their own.
    EXPECT_NE(SocketName(QStringLiteral("TTS"), QStringLiteral("synt"), 1000),
              SocketName(QStringLiteral("TTS"), QStringLiteral("synt"), 1001));
    // Case does not matter; blanks, bars and accents do.
    EXPECT_EQ(SocketName(QStringLiteral("BREVANO ORVANTO"), QStringLiteral("brevanodoc"), 1000), doc);
    EXPECT_NE(SocketName(QStringLiteral("BrevanoOrvanto"), QStringLiteral("BrevanoDoc"), 1000), doc);
    // Both pairs would read "brevano|orvanto|brevanodoc" if simply joined, so a bar inside a part
    // must be written differently from the one that separates the parts.
    EXPECT_NE(SocketName(QStringLiteral("Brevano"), QStringLiteral("Orvanto|BrevanoDoc"), 1000),
              SocketName(QStringLiteral("Brevano|Orvanto"), QStringLiteral("BrevanoDoc"), 1000));
    EXPECT_NE(SocketName(QStringLiteral("Città"), QStringLiteral("t"), 1000),
              SocketName(QStringLiteral("Citta"), QStringLiteral("t"), 1000));
}

// Programs started with one settings folder find each other, and never the
// programs of the same user started with another (another desktop session, or
// a test on a screen of its own).
TEST(LinkAddress, EachSettingsFolderIsASessionOfItsOwn)
{
    // The environment belongs to the whole process, so the value is put back at the end. The
    // checks in between are all EXPECT: an ASSERT that failed would return before that.
    const QByteArray kept = qgetenv("BREVANO_WINDIR");
    const auto nameIn = [](const QByteArray& settings) {
        if (settings.isEmpty())
            qunsetenv("BREVANO_WINDIR");
        else
            qputenv("BREVANO_WINDIR", settings);
        // Without a user id, SocketName takes the user and the settings folder from the process
        // itself.
        return SocketName(QStringLiteral("Brevano Orvanto"), QStringLiteral("BrevanoDoc"));
    };
    // The form with a user id leaves the settings folder out, so it is what the short form must
    // give when no folder is set.
    const QString user = SocketName(QStringLiteral("Brevano Orvanto"), QStringLiteral("BrevanoDoc"), quint32(::geteuid()));
    EXPECT_EQ(nameIn(QByteArray()), user);
    const QString first = nameIn("/tmp/uno");
    EXPECT_EQ(nameIn("/tmp/uno"), first);
    EXPECT_NE(first, user);
    EXPECT_NE(nameIn("/tmp/due"), first);
    // The session's part stands between the user id and the application, and these two checks
    // leave its spelling open.
    EXPECT_TRUE(first.startsWith(QStringLiteral("brevano-dde.%1.").arg(::geteuid()))) << first.toStdString();
    EXPECT_TRUE(first.endsWith(QStringLiteral(".brevano%20orvanto|brevanodoc"))) << first.toStdString();
    // A long name is still digested to fit a socket address.
    qputenv("BREVANO_WINDIR", "/tmp/uno");
    EXPECT_LE(SocketName(QString(200, QLatin1Char('a')), QStringLiteral("t")).toUtf8().size(), 107);
    qputenv("BREVANO_WINDIR", kept);
}

TEST(LinkAddress, LongNamesFitASocketAddressAndStayApart)
{
    // The largest 32-bit user id makes the readable beginning as long as it can get.
    const QString a = SocketName(QString(300, QLatin1Char('a')), QStringLiteral("x"), 4294967295u);
    const QString b = SocketName(QString(300, QLatin1Char('a')), QStringLiteral("y"), 4294967295u);
    EXPECT_LE(a.toUtf8().size(), 106); // 108 bytes of address less the leading and the final NUL
    // The user id stays readable in a shortened name, and # stands where the application would
    // begin.
    EXPECT_TRUE(a.startsWith(QStringLiteral("brevano-dde.4294967295.#")));
    // The two differ only in the topic, after 300 equal letters; a name merely cut to length would
    // make them the same.
    EXPECT_NE(a, b);
}

// The peer's user id must equal our own, and nothing else counts: sharing a group does not help,
// root gets no exception in either direction, and a peer that could not be identified is refused.
TEST(PeerCredentials, OnlyAKnownPeerOfTheSameUserIsAllowed)
{
    struct Case
    {
        const char* name;
        std::optional<PeerIdentity> peer;
        quint32 own;
        bool allowed;
    };
    const Case cases[] = {
        {"same user", PeerIdentity{42, 1000, 1000}, 1000, true},
        {"another user", PeerIdentity{42, 1001, 1000}, 1000, false},
        {"another user in the same group", PeerIdentity{42, 1001, 100}, 1000, false},
        {"root peer of a user", PeerIdentity{42, 0, 0}, 1000, false},
        {"user peer of root", PeerIdentity{42, 1000, 1000}, 0, false},
        {"root and root", PeerIdentity{1, 0, 0}, 0, true},
        {"unknown peer", std::nullopt, 1000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PeerAllowed(c.peer, c.own), c.allowed) << c.name;
}

TEST(PeerCredentials, TheKernelNamesThePeerOfAConnectedSocket)
{
    // Both ends are made by this process, so the peer the kernel names must be this process and
    // its user.
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    // Read while the descriptors are open; the result is checked after both are closed, so a
    // failed ASSERT leaves none open.
    const auto peer = PeerCredentials(fds[0]);
    ::close(fds[0]);
    ::close(fds[1]);
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->uid, OwnUserId());
    EXPECT_EQ(peer->pid, QCoreApplication::applicationPid());
    // A descriptor that is not a socket gives no identity, which PeerAllowed then refuses.
    EXPECT_FALSE(PeerCredentials(-1));
}
