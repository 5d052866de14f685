#include "builder/html/frmHtmlLayout.h"

#include "tests/builder/BuilderTestSupport.h"
#include "tests/support/CaptionCheck.h"

#include "platform/ui/Events.h"

#include <QPointer>

using namespace buildertest;

namespace {

using Captions = BuilderTest;

// The page layout dialog of the web export shows its captions whole on
// every page; with BREVANO_DIALOG_SHOTS naming a folder each page is saved
// there as a picture.
TEST_F(Captions, TheLayoutDialogShowsItsCaptionsWholeOnEveryPage)
{
    QPointer<builder::frmHtmlLayout> form = new builder::frmHtmlLayout;
    testsupport::CheckPages(*form, QStringLiteral("frmHtmlLayout"));
    delete form.data();
    platform::DoEvents();
}

} // namespace
