#pragma once

#include "common/AppContext.h"
#include "model/ModelServices.h"
#include "platform/startup/StartDialog.h"
#include "platform/startup/StartupPanel.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace common {
class classAppEnvirom;
} // namespace common

namespace editor {
class classControlMove;
} // namespace editor

// The start-up steps the slide-show program and the form designer share;
// each program's StartUp.Main calls them with its own names and texts.
namespace designer::Start {

// Runs one step of the start; a step that fails leaves the next to run.
template<typename Step>
void Try(Step&& step)
{
    try {
        step();
    } catch (...) {
    }
}

// The start dialog's texts: the program's two new-document choices.
platform::startup::StartDialogTexts DialogTexts(const QString& newDocument, const QString& newSecondKind);

// The first step of a designer's StartUp.Main: the hourglass, and the
// start-up component given (a test's) or the program's own with the start
// dialog's two new-document choices.
std::shared_ptr<platform::startup::StartupPanel> BeginMain(std::shared_ptr<platform::startup::StartupPanel> given,
                                                           const QString& newDocument,
                                                           const QString& newSecondKind);

// The variant both designers start from: the program and its section of
// "Brevano.ini" (keys "GraphEditor", "GridProp", "DoBackup"), a missing
// installation folder told with the file's name, the backup preference read
// without checking that the file is named. The file dialog's rule and
// previews are the program's.
common::AppContext::Variant Variant(const QString& programName, const QString& iniSection);

// The model's services with the authoring program's dialogs and the slide
// objects' dialogs given; every family without an opener stated as none.
model::ModelServices SlideEditorServices(std::shared_ptr<model::SlideDialogOpener> slideDialogs);

// The program's identity (company "Brevano", the title and release) and
// its settings, read from its section; gives the settings.
std::shared_ptr<common::classAppEnvirom> SetIdentity(const QString& title, const QString& release);

// The splash of the start-up component, captioned with the section and the
// release, shown until the main window is up.
void ShowSplash(platform::startup::StartupPanel& panel, const QString& release);

// The editing surface's grid: 10 pixels each way, whatever the preferences hold.
void SetTenPixelGrid(editor::classControlMove& mover);

// What the start dialog's choices do.
struct StartActions
{
    std::function<void()> newDocument;
    std::function<void()> newSecondKind;
    std::function<void()> openOther;
    std::function<void(const QString&)> open;
};

// Shows the start dialog and runs the choice made (nothing for "Nothing").
void RunStartDialog(platform::startup::StartupPanel& panel, const StartActions& actions);

// The whole of a designer's main(): the application, the program started
// with its arguments, the event loop unless the start already ended the
// program.
int RunProgram(int argc, char** argv, const std::function<void(const QStringList& arguments)>& start,
               const std::function<bool()>& ended);

} // namespace designer::Start
