#include "RuntimeTestSupport.h"

#include "runtime/MxSound.h"
#include "runtime/frmFindNode.h"
#include "runtime/frmRecSound.h"
#include "runtime/frmVolume.h"

#include "tests/support/CaptionCheck.h"

#include <QTabWidget>

using namespace runtimetest;

namespace {

using Captions = SoundTest;

// The player's dialogs show their captions whole, on every page (both tabs
// of the search, each shown only when the document has nodes for it); with
// BREVANO_DIALOG_SHOTS naming a folder each page is saved as a picture.
TEST_F(Captions, ThePlayersDialogsShowTheirCaptionsWhole)
{
    using namespace runtime;
    testsupport::CheckForms({
        {QStringLiteral("frmFindNode"),
         [] {
             auto* f = new frmFindNode;
             f->tabFind->setTabVisible(0, true);
             f->tabFind->setTabVisible(1, true);
             return f;
         }},
        {QStringLiteral("frmRecSound"), [] { return new frmRecSound; }},
        {QStringLiteral("frmVolume"), [] { return new frmVolume; }},
    });
}

} // namespace
