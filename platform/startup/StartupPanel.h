#pragma once

#include <QString>
#include <functional>

// The start-up component of the editing programs (the authoring program,
// show, text and form). A program creates one at start-up and keeps it to the
// end; it shows the splash and the start dialog, answers with the start
// choice, keeps the recent documents and is told when the program ends.
//
// At start-up a program calls, in this order: SplashCaption, SetIniFile,
// SetIniSection, ShowSplash, (loads its forms), HideSplash, and without a
// document on its command line ShowStartDialog and StartChoice. About shows
// the splash, waits and hides it. AddRecentFile follows a document created,
// opened or saved under a new name; FinishStartup comes once, at the end.
namespace platform::startup {

// The answers of the start dialog; any other answer is the full path of a
// document to open.
namespace StartChoices {
inline constexpr char Nothing[] = "-1";
inline constexpr char OpenOther[] = "-2";
inline constexpr char NewDocument[] = "-3";
// The program's second kind of new document (a presentation in show, a list
// form in form); only programs that offer one get it.
inline constexpr char NewSecondKind[] = "-4";
} // namespace StartChoices

class StartupPanel
{
public:
    virtual ~StartupPanel() = default;

    // The splash's caption: "5.0 Orvanto", "Show 3.0".
    virtual void SplashCaption(const QString& caption) = 0;
    // The suite's INI file ("brevano.ini"); a bare name lies in the Windows folder.
    virtual void SetIniFile(const QString& file) = 0;
    // The program's section of the INI file, which keeps its recent documents.
    virtual void SetIniSection(const QString& section) = 0;
    // Shows the splash and returns at once; it stays up until HideSplash.
    virtual void ShowSplash() = 0;
    virtual void HideSplash() = 0;
    // The modal start dialog; returns once the user has chosen.
    virtual void ShowStartDialog() = 0;
    // The last start dialog's answer ("-1" before any): one of StartChoices or
    // a path. Reading it again gives the same text.
    virtual QString StartChoice() const = 0;
    // A document just created, opened or saved under a new name joins the
    // recent documents, first.
    virtual void AddRecentFile(const QString& path) = 0;
    // The program ends: the recent documents are stored.
    virtual void FinishStartup() = 0;
};

// The About command: the splash for three seconds, events running, then
// hidden again; a failure of either call is ignored. The panel is looked up
// before each call, since the program may drop it during the wait; without
// one nothing is called.
void ShowAbout(const std::function<StartupPanel*()>& panel);
// The same for a panel that lives as long as the program.
void ShowAbout(StartupPanel& panel);

} // namespace platform::startup
