#pragma once

#include <QtGlobal>
#include <memory>

// The user's request to cut effects and movements short (the space bar while
// a document plays). A request does not set a flag that someone must clear:
// it moves a generation counter on. Each effect or movement takes a
// StopToken when it starts, which remembers the generation of that moment,
// and stops when the generation has moved on since. So a request reaches
// every run in progress, however they nest: a movement started inside an
// effect's wait stops with it, and cannot undo a request made for the effect
// by starting afresh. A request made while nothing runs reaches nothing.
namespace platform {

class StopRequest
{
public:
    // Asks every run in progress to stop.
    void Request() { ++m_generation; }
    quint64 Generation() const { return m_generation; }

    // The running program's request: the one its context installed, else
    // one for the whole process.
    static std::shared_ptr<StopRequest> Current();
    // Installs a program's request; null gives the process a fresh one.
    static void Install(std::shared_ptr<StopRequest> request);

private:
    quint64 m_generation = 0;
};

// What a run remembers of the stop request when it starts.
class StopToken
{
public:
    // A token on the running program's request, from now.
    StopToken();
    explicit StopToken(std::shared_ptr<const StopRequest> request);

    // True once a stop was requested after the token was taken.
    bool Stopped() const { return m_request->Generation() != m_start; }

private:
    std::shared_ptr<const StopRequest> m_request;
    quint64 m_start;
};

} // namespace platform
