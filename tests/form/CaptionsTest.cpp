#include "tests/form/FormTestSupport.h"

#include "form/frmAddItem.h"
#include "form/frmDocInfo.h"
#include "form/frmMain.h"

#include "tests/support/CaptionCheck.h"

#include "platform/ui/Events.h"

#include <QPointer>
#include <functional>

using namespace formtest;

namespace {

using Captions = FormTest;

// The designer's own windows show their captions whole; with
// BREVANO_DIALOG_SHOTS naming a folder each is saved there as a picture.
TEST_F(Captions, TheDesignersWindowsShowTheirCaptionsWhole)
{
    Start();
    form::frmMain& main = Main();
    const std::vector<std::pair<QString, std::function<QWidget*()>>> forms = {
        {QStringLiteral("frmAddItem"), [&main] { return new form::frmAddItem(&main); }},
        {QStringLiteral("frmDocInfo"), [] { return new form::frmDocInfo; }},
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
