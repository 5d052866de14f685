/*
 * Links the open scopes of a thread from inner to outer, so that Tell reaches the innermost one.
 */
#include "model/Remarks.h"

#include "common/Utility.h"

namespace model {

namespace {

// The innermost scope open on this thread.
thread_local RemarkScope* t_scope = nullptr;

} // namespace

RemarkScope::RemarkScope() : m_outer(t_scope)
{
    t_scope = this;
}

RemarkScope::~RemarkScope()
{
    // Scopes must close in reverse order of opening, as local variables do.
    t_scope = m_outer;
}

DocumentResult RemarkScope::Finish(DocumentResult result)
{
    result.remarks.insert(result.remarks.begin(), m_remarks.begin(), m_remarks.end());
    // Emptied so that a second Finish adds no remark twice.
    m_remarks.clear();
    return result;
}

void ReportInternal(const QString& report)
{
    common::Utility::LogError(report);
    Tell(DocumentResult::InternalError(report).message, platform::MsgIcon::Critical);
}

void Tell(const QString& text, platform::MsgIcon icon)
{
    if (t_scope)
        t_scope->m_remarks.push_back({text, icon});
    else
        Present(common::Notice{text, icon});
}

} // namespace model
