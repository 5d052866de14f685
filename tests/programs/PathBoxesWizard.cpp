#include "tests/programs/PathBoxes.h"

#include "builder/wizard/FolderDefaults.h"
#include "tests/builder/wizard/WizardTestSupport.h"

#include <QLineEdit>
#include <QTest>

namespace pathboxes {

namespace {

// The wizard of a test, started.
struct Wizard : wizardtest::WizardTest
{
    using WizardTest::def;
    using WizardTest::Start;
    using WizardTest::window;
    void TestBody() override {}
};

} // namespace

QString WizardFolder(const QString& box, const QString& typed)
{
    Wizard wizard;
    builder::frmMain& window = wizard.Start();
    auto* line = window.findChild<QLineEdit*>(box);
    if (!line)
        return QString();
    line->clear();
    QTest::keyClicks(line, typed);
    const QString folder = box == QLatin1String("txtDestPathCD")    ? wizard.def().DestDir
                           : box == QLatin1String("txtHtmlDestDir") ? window.HtmlDestDir()
                                                                    : builder::InstallFolderForAuthor(wizard.def().DefaultInstallDir);
    // The page's check takes the folder too.
    return window.CheckFolderName(folder) ? folder : QString();
}

} // namespace pathboxes
