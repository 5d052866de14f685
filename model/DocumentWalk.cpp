/*
 * Walks a document's nodes and hands what they hold to a visitor. VisitDocument passes its nodes
 * one by one to VisitNode, which sends start links, button links and window links alike through
 * VisitLinks.
 */
#include "model/DocumentWalk.h"

#include "model/WindowKinds.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"

namespace model {

namespace {

void VisitLinks(const MxLinks& links, NodeVisitor& visitor)
{
    if (!links)
        return;
    for (const auto& link : *links) {
        if (link)
            visitor.Link(link);
    }
}

} // namespace

void VisitNode(const std::shared_ptr<classMxNode>& node, NodeVisitor& visitor)
{
    if (!node)
        return;
    // Start links come before their node, so a visitor's Link cannot rely on Node having been
    // called for the node they belong to.
    if (node->Prop())
        VisitLinks(node->Prop()->StartLink(), visitor);
    visitor.Node(node);
    for (const auto& window : node->Win()) {
        if (!window)
            continue;
        visitor.Window(window);
        // The window's kind decides, not what it happens to hold: buttons left in a window of a
        // links kind are not visited.
        const WindowCarries carries = CarriesOf(window->WinType());
        if (carries == WindowCarries::Buttons && window->Btn()) {
            for (const auto& button : *window->Btn()) {
                if (!button)
                    continue;
                visitor.Button(button);
                VisitLinks(button->Lnk(), visitor);
            }
        } else if (carries == WindowCarries::Links) {
            VisitLinks(window->Lnk(), visitor);
        }
    }
}

void VisitDocument(const classOvdDocument& document, NodeVisitor& visitor)
{
    for (const auto& node : document.Nodes())
        VisitNode(node, visitor);
}

} // namespace model
