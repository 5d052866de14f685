#include "tests/installer/InstallerTestSupport.h"

#include "installer/frmCopyProgress.h"
#include "installer/frmPath.h"

#include "tests/support/CaptionCheck.h"

#include "platform/ui/Events.h"

#include <QPointer>
#include <functional>

using installertest::InstallerFixture;

namespace {

using Captions = InstallerFixture;

// The installer's windows show their captions whole in both languages of a
// package; with BREVANO_DIALOG_SHOTS naming a folder each is saved there as
// a picture.
TEST_F(Captions, TheInstallersWindowsShowTheirCaptionsWholeInEachLanguage)
{
    for (const bool english : {false, true}) {
        run().Def.SetupType = 1;
        run().Def.SetupInEnglish = english;
        const QString language = english ? QStringLiteral("-en") : QString();
        const std::vector<std::pair<QString, std::function<QWidget*()>>> forms = {
            {QStringLiteral("frmPath") + language, [] { return new installer::frmPath; }},
            {QStringLiteral("frmCopyProgress") + language,
             [english] { return new installer::frmCopyProgress(nullptr, english, QStringLiteral("Corso")); }},
        };
        for (const auto& [name, make] : forms) {
            SCOPED_TRACE(name.toStdString());
            QPointer<QWidget> form = make();
            testsupport::CheckPages(*form, name);
            delete form.data();
            platform::DoEvents();
        }
    }
}

} // namespace
