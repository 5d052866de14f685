/*
 * Acts on a node as it begins to show: it filters the start links and hands those that remain to
 * the link executor in one call, and it starts the entry sound. It also toggles the current node's
 * movie. The functions keep no state between calls and reach the path player, the executor and the
 * player window through Services(). Play mode decides which links run and which player gets the
 * sound.
 */
#include "runtime/StartLinks.h"
#include "runtime/DocumentFiles.h"

#include "runtime/CdAudio.h"
#include "runtime/LinkExecutor.h"
#include "runtime/MxSound.h"
#include "runtime/PathPlayer.h"
#include "runtime/PlayerWindow.h"
#include "runtime/RuntimeServices.h"
#include "runtime/Visual.h"
#include "runtime/frmBuilder.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "model/LinkActions.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxWindow.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"

#include <set>

namespace runtime::Global {

namespace {

// The start links passed over while a path plays: new node, jump, other
// document, path, quit, find node, print, search text, record sound, speech,
// volume and questionnaire.
bool SkippedWhilePathPlays(qint32 action)
{
    static const std::set<qint32> skipped = {0, 1, 2, 3, 5, 9, 11, 17, 22, 23, 24, 26};
    return skipped.count(action) > 0;
}

} // namespace

void RunStartLinks(const std::shared_ptr<model::classMxNode>& node)
{
    if (!node)
        return;
    const model::MxLinks& start = node->Prop()->StartLink();
    if (!start || start->empty())
        return;
    const RuntimeServices& services = Services();

    const bool play = common::App().PlayMode();
    const bool pathPlays = services.pathPlayer->Playing();
    auto links = std::make_shared<model::MxLinkCollection>();
    for (const auto& link : *start) {
        if (!link)
            continue;
        // With a path playing in play mode, action 5 is dropped and action 4 runs; without one
        // both run. Edit mode does not look at the path at all.
        const bool runs =
            play ? !(pathPlays && SkippedWhilePathPlays(link->Action())) : link->Action() == model::ActShowWindow;
        if (runs)
            links->push_back(link);
    }
    if (links->empty())
        return;
    // They run as clicked in the middle of the stage.
    const QWidget* container = Builder().picContainer;
    using platform::ScreenMetrics;
    services.linker->Execute(links,
                             QPoint(int(platform::RoundHalfEven(ScreenMetrics::PixelsToTwips(container->width()) / 2.0)),
                                    int(platform::RoundHalfEven(ScreenMetrics::PixelsToTwips(container->height()) / 2.0))));
}

void PlayNodeSound(const std::shared_ptr<model::classMxNode>& node, bool bPreview)
{
    // Comes before the null check, so a call without a node still stops the CD.
    CdAudio(-1);
    if (!node)
        return;
    if (common::App().PlayMode()) {
        MxSound* sound = Services().playerWindow->MxsSound();
        if (!sound)
            return;
        // The stops must come before PlaySound: channel 20, which carries the new sound, is among
        // those stopped. They also happen when the node has no sound file of its own.
        if (node->Prop()->StopPrevSound()) {
            sound->StopSound(-2);
            for (const qint32 channel : {11, 20, 22, 23})
                sound->StopSound(channel);
        }
        const QString file = node->SndFile();
        if (!file.isEmpty() && DocumentFiles::MayOpen(file))
            sound->PlaySound(file, 20);
    } else if (bPreview) {
        common::Editor().PlaySound(node->SndFile());
    }
}

// TogglePlay answers true for a kind that has a play action even when the window holds no viewer,
// so the search ends at that window.
void ToggleMoviePlay()
{
    const auto node = CurrentNode();
    if (!node)
        return;
    // The first primary window of a kind that plays.
    for (const auto& window : node->Win())
        if (window && window->Primary() && Visual::TogglePlay(window))
            return;
}

} // namespace runtime::Global
