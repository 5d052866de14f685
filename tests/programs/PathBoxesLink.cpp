#include "tests/programs/PathBoxes.h"

#include "common/Utility.h"
#include "tests/editor/dialogs/LinkTestSupport.h"

#include <QLineEdit>
#include <QTest>

namespace pathboxes {

namespace {

// The link editor of a test, on a document of the authoring program.
struct Links : linktest::LinkEditorTest
{
    using LinkEditorTest::EditOne;
    void TestBody() override {}
};

} // namespace

QString LinkFolder(const QString& box, const QString& typed)
{
    Links links;
    // "Visualizza la cartella raggiungibile con il seguente percorso:", or
    // the questionnaire's results copied into a folder.
    const bool shown = box == QLatin1String("txtExePath");
    const linktest::LinkSpec link = shown ? linktest::LinkSpec{10, QStringLiteral("2|")}
                                          : linktest::LinkSpec{26, QStringLiteral("2|1|C:\\Risposte")};
    const auto [stored, edited] = links.EditOne(link, [&](editor::frmLink& form) {
        if (auto* line = form.findChild<QLineEdit*>(box)) {
            line->clear();
            QTest::keyClicks(line, typed);
        }
    });
    if (!stored || edited->empty())
        return QString();
    return common::Utility::GetToken(edited->front()->Data(), shown ? 2 : 3);
}

} // namespace pathboxes
