// The bytes of a conversation, checked against requests and replies written
// by hand from the field table of the wire format.
#include "platform/ipc/LinkWire.h"

#include <QByteArray>
#include <gtest/gtest.h>

using namespace platform::ipc::wire;

namespace {

// Neighbouring literals join before the call, so the gaps in the tests only mark fields:
// "42444445" "01" is one string of ten digits and gives five bytes. fromHex skips characters that
// are not hex digits instead of failing, so a typing slip changes the frame without notice.
QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

} // namespace

// A request is a ten-byte header (four of magic, one of version, one of kind, four of length) with
// the command behind it; a reply is eight bytes and has no length. The bytes are spelled out
// because a round trip through encoder and parser would still pass if both changed together.
TEST(LinkWire, RequestsAndRepliesHaveTheDocumentedBytes)
{
    // "BDDE", version 1, kind 1, length 0.
    EXPECT_EQ(EncodeRequest(Kind::Open), Hex("42444445" "01" "01" "00000000"));
    // Kind 2, length 12 little-endian, "ovdReloadPly".
    EXPECT_EQ(EncodeRequest(Kind::Execute, QStringLiteral("ovdReloadPly")),
              Hex("42444445" "01" "02" "0c000000" "6f7664" "52656c6f6164" "506c79"));
    // Blanks, backslashes and accents travel as UTF-8: "è" is C3 A8.
    EXPECT_EQ(EncodeRequest(Kind::Execute, QStringLiteral("a \\è")), Hex("42444445" "01" "02" "05000000" "61205cc3a8"));
    // Kind 3, activate, carries no command.
    EXPECT_EQ(EncodeRequest(Kind::Activate), Hex("42444445" "01" "03" "00000000"));
    // A reply's kind byte is the request's kind with the top bit set, so 2 gives 82; the status
    // and a zero byte follow.
    EXPECT_EQ(EncodeReply(2, Status::Accepted), Hex("42444445" "01" "82" "00" "00"));
    EXPECT_EQ(EncodeReply(3, Status::Refused), Hex("42444445" "01" "83" "01" "00"));
    EXPECT_EQ(EncodeReply(1, Status::Refused), Hex("42444445" "01" "81" "01" "00"));
    // Kind 0 leaves the bare top bit, 80: a reply that names no request.
    EXPECT_EQ(EncodeReply(0, Status::Busy), Hex("42444445" "01" "80" "03" "00"));
}

TEST(LinkWire, HandWrittenRequestsAreRead)
{
    const ParseResult open = ParseRequest(Hex("42444445" "01" "01" "00000000"));
    ASSERT_EQ(open.state, ParseState::Complete);
    EXPECT_EQ(open.request.kind, Kind::Open);
    EXPECT_TRUE(open.request.command.isEmpty());

    const ParseResult activate = ParseRequest(Hex("42444445" "01" "03" "00000000"));
    ASSERT_EQ(activate.state, ParseState::Complete);
    EXPECT_EQ(activate.request.kind, Kind::Activate);

    // Length 13 counts UTF-8 bytes, not characters: the command has 12 characters, but its "è"
    // takes two bytes. The two blanks at the end belong to the command and must not be trimmed.
    const ParseResult execute = ParseRequest(Hex("42444445" "01" "02" "0d000000" "5b72617465203520c3a85d" "2020"));
    ASSERT_EQ(execute.state, ParseState::Complete);
    EXPECT_EQ(execute.request.kind, Kind::Execute);
    EXPECT_EQ(execute.request.command, QStringLiteral("[rate 5 è]  "));

    // The same request as it trickles in: incomplete up to its last byte.
    const QByteArray whole = EncodeRequest(Kind::Execute, QStringLiteral("[down ctv]"));
    // The frame has 20 bytes, 10 of header and 10 of command, so n runs from 0 to 19. An empty
    // buffer counts as incomplete too, not as malformed.
    for (int n = 0; n < whole.size(); ++n)
        EXPECT_EQ(ParseRequest(whole.left(n)).state, ParseState::Incomplete) << n;
}

