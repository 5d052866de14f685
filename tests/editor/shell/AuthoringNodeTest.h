#pragma once

#include "tests/editor/shell/ShellTestSupport.h"

#include "model/classMxLink.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace model {
class classMxNode;
class classMxWindow;
class classOvdDocument;
} // namespace model

namespace shelltest {

// The authoring program on a document "doc.ovd" in the test's folder with
// the given number of empty nodes, node 1 shown.
class AuthoringNodeTest : public ShellTest
{
protected:
    explicit AuthoringNodeTest(int nodes = 1);

    std::shared_ptr<model::classMxNode> Node(int number) const;
    // A window of the kind appended to the node, showing the file when one
    // is named.
    std::shared_ptr<model::classMxWindow> AddWindow(int node, qint32 kind, const QString& file = QString());
    void Write(const QString& name, const QByteArray& content);
    // A file of that many bytes.
    void WriteSized(const QString& name, int bytes) { Write(name, QByteArray(bytes, 'x')); }
    static std::shared_ptr<model::classMxLink> Link(qint32 action, const QString& data);

    std::shared_ptr<model::classOvdDocument> document;
};

} // namespace shelltest
