/*
 * Turns requests and replies into bytes and back, with Prefix shared by both encoders and the
 * reply check. ParseRequest keeps no state between calls: it judges the whole buffer from its
 * first byte and says whether to wait, act or give up. ParseReply expects a whole reply and ties
 * it to the kind that was asked.
 */
#include "platform/ipc/LinkWire.h"

#include <QStringDecoder>
#include <QtEndian>

namespace platform::ipc::wire {

namespace {

constexpr char kMagic[4] = {'B', 'D', 'D', 'E'};
constexpr quint8 kVersion = 1;

QByteArray Prefix()
{
    QByteArray bytes(kMagic, sizeof kMagic);
    bytes.append(char(kVersion));
    return bytes;
}

bool KnownKind(quint8 kind)
{
    return kind == quint8(Kind::Open) || kind == quint8(Kind::Execute) || kind == quint8(Kind::Activate);
}

} // namespace

QByteArray EncodeRequest(Kind kind, const QString& command)
{
    // The length counts UTF-8 bytes, not characters: "è" is one QChar but gives a length of 2.
    const QByteArray text = command.toUtf8();
    QByteArray bytes = Prefix();
    bytes.append(char(kind));
    char length[4];
    qToLittleEndian<quint32>(quint32(text.size()), length);
    bytes.append(length, sizeof length);
    bytes.append(text);
    return bytes;
}

QByteArray EncodeReply(quint8 kindByte, Status status)
{
    QByteArray bytes = Prefix();
    bytes.append(char(kReplyFlag | kindByte));
    bytes.append(char(status));
    bytes.append('\0');
    return bytes;
}

ParseResult ParseRequest(const QByteArray& received)
{
    ParseResult result;
    const auto byte = [&](int i) { return quint8(received.at(i)); };
    // Each header byte is judged as soon as it is there.
    for (int i = 0; i < int(sizeof kMagic) && i < received.size(); ++i)
        if (received.at(i) != kMagic[i])
            return {ParseState::Malformed, {}};
    if (received.size() > 4 && byte(4) != kVersion)
        return {ParseState::Malformed, {}};
    if (received.size() > 5 && !KnownKind(byte(5)))
        return {ParseState::Malformed, {}};
    if (received.size() < kHeaderBytes)
        return result;

    const Kind kind = Kind(byte(5));
    const quint32 length = qFromLittleEndian<quint32>(received.constData() + 6);
    // Tested before the length is used to wait for more, so the largest request waited for is 10 +
    // 65536 = 65546 bytes.
    if (length > kMaxCommandBytes)
        return {ParseState::TooLarge, {}};
    if (kind != Kind::Execute && length != 0)
        return {ParseState::Malformed, {}};
    const qsizetype whole = kHeaderBytes + qsizetype(length);
    if (received.size() < whole)
        return result;
    if (received.size() > whole)
        return {ParseState::Malformed, {}};

    // Stateless makes a sequence cut off at the end an error instead of something kept for a next
    // call. The decoding happens on conversion to QString, so hasError is asked after it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString command = decoder(QByteArrayView(received).sliced(kHeaderBytes));
    if (decoder.hasError() || command.contains(QChar(0)))
        return {ParseState::Malformed, {}};
    result.state = ParseState::Complete;
    result.request = {kind, command};
    return result;
}

std::optional<Status> ParseReply(const QByteArray& reply, Kind kind)
{
    if (reply.size() != kReplyBytes || !reply.startsWith(Prefix()) || reply.at(7) != '\0')
        return std::nullopt;
    const quint8 kindByte = quint8(reply.at(5));
    const quint8 status = quint8(reply.at(6));
    // Keeps the cast at the end within the named values: 3 passes, 4 does not.
    if (status > quint8(Status::Busy))
        return std::nullopt;
    // A server that could not read the request, or took none, names no kind.
    const bool kindless = status == quint8(Status::Malformed) || status == quint8(Status::Busy);
    // For an execute request 0x82 is expected; 0x80 alone passes with Malformed or Busy, but not
    // with Accepted or Refused.
    if (kindByte != (kReplyFlag | quint8(kind)) && !(kindless && kindByte == kReplyFlag))
        return std::nullopt;
    return Status(status);
}

} // namespace platform::ipc::wire
