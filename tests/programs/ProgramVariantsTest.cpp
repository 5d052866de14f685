// What each program states in its variant about the work it does besides
// showing documents: the shared routines read these fields and never ask
// which program runs them.
#include "builder/StartUp.h"
#include "editor/shell/StartUpEditor.h"
#include "form/StartUp.h"
#include "player/StartUp.h"
#include "show/Slidevue.h"
#include "show/StartUp.h"
#include "text/StartUp.h"

#include "common/AppContext.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char* program;
    common::AppContext::Variant variant;
    int version;
    bool edits;
    bool saves;
    bool recentDocuments;
    bool savesPaths;
    bool mainWindow;
    bool dialogs;
};

TEST(ProgramVariants, EachProgramStatesWhatItDoesBesidesShowingDocuments)
{
    const Case cases[] = {
        // program, its variant, version; edits, saves, recent documents, saves paths, main window, dialogs
        {"Orvanto", editor::StartUp::AuthoringVariant(), 0, true, true, true, true, true, true},
        {"OrvPlayer", player::StartUp::ProgramVariant(), 2, false, false, false, false, false, false},
        {"show", show::StartUp::ProgramVariant(), 0, true, true, true, true, true, true},
        {"Slidevue", show::Slidevue::ProgramVariant(), 0, false, false, true, false, false, true},
        {"text", text::StartUp::ProgramVariant(), 0, true, true, true, true, true, true},
        {"form", form::StartUp::ProgramVariant(), 0, true, true, true, true, true, true},
        {"Parcelon", builder::StartUp::BuilderVariant(), 0, false, false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const common::AppContext::Variant& v = c.variant;
        EXPECT_EQ(v.programName, QString::fromLatin1(c.program));
        EXPECT_EQ(v.version, c.version);
        EXPECT_EQ(v.editsDocuments, c.edits);
        EXPECT_EQ(v.savesDocuments, c.saves);
        EXPECT_EQ(v.keepsRecentDocuments, c.recentDocuments);
        EXPECT_EQ(v.savesRecordedPaths, c.savesPaths);
        EXPECT_EQ(v.showsMainWindow, c.mainWindow);
        EXPECT_EQ(v.dialogsEnabled, c.dialogs);
    }
}

} // namespace
