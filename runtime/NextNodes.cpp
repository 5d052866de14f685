/*
 * Guesses which nodes may come next by reading the jump links stored in the document, so that
 * their pictures can be decoded before the reader asks. LikelyNextNodes walks the windows of one
 * node and passes their links to the two helpers, which filter them and append to one shared list.
 * PicturesOfNodes turns such a list into file names, and PrepareLikelyNextNodes hands those to the
 * shared picture cache. A missing node, window or link list is skipped, so the result may be
 * empty.
 */
#include "runtime/NextNodes.h"

#include "runtime/LinkerSupport.h"
#include "runtime/Visual.h"
#include "runtime/classLinker.h"

#include "common/Utility.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxTextField.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "platform/imaging/PictureCache.h"

#include <algorithm>

namespace runtime {

namespace {

void AddTarget(const model::classOvdDocument& document, qint16 shown, const model::classMxLink* link,
               std::vector<qint16>& into)
{
    if (!link || link->Action() != classLinker::ActJumpToNode)
        return;
    const std::optional<qint16> number = model::LinkData<model::ActJumpToNode>(*link).Number16("node");
    // The linear search keeps the targets in the order found: from node 3, links to 5, 3, 8 and 5
    // again give 5, 8.
    if (!number || *number == shown || std::find(into.begin(), into.end(), *number) != into.end())
        return;
    const auto node = document.Node(*number);
    // A record whose state is 0 counts as not in use, even though the document has it.
    if (node && node->State() != 0)
        into.push_back(*number);
}

void AddTargets(const model::classOvdDocument& document, qint16 shown, const model::MxLinks& links,
                std::vector<qint16>& into)
{
    if (!links)
        return;
    for (const auto& link : *links)
        AddTarget(document, shown, link.get(), into);
}

} // namespace

std::vector<qint16> LikelyNextNodes(const model::classOvdDocument& document, qint16 shown)
{
    std::vector<qint16> targets;
    const auto node = document.Node(shown);
    if (!node)
        return targets;
    for (const auto& window : node->Win()) {
        if (!window)
            continue;
        AddTargets(document, shown, window->Lnk(), targets);
        if (window->Btn())
            for (const auto& button : *window->Btn())
                if (button)
                    AddTargets(document, shown, button->Lnk(), targets);
        // A text field carries a single link, not a list, so it goes straight to AddTarget.
        if (window->Txf())
            for (const auto& field : *window->Txf())
                if (field)
                    AddTarget(document, shown, field->Link().get(), targets);
    }
    return targets;
}

QStringList PicturesOfNodes(const model::classOvdDocument& document, const std::vector<qint16>& nodes)
{
    QStringList pictures;
    for (const qint16 number : nodes) {
        const auto node = document.Node(number);
        if (!node)
            continue;
        for (const auto& window : node->Win())
            if (window && window->Primary() && Visual::ReadsAhead(window->WinType())) {
                const QString file = window->FileName();
                // Nodes may share a picture; its name is handed on once, at its first place.
                if (!file.isEmpty() && !pictures.contains(file))
                    pictures.append(file);
            }
    }
    return pictures;
}

void PrepareLikelyNextNodes(const model::classOvdDocument& document, qint16 shown)
{
    platform::imaging::PictureCache::Shared().Prepare(PicturesOfNodes(document, LikelyNextNodes(document, shown)));
}

} // namespace runtime
