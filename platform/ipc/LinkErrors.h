#pragma once

// Numbers of the link errors, the same the programs' messages have always
// shown ("Errore nel collegamento DDE (1).").
namespace platform::ipc {

// Raised by LinkClient as platform::Error.
namespace LinkErrorNumber {
constexpr int InvalidCall = 5;        // an unsupported link mode, a command too long
constexpr int NoApplication = 282;    // no server of this user answers the topic, or it refused the link
constexpr int Refused = 285;          // the server refused the execute string
constexpr int Timeout = 286;          // no reply within LinkTimeout
constexpr int Busy = 288;             // the server has too many conversations at once
constexpr int ApplicationQuit = 291;  // the server went away without a valid reply
constexpr int ConversationGone = 292; // the client itself went away while it waited
constexpr int NoChannel = 293;        // LinkExecute with no link open
constexpr int InvalidTopic = 297;     // LinkMode set without an "application|topic"
} // namespace LinkErrorNumber

// Given by LinkServer's LinkError signal; each concerns a peer of this user.
namespace LinkErr {
constexpr int WrongFormat = 1; // the request was not of the wire format
constexpr int TooManyLinks = 7; // a request came while the limit of conversations was reached
constexpr int TooLarge = 11;    // the request announced a command beyond the limit
} // namespace LinkErr

} // namespace platform::ipc
