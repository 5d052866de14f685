#pragma once

#include "designer/DesignerProgram.h"

#include "common/DocumentClaim.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

namespace platform::startup {
class StartupPanel;
} // namespace platform::startup

namespace model {
class SlideObject;
class classPlyDocument;
class classShwDocument;
} // namespace model

namespace show {

class Presentations;
class frmBuilder;
class frmMain;

// The names of the links between this program and the authoring program.
struct LinkNames
{
    QString application = QStringLiteral("Brevano Show"); // this program's server
    QString topic = QStringLiteral("BrevanoShow");
    QString returnTopic = QStringLiteral("Brevano Orvanto|BrevanoDoc"); // where a slide goes back
};

// The slide-show program's state: the designers' own (editing singletons,
// start-up component, help file "...\Help\Show.hlp"), the documents on
// screen, the selection, the undo copies and the main window. One lives in
// the program's context (Program()); the start-up creates it.
class ShowProgram : public designer::DesignerProgram
{
public:
    ShowProgram(std::shared_ptr<platform::startup::StartupPanel> panel, LinkNames links,
                std::function<void()> end, std::shared_ptr<Presentations> presentations);
    ~ShowProgram();
    ShowProgram(const ShowProgram&) = delete;
    ShowProgram& operator=(const ShowProgram&) = delete;

    // ---- the documents and the selection
    // The slide on the editing surface; null before the first one.
    std::shared_ptr<model::classPlyDocument> CurrentSlide;
    // This program's claims on the slide and on the presentation it has
    // open (common/DocumentClaim.h): a second program is told, and neither
    // is written while another program has it open.
    common::DocumentClaim SlideClaim;
    common::DocumentClaim PresentationClaim;
    // The one-level undo copy and the copy taken before a property dialog;
    // each made on first use.
    std::shared_ptr<model::classPlyDocument> UndoSlide;
    std::shared_ptr<model::classPlyDocument> SnapshotSlide;
    // The object last copied; null before any.
    std::shared_ptr<model::SlideObject> ClipObject;
    // Position (from 1) of the selected object of CurrentSlide, -1 none.
    int SelectedObject = -1;
    // The presentation in the presentation window; null before the first.
    std::shared_ptr<model::classShwDocument> CurrentPresentation;
    // Row (from 1) of the selected slide of the presentation list, -1 none.
    int SelectedSlideRow = -1;
    // The presentation to go back to after editing one of its slides.
    QString ReturnPresentation;
    // False while the presentation window fills its delay controls.
    bool SlideDelayLive = true;
    // The presentation run: one is in progress; it is to stop (Esc); what
    // ended its click wait (0 nothing yet, 2 the previous slide, any other
    // value the next).
    bool PresentationRunning = false;
    bool PresentationAbort = false;
    qint16 PlayerButton = 0;

    Presentations& Presentation() const { return *m_presentations; }
    const LinkNames& Links() const { return m_links; }

    frmMain* MainWindow() const;
    void setMainWindow(frmMain* window);
    frmBuilder* Builder() const;

    // The end sequence ran.
    bool Ended() const { return m_ended; }
    void setEnded() { m_ended = true; }

private:
    std::shared_ptr<Presentations> m_presentations;
    LinkNames m_links;
    QPointer<frmMain> m_main;
    bool m_ended = false;
};

// The running program's state; the program must have been started.
ShowProgram& Program();

} // namespace show
