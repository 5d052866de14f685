#include "RuntimeTestSupport.h"

#include "runtime/MxSound.h"
#include "runtime/frmFindNode.h"
#include "runtime/frmRecSound.h"
#include "runtime/frmVolume.h"

#include "tests/support/CaptionCheck.h"

#include "platform/ui/Events.h"

#include <QPointer>
#include <QTabWidget>
#include <functional>

using namespace runtimetest;

namespace {

using Captions = SoundTest;

// The player's dialogs show their captions whole, on every page (both tabs
// of the search, each shown only when the document has nodes for it); with
// BREVANO_DIALOG_SHOTS naming a folder each page is saved as a picture.
TEST_F(Captions, ThePlayersDialogsShowTheirCaptionsWhole)
{
    using namespace runtime;
    const std::vector<std::pair<QString, std::function<QWidget*()>>> forms = {
        {QStringLiteral("frmFindNode"),
         [] {
             auto* f = new frmFindNode;
             f->tabFind->setTabVisible(0, true);
             f->tabFind->setTabVisible(1, true);
             return f;
         }},
        {QStringLiteral("frmRecSound"), [] { return new frmRecSound; }},
        {QStringLiteral("frmVolume"), [] { return new frmVolume; }},
    };
    for (const auto& [name, make] : forms) {
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> form = make();
        testsupport::CheckPages(*form, name);
        delete form.data();
        platform::DoEvents();
    }
}

} // namespace
