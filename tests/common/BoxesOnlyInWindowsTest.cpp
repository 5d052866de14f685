// Below the windows nothing shows a message box: the model, the runtime's
// route and link actions and the form library's data layer return what went
// wrong (a result, a notice) and log internal errors with LogError; the
// window that called shows it (common/Notices.h). This test reads the
// sources of those folders and names every file outside the windows' list
// that reaches for a box.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The files of model/, runtime/ and dbforms/ that may show boxes.
const QSet<QString>& MayShowBoxes()
{
    static const QSet<QString> files = {
        // The stage and its windows.
        QStringLiteral("runtime/MxSlide.cpp"),
        QStringLiteral("runtime/MxSound.cpp"),
        QStringLiteral("runtime/MxWinImage.cpp"),
        QStringLiteral("runtime/MxWinInternet.cpp"),
        QStringLiteral("runtime/MxWinMovie.cpp"),
        QStringLiteral("runtime/MxWinOle.cpp"),
        QStringLiteral("runtime/MxWinText.cpp"),
        QStringLiteral("runtime/WindowViewer.cpp"),
        QStringLiteral("runtime/frmBuilder.cpp"),
        QStringLiteral("runtime/frmFindNode.cpp"),
        QStringLiteral("runtime/frmInternet.cpp"),
        QStringLiteral("runtime/frmPlayer.cpp"),
        QStringLiteral("runtime/frmRecSound.cpp"),
        QStringLiteral("runtime/frmVolume.cpp"),
        // The stage's and the link actions' side of a file's refusal.
        QStringLiteral("runtime/DocumentFileBoxes.cpp"),
        // The form's window and its lists.
        QStringLiteral("dbforms/FormDrawing.cpp"),
        QStringLiteral("dbforms/MxForm.cpp"),
        QStringLiteral("dbforms/MxFormLists.cpp"),
        QStringLiteral("dbforms/MxFormRecords.cpp"),
        QStringLiteral("dbforms/frmListCustomer.cpp"),
        QStringLiteral("dbforms/frmListOrder.cpp"),
        QStringLiteral("dbforms/frmListPrintOrder.cpp"),
        QStringLiteral("dbforms/frmListProduct.cpp"),
        QStringLiteral("dbforms/frmQstReport.cpp"),
        QStringLiteral("dbforms/frmQstVerify.cpp"),
        // The stage's side of a form's database and the runtime's side of
        // the orders, whose interfaces show their own messages.
        QStringLiteral("dbforms/MxFormDatabase.cpp"),
        QStringLiteral("dbforms/ProdOrderBoxes.cpp"),
        // not yet moved: the stage's content
        QStringLiteral("runtime/SlideContent.cpp"),
        QStringLiteral("runtime/Visual.cpp"),
    };
    return files;
}

// What reaches for a box in a source text (comments left out): the prompt
// service, Qt's boxes, the box functions, the error report that shows, and
// the one place's own functions.
QStringList BoxUses(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("//[^\n]*")));
    static const QList<QRegularExpression> patterns = {
        QRegularExpression(QStringLiteral(R"(#include\s*["<]platform/ui/Prompt\.h[">])")),
        QRegularExpression(QStringLiteral(R"(\bQMessageBox\b)")),
        QRegularExpression(QStringLiteral(R"(\bMsgBox(Help)?\s*\()")),
        QRegularExpression(QStringLiteral(R"(\bPrompts\s*\(\s*\))")),
        QRegularExpression(QStringLiteral(R"(\bReportError\s*\()")),
        QRegularExpression(QStringLiteral(R"(\b(ShowNotices?|ShowResult)\s*\()")),
        QRegularExpression(QStringLiteral(R"(\bcommon::Ask(InBox)?\s*\()")),
    };
    QStringList found;
    for (const QRegularExpression& pattern : patterns) {
        const QRegularExpressionMatch match = pattern.match(text);
        if (match.hasMatch())
            found << match.captured(0).simplified();
    }
    return found;
}

struct BoxUseCase
{
    const char* name;
    const char* source;
    bool reaches;
};

class BoxUse : public ::testing::TestWithParam<BoxUseCase>
{
};

TEST_P(BoxUse, IsFound)
{
    EXPECT_EQ(!BoxUses(QString::fromUtf8(GetParam().source)).isEmpty(), GetParam().reaches);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BoxUse,
    ::testing::Values(BoxUseCase{"PromptHeader", "#include \"platform/ui/Prompt.h\"\n", true},
                      BoxUseCase{"QtBoxHeader", "#include <QMessageBox>\n", true},
                      BoxUseCase{"QtBoxCall", "QMessageBox::warning(this, a, b);", true},
                      BoxUseCase{"MsgBox", "platform::MsgBox(text, platform::MsgIcon::Exclamation);", true},
                      BoxUseCase{"MsgBoxSpaced", "MsgBox (text);", true},
                      BoxUseCase{"MsgBoxHelp", "platform::MsgBoxHelp(text, icon, buttons, file, 3);", true},
                      BoxUseCase{"PromptService", "platform::Prompts().Message(t, i, b, title);", true},
                      BoxUseCase{"ShowingReport", "common::Utility::ReportError(text, false);", true},
                      BoxUseCase{"OnePlace", "common::ShowNotices(result.Notices());", true},
                      BoxUseCase{"OnePlaceQuestion", "common::Ask({q, icon}, buttons);", true},
                      BoxUseCase{"OnePlaceTitledQuestion", "common::AskInBox({q, icon}, buttons, title);", true},
                      BoxUseCase{"AskerPassed", "MayStart(file, program, arguments, common::AskInBox);", false},
                      BoxUseCase{"Log", "common::Utility::LogError(text, &error);", false},
                      BoxUseCase{"KindsOnly", "#include \"platform/ui/MsgKinds.h\"\nMsgIcon icon;", false},
                      BoxUseCase{"Comment", "// shown in a MsgBox( by the window\nint x;", false},
                      BoxUseCase{"OtherName", "ShowMsgBoxes = 1; ItemPresent(name);", false}),
    [](const ::testing::TestParamInfo<BoxUseCase>& info) { return std::string(info.param.name); });

TEST(BoxesOnlyInWindows, NoOtherFileOfTheLowerLayersReachesForABox)
{
    const QDir root(QStringLiteral(BREVANO_SOURCE_DIR));
    int read = 0;
    for (const char* folder : {"model", "runtime", "dbforms"}) {
        const QDir dir(root.filePath(QString::fromLatin1(folder)));
        for (const QString& name : dir.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files)) {
            const QString path = QString::fromLatin1(folder) + QLatin1Char('/') + name;
            QFile file(root.filePath(path));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            ++read;
            const QStringList uses = BoxUses(QString::fromUtf8(file.readAll()));
            EXPECT_TRUE(uses.isEmpty() || MayShowBoxes().contains(path))
                << path.toStdString() << " is no window but uses " << uses.join(QStringLiteral(", ")).toStdString();
        }
    }
    EXPECT_GT(read, 100);
    for (const QString& path : MayShowBoxes())
        EXPECT_TRUE(QFile::exists(root.filePath(path))) << path.toStdString() << " is listed but not there";
}

} // namespace
