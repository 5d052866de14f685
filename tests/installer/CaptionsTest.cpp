#include "tests/installer/InstallerTestSupport.h"

#include "installer/frmCopyProgress.h"
#include "installer/frmPath.h"

#include "tests/support/CaptionCheck.h"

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
        testsupport::CheckForms({
            {QStringLiteral("frmPath") + language, [] { return new installer::frmPath; }},
            {QStringLiteral("frmCopyProgress") + language,
             [english] { return new installer::frmCopyProgress(nullptr, english, QStringLiteral("Corso")); }},
        });
    }
}

} // namespace
