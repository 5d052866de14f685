#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

// The bytes of one conversation between our programs, in place of a DDE
// exchange. A client connects to the server's socket (LinkAddress.h), sends
// one request and reads one reply; then the connection ends. Nothing else
// travels: one request per connection, no bytes after it.
//
// Request, client to server (integers little-endian):
//
//   offset  size  field
//   0       4     magic "BDDE" (42 44 44 45)
//   4       1     version: 1
//   5       1     kind: 1 open (a probe: does a server answer, and does it
//                 take the link?), 2 execute, 3 activate (bring the server's
//                 program to the front)
//   6       4     N, the length of the command in bytes: 0 for open and
//                 activate, at most kMaxCommandBytes for execute
//   10      N     the execute string in UTF-8, with no NUL character
//
// Reply, server to client, always 8 bytes:
//
//   0       4     magic "BDDE"
//   4       1     version: 1
//   5       1     0x80 | the request's kind (0x80 alone when the request
//                 could not be read)
//   6       1     status: 0 accepted, 1 refused, 2 malformed request,
//                 3 busy (too many conversations at once)
//   7       1     0
//
// An execute string is acknowledged (accepted) only once the server's
// handler says its work is done; a handler may hold the reply back while the
// work goes on (LinkExecuteRequest::Defer). An activate request is accepted
// once the server's program has brought its main window to the front, and
// refused by a server that does not offer it.
namespace platform::ipc::wire {

enum class Kind : quint8 { Open = 1, Execute = 2, Activate = 3 };
enum class Status : quint8 { Accepted = 0, Refused = 1, Malformed = 2, Busy = 3 };

constexpr int kHeaderBytes = 10;
constexpr int kReplyBytes = 8;
constexpr quint32 kMaxCommandBytes = 64 * 1024;
constexpr quint8 kReplyFlag = 0x80;

// The request bytes; the command must fit kMaxCommandBytes in UTF-8.
QByteArray EncodeRequest(Kind kind, const QString& command = QString());
// The reply bytes; kindByte is the request's kind, or 0 when unknown.
QByteArray EncodeReply(quint8 kindByte, Status status);

struct Request
{
    Kind kind = Kind::Open;
    QString command;
};

enum class ParseState {
    Incomplete, // fine so far, more bytes are due
    Complete,   // one whole request, nothing after it
    Malformed,  // not a request of this format
    TooLarge,   // the header announces a command beyond kMaxCommandBytes
};

struct ParseResult
{
    ParseState state = ParseState::Incomplete;
    Request request; // set when Complete
};

// Reads the bytes received so far on a connection. A wrong magic, version or
// kind is Malformed as soon as its byte is there, and a too long command as
// soon as the header is, so nothing more is read from such a peer.
ParseResult ParseRequest(const QByteArray& received);

// The status of a whole reply to a request of the given kind; nullopt when the
// bytes are not such a reply.
std::optional<Status> ParseReply(const QByteArray& reply, Kind kind);

} // namespace platform::ipc::wire
