/*
 * Holds the process's one current stop request, which a default token takes at its start.
 */
#include "platform/core/StopRequest.h"

namespace platform {

namespace {

std::shared_ptr<StopRequest>& Installed()
{
    static std::shared_ptr<StopRequest> request = std::make_shared<StopRequest>();
    return request;
}

} // namespace

std::shared_ptr<StopRequest> StopRequest::Current()
{
    return Installed();
}

void StopRequest::Install(std::shared_ptr<StopRequest> request)
{
    // Null is replaced so that a token can read the generation unchecked.
    Installed() = request ? std::move(request) : std::make_shared<StopRequest>();
}

StopToken::StopToken()
    : StopToken(StopRequest::Current())
{
}

// m_request is declared before m_start, so it is set when the generation is read.
StopToken::StopToken(std::shared_ptr<const StopRequest> request)
    : m_request(std::move(request)), m_start(m_request->Generation())
{
}

} // namespace platform