TEST(LinkWire, BadRequestsAreRefusedAsSoonAsTheirBytesShowIt)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        ParseState state;
    };
    // Rows cut off right after the bad byte expect a verdict without waiting for the rest. Lengths
    // are little-endian: "01000100" is 0x00010001, or 65537, and neither TooLarge row carries
    // command bytes, so the header alone decides. A lone "c3" with length 1 is malformed, not
    // incomplete, because the frame itself is whole.
    const Case cases[] = {
        {"wrong first byte", Hex("43"), ParseState::Malformed},
        {"wrong magic", Hex("42444446"), ParseState::Malformed},
        {"text instead of a frame", QByteArray("ovdReloadText"), ParseState::Malformed},
        {"version 2", Hex("42444445" "02"), ParseState::Malformed},
        {"kind 0", Hex("42444445" "01" "00"), ParseState::Malformed},
        {"kind 4", Hex("42444445" "01" "04"), ParseState::Malformed},
        {"open with a command", Hex("42444445" "01" "01" "01000000" "41"), ParseState::Malformed},
        {"activate with a command", Hex("42444445" "01" "03" "01000000" "41"), ParseState::Malformed},
        {"a byte after the command", Hex("42444445" "01" "02" "01000000" "41" "41"), ParseState::Malformed},
        {"a second request after an open", EncodeRequest(Kind::Open) + EncodeRequest(Kind::Open), ParseState::Malformed},
        {"invalid UTF-8", Hex("42444445" "01" "02" "02000000" "c328"), ParseState::Malformed},
        {"cut UTF-8 sequence", Hex("42444445" "01" "02" "01000000" "c3"), ParseState::Malformed},
        {"NUL in the command", Hex("42444445" "01" "02" "03000000" "610062"), ParseState::Malformed},
        {"one byte over the limit", Hex("42444445" "01" "02" "01000100"), ParseState::TooLarge},
        {"four gigabytes announced", Hex("42444445" "01" "02" "ffffffff"), ParseState::TooLarge},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseRequest(c.bytes).state, c.state) << c.name;

    // The longest command is still taken.
    const QByteArray longest = EncodeRequest(Kind::Execute, QString(int(kMaxCommandBytes), QLatin1Char('x')));
    // The limit is inclusive. "x" takes one byte in UTF-8, so the character count used here equals
    // the byte count.
    EXPECT_EQ(ParseRequest(longest).state, ParseState::Complete);
}

TEST(LinkWire, RepliesAreCheckedAgainstTheRequest)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        Kind kind;
        // nullopt marks a reply that must not be taken as an answer to this kind.
        std::optional<Status> status;
    };
    // Asking with execute expects 82; a bare 80 passes only in the busy and malformed rows. The
    // size must match exactly, so seven and nine bytes both fail.
    const Case cases[] = {
        {"execute accepted", Hex("42444445" "01" "82" "00" "00"), Kind::Execute, Status::Accepted},
        {"execute refused", Hex("42444445" "01" "82" "01" "00"), Kind::Execute, Status::Refused},
        {"open accepted", Hex("42444445" "01" "81" "00" "00"), Kind::Open, Status::Accepted},
        {"activate refused", Hex("42444445" "01" "83" "01" "00"), Kind::Activate, Status::Refused},
        {"busy names no kind", Hex("42444445" "01" "80" "03" "00"), Kind::Execute, Status::Busy},
        {"malformed names no kind", Hex("42444445" "01" "80" "02" "00"), Kind::Open, Status::Malformed},
        {"accepted must name the kind", Hex("42444445" "01" "80" "00" "00"), Kind::Execute, std::nullopt},
        {"reply to another kind", Hex("42444445" "01" "81" "00" "00"), Kind::Execute, std::nullopt},
        {"unknown status", Hex("42444445" "01" "82" "04" "00"), Kind::Execute, std::nullopt},
        {"last byte not 0", Hex("42444445" "01" "82" "00" "01"), Kind::Execute, std::nullopt},
        {"short", Hex("42444445" "01" "82" "00"), Kind::Execute, std::nullopt},
        {"a byte too many", Hex("42444445" "01" "82" "00" "00" "00"), Kind::Execute, std::nullopt},
        {"wrong version", Hex("42444445" "02" "82" "00" "00"), Kind::Execute, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseReply(c.bytes, c.kind), c.status) << c.name;
}
