#pragma once

#include <memory>

namespace model {

class classMxButton;
class classMxLink;
class classMxNode;
class classMxWindow;
class classOvdDocument;

// What a node holds that names files or leads elsewhere, visited in one
// order for every reader of it (the files a saved copy brings along, the
// package analysis): the node's start links, the node itself, then each of
// its windows followed by what its kind carries (WindowKinds.h): each
// button followed by the button's links, or the window's own links. Links,
// buttons and windows a kind does not carry are passed over, as the player
// passes them; so are empty slots. The files a link names are
// FilesOfLink's (LinkActions.h).
class NodeVisitor
{
public:
    virtual ~NodeVisitor() = default;
    virtual void Link(const std::shared_ptr<classMxLink>& /*link*/) {}
    virtual void Node(const std::shared_ptr<classMxNode>& /*node*/) {}
    virtual void Window(const std::shared_ptr<classMxWindow>& /*window*/) {}
    virtual void Button(const std::shared_ptr<classMxButton>& /*button*/) {}
};

void VisitNode(const std::shared_ptr<classMxNode>& node, NodeVisitor& visitor);
// Every node of the document, in the order of its numbers.
void VisitDocument(const classOvdDocument& document, NodeVisitor& visitor);

} // namespace model
