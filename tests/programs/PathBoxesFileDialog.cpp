#include "tests/programs/PathBoxes.h"

#include "common/classFileDialog.h"
#include "common/frmFileDialog.h"
#include "platform/ui/ModalRunner.h"
#include "tests/support/ScopedProgram.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace pathboxes {

QString FileDialogFile(const QString& typed)
{
    testsupport::ScopedProgram program;
    common::classFileDialog dialog;
    dialog.AddFileType(QStringLiteral("Documento Orvanto (*.ovd)|*.ovd|"));
    platform::ModalHook hook([&](QDialog& shown) {
        auto& form = dynamic_cast<common::frmFileDialog&>(shown);
        form.txtFileName->clear();
        QTest::keyClicks(form.txtFileName, typed);
        form.CmbOK->click();
    });
    dialog.ShowDialog(0);
    return dialog.Modified() ? dialog.FileName() : QString();
}

} // namespace pathboxes
