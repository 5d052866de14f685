/*
 * Prepares the authoring program for tests that work on the nodes of a document. The constructor
 * hands the base class its program variant, takes the document the runtime already holds, names
 * and sizes it, and fills it with initialized nodes. The helpers then add windows, files and links
 * to that shared document.
 */
#include "tests/editor/shell/AuthoringNodeTest.h"

#include "runtime/RuntimeServices.h"

#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"

#include <QFile>

namespace shelltest {

namespace {

common::AppContext::Variant Authoring()
{
    common::AppContext::Variant variant;
    variant.installPathWarning = 0;
    return variant;
}

} // namespace

AuthoringNodeTest::AuthoringNodeTest(int nodes) : ShellTest(Authoring())
{
    document = runtime::Document();
    document->setFileName(Suite(QStringLiteral("doc.ovd")));
    document->Prop()->setDocResX(640);
    document->Prop()->setDocResY(480);
    for (int i = 0; i < nodes; ++i) {
        auto node = std::make_shared<model::classMxNode>();
        node->Initialize();
        document->AddNode(node);
    }
    // Node 1 is current even when no nodes were requested; such a test has to add one before using
    // it.
    navigator->node = 1;
}

std::shared_ptr<model::classMxNode> AuthoringNodeTest::Node(int number) const
{
    return document->Node(number);
}

std::shared_ptr<model::classMxWindow> AuthoringNodeTest::AddWindow(int node, qint32 kind, const QString& file)
{
    auto window = model::classMxWindow::NewOfKind(kind);
    window->Initialize();
    // The window joins its node before it is given a file name.
    Node(node)->AddWindow(window, false);
    if (!file.isEmpty())
        window->setFileName(Suite(file));
    return window;
}

void AuthoringNodeTest::Write(const QString& name, const QByteArray& content)
{
    QFile file(Host(name));
    // A failed ASSERT leaves just this function; the calling test goes on, with the failure
    // recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

std::shared_ptr<model::classMxLink> AuthoringNodeTest::Link(qint32 action, const QString& data)
{
    auto link = std::make_shared<model::classMxLink>();
    link->setAction(action);
    link->setData(data);
    return link;
}

} // namespace shelltest
