#include "tests/common/filedialog/FileDialogTestSupport.h"

#include "common/classFileDialog.h"
#include "common/frmFileDialog.h"

#include "tests/support/CaptionCheck.h"

#include <QPushButton>

using namespace common;
using namespace filedialogtest;

namespace {

using Captions = FileDialogTest;

// The file dialog shows its captions whole with each kind of preview it
// borrows (none, pictures, rich texts, sounds); with BREVANO_DIALOG_SHOTS
// naming a folder each is saved there as a picture.
TEST_F(Captions, TheFileDialogShowsItsCaptionsWholeWithEachPreview)
{
    for (const int kind : {0, 1, 2, 4}) {
        SCOPED_TRACE(kind);
        classFileDialog dialog;
        dialog.AddFileType(QStringLiteral("Tutti i file (*.*)|*.*|"));
        dialog.setPreviewControlType(kind);
        dialog.setDocPath(m_suite);
        platform::ModalHook hook([&](QDialog& shown) {
            auto* form = qobject_cast<frmFileDialog*>(&shown);
            ASSERT_NE(form, nullptr);
            testsupport::CheckPages(*form, QStringLiteral("frmFileDialog%1").arg(kind));
            if (form->isVisible())
                form->CmbAnnulla->click();
        });
        dialog.ShowDialog(0);
        EXPECT_EQ(hook.Calls(), 1);
        EXPECT_EQ(hook.LeftOpen(), 0);
    }
}

} // namespace
