#pragma once

#include "common/Notices.h"

#include <utility>

namespace runtime {

// What a service behind the runtime's interfaces did with a request that
// may fail (reach the speech program, read a path file): whether it was
// done and, when it was not, what the user is told (empty: nothing). The
// window or link action that asked shows the notice (common/Notices.h).
struct ServiceResult
{
    bool done = true;
    common::Notice notice;

    explicit operator bool() const { return done; }

    static ServiceResult Failed(common::Notice notice = {}) { return {false, std::move(notice)}; }
};

} // namespace runtime
