/*
 * Carries the file commands to the one current presentation, which lives in Program() together
 * with the claim on its file; this class keeps only the window. New and Open build a fresh
 * document and replace document and claim together, then ShowNew brings up the window, making it
 * if needed. Save and SaveAs ask the claim before writing and tell it after a successful write.
 */
#include "show/ShowPresentations.h"

#include "show/Global.h"
#include "show/Hourglass.h"
#include "show/PresentationRun.h"
#include "show/ShowProgram.h"
#include "show/frmMain.h"
#include "show/frmPresent.h"

#include "common/DocumentClaim.h"
#include "model/classShwDocument.h"
#include "runtime/MxSlide.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace show {

ShowPresentations::ShowPresentations() = default;

ShowPresentations::~ShowPresentations() = default;

bool ShowPresentations::Loaded() const
{
    return Program().CurrentPresentation != nullptr;
}

bool ShowPresentations::Modified() const
{
    const auto& presentation = Program().CurrentPresentation;
    return presentation && presentation->Modified();
}

QString ShowPresentations::FileName() const
{
    const auto& presentation = Program().CurrentPresentation;
    return presentation ? presentation->FileName() : QString();
}

QWidget* ShowPresentations::Window()
{
    // Both members are QPointers, so once the window has been destroyed m_window reads null and
    // the next call makes a new pair.
    if (!m_window) {
        frmMain* main = Program().MainWindow();
        if (!main)
            return nullptr;
        m_window = new frmPresent;
        m_subWindow = main->mdiArea->addSubWindow(m_window, Qt::FramelessWindowHint | Qt::SubWindow);
        m_subWindow->setObjectName(QStringLiteral("frmPresentWindow"));
        // Asking for the window must not bring it up; ShowNew does that.
        m_subWindow->hide();
    }
    return m_window;
}

void ShowPresentations::ShowNew()
{
    // Called to make the window, not for its result; without a main window the document stays
    // current but nothing is shown.
    Window();
    if (!m_window)
        return;
    Global::UpdateSlideList(-1);
    m_window->mxsPreview->setCountry(0);
    m_subWindow->show();
    Program().MainWindow()->mdiArea->setActiveSubWindow(m_subWindow);
    m_window->setFocus();
}

bool ShowPresentations::New(const QString& path, int width, int height)
{
    auto presentation = std::make_shared<model::classShwDocument>();
    presentation->setFileName(path);
    presentation->setDocWidth(qint16(width));
    presentation->setDocHeight(qint16(height));
    Program().CurrentPresentation = presentation;
    // The new name is claimed by its first save.
    Program().PresentationClaim = common::DocumentClaim();
    ShowNew();
    return true;
}

bool ShowPresentations::Open(const QString& path)
{
    // Another program may have it open: the user chooses.
    std::optional<common::DocumentClaim> claim = common::DocumentClaim::ToOpen(path);
    if (!claim)
        return false;
    // A presentation that cannot be read leaves the one there was.
    auto presentation = std::make_shared<model::classShwDocument>();
    presentation->setFileName(path);
    if (!presentation->Load())
        return false;
    presentation->setModified(false);
    Program().CurrentPresentation = presentation;
    Program().PresentationClaim = std::move(*claim);
    ShowNew();
    return true;
}

int ShowPresentations::Save()
{
    const auto& presentation = Program().CurrentPresentation;
    // Never over a presentation another program has open to change, nor
    // over one another program saved since, unasked.
    common::DocumentClaim& claim = Program().PresentationClaim;
    // The order matters: a refused claim ends the test before Save() touches the file. The result
    // 0 also covers having no presentation.
    if (!presentation || !claim.ToSave(presentation->FileName()) || !presentation->Save())
        return 0;
    claim.Saved();
    return -1;
}

bool ShowPresentations::SaveAs(const QString& path)
{
    const auto& presentation = Program().CurrentPresentation;
    if (!presentation)
        return false;
    // A copy is asked about the new path, so the program's claim is replaced only after the file
    // has been written.
    common::DocumentClaim claim = Program().PresentationClaim;
    if (!claim.ToSave(path))
        return false;
    const QString oldName = presentation->FileName();
    // Save() takes no path, so the new name is set first and the old one put back if writing
    // fails.
    presentation->setFileName(path);
    if (!presentation->Save()) {
        presentation->setFileName(oldName);
        return false;
    }
    claim.Saved();
    Program().PresentationClaim = std::move(claim);
    // The list shows the slides by their full paths, which stay.
    return true;
}

void ShowPresentations::Play()
{
    // Its own shared pointer, not a reference: the run processes events, and replacing
    // CurrentPresentation meanwhile cannot destroy this document.
    const auto presentation = Program().CurrentPresentation;
    if (!presentation)
        return;
    const Hourglass busy;
    PlayPresentation(*presentation);
}

void ShowPresentations::FitToWindow()
{
    frmMain* main = Program().MainWindow();
    if (!m_window || !main)
        return;
    m_subWindow->setGeometry(QRect(QPoint(0, 0), main->mdiArea->viewport()->size()));
    m_window->FitToWindow(main->mdiArea->viewport()->size());
}

void ShowPresentations::Hide()
{
    if (m_subWindow)
        m_subWindow->hide();
}

} // namespace show
