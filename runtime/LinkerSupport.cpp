/*
 * Small helpers for running links: mode queries, ready-made notices, and a stamp that tells
 * whether the node shown has changed since it was taken.
 */
#include "runtime/LinkerSupport.h"

#include "runtime/Navigator.h"
#include "runtime/RuntimeServices.h"

#include "common/AppContext.h"
#include "common/PlayerMode.h"
#include "common/Utility.h"
#include "model/classMxNode.h"
#include "model/classOvdDocument.h"
#include "platform/core/Numbers.h"

#include <cmath>

namespace runtime::LinkerSupport {

bool PlayMode()
{
    return common::App().PlayMode();
}

bool InAuthoringProgram()
{
    return !common::IsPlayer();
}

common::Notice Warning(const QString& text)
{
    return {text, platform::MsgIcon::Exclamation};
}

common::Notice Information(const QString& text)
{
    return {text, platform::MsgIcon::Information};
}

// Records document, node and number together at construction, so take it before the step that may
// navigate.
NodeStamp::NodeStamp() : m_document(Document().get()), m_node(CurrentNode()), m_number(Services().navigator->CurrNode())
{
}

bool NodeStamp::StillShown() const
{
    // The null test is needed because an expired m_node also locks to null and would equal a
    // missing current node.
    const auto node = CurrentNode();
    return Document().get() == m_document && node && node == m_node.lock()
           && Services().navigator->CurrNode() == m_number;
}

} // namespace runtime::LinkerSupport
