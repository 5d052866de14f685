#pragma once

#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace model {
class classOvdDocument;
} // namespace model

// The nodes a reader is likely to show next from a node: those its buttons,
// windows and text fields jump to. While the reader looks at the node, the
// pictures of their image windows are decoded in the background into the
// picture cache, so that the jump finds them ready.
namespace runtime {

// The node numbers that the jump links of node `shown` name, each once, in
// the order of its windows and their buttons; the node itself and numbers
// of no node in use are left out.
std::vector<qint16> LikelyNextNodes(const model::classOvdDocument& document, qint16 shown);

// The picture files of those nodes' image windows.
QStringList PicturesOfNodes(const model::classOvdDocument& document, const std::vector<qint16>& nodes);

// Starts decoding the pictures of the nodes likely to follow node `shown`.
void PrepareLikelyNextNodes(const model::classOvdDocument& document, qint16 shown);

} // namespace runtime
