#pragma once

#include "common/Notices.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

namespace model {
class classMxNode;
class classOvdDocument;
} // namespace model

// What the link executor's actions share: the program's mode, the notices
// they tell and the stamp of the node a run started on. (A link's Data is read by
// its fields' names, model::LinkData.)
namespace runtime::LinkerSupport {

bool PlayMode();
// The authoring program asks to save before leaving a document and inserts
// windows through its editor; the player does neither.
bool InAuthoringProgram();

// A warning and an information for the link executor's presenter.
common::Notice Warning(const QString& text);
common::Notice Information(const QString& text);

// What a run compares before and after it yields: the document shown and
// the node object shown of it (a reloaded document has new node objects).
class NodeStamp
{
public:
    NodeStamp();
    bool StillShown() const;

private:
    const model::classOvdDocument* m_document;
    std::weak_ptr<model::classMxNode> m_node;
    qint16 m_number;
};

} // namespace runtime::LinkerSupport
