// The suite's file dialog as a user meets it in the text editor, on a virtual
// screen with a window manager: the built program driven with the real keys,
// what shows read from the windows' trace.
#include "tests/support/ProgramScreen.h"

#include "platform/core/HostPaths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using testsupport::TracedItem;
using testsupport::TracedWindow;

const TracedItem* Named(const TracedWindow& window, const QString& name)
{
    for (const TracedItem& item : window.items)
        if (item.name == name)
            return &item;
    return nullptr;
}

// The open dialog of a text opened from the command line starts in that
// text's folder, and every name of its file types shows whole.
TEST(FileDialogScreenTest, TheTextEditorsOpenDialogStartsInTheTextsFolder)
{
    testsupport::ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString folder = screen.Folder(QStringLiteral("lavoro"));
    QFile text(folder + QStringLiteral("/nota.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Ciao\n");
    text.close();

    ASSERT_TRUE(screen.Start(QStringLiteral("text"), {platform::SuitePath(text.fileName())}));
    ASSERT_TRUE(screen.WaitForWindow(testsupport::Titled(QStringLiteral("nota.txt")))) << screen.Output().toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+F12")));
    const auto dialog = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Scegli il testo da aprire")));
    ASSERT_TRUE(dialog) << screen.Keep(QStringLiteral("senza-dialogo")).toStdString();
    const TracedItem* name = Named(*dialog, QStringLiteral("txtFileName"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, folder + QLatin1Char('/'));
    for (const TracedItem& item : dialog->items)
        EXPECT_FALSE(item.cut) << item.name.toStdString() << " \"" << item.text.toStdString() << "\"";
    ASSERT_TRUE(screen.Click(*dialog, QStringLiteral("button"), QStringLiteral("Annulla")));
}

} // namespace
