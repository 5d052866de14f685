#pragma once

#include "common/EditorServices.h"
#include "common/ProgramServices.h"

#include <QString>
#include <QStringList>
#include <any>
#include <map>
#include <memory>
#include <typeindex>

namespace platform {
class StopRequest;
} // namespace platform

namespace common {

// How a program's stage viewer (the runtime's MxSlide) differs from the
// authoring program's, as the program's variant states it.
struct StageVariant
{
    // The window's buttons and text fields stand on the stage. Without them
    // (the slide-show program) a slide's objects are all there is: nothing of
    // a window is shown before or after the objects, the stage makes no final
    // call to its backdrop, and it is no longer busy once the last object is
    // handled.
    bool windowObjects = true;
    // A slide that builds reports its progress (Status); the player's does not.
    bool raiseStatus = true;
};

// The running program's context: its variant, its services, its singletons
// and its global state. A program creates it once, at start-up, with
// StartProgram (or the model's StartProgram, which also installs the model's
// services); code reaches it through App(). A test starts its own program the
// same way (tests/support ScopedProgram).
//
// What lives here and what does not:
// - Services, the interfaces through which a lower layer calls the program
//   (editor, dialog openers, readers, adapters), are installed by
//   StartProgram only, all at once, and checked there.
// - Singletons are the program's own objects (identity classMxApplication,
//   settings classAppEnvirom; the document, navigator and link executor
//   above). They belong to several layers, so the context keeps them by
//   type: each layer creates, stores and finds its own in the start-up order
//   without this header knowing their classes.
// - The stop request of effects and movements is the context's; installing a
//   context makes it the one platform::StopRequest::Current() gives.
// - Process-wide settings of the platform stand-ins (prompt service, modal
//   hook, screen metrics, drive mapping) stay in platform/: they are the
//   machine's, not the program's, and tests set them through their own seams.
//   So do the few knobs that exist for tests alone: where the error log goes
//   (Utility::SetErrorLogPath), the save's crash hook (OvdFileSet) and the
//   pace of movements and window effects.
class AppContext
{
public:
    // How a program differs from the authoring program. A program states its
    // variant once, when it builds its context; shared routines read these
    // fields and never test which program they run in.
    struct Variant
    {
        QString programName = QStringLiteral("Orvanto"); // program (executable) name
        QString iniSection = QStringLiteral("Orvanto");  // its section in "brevano.ini"
        int version = 0;                                 // classMxApplication.Version: 0 authoring, 2 player
        bool dialogsEnabled = true;   // false where editing dialogs are empty operations (player, package builder)
        bool inputValueEnabled = true; // false where the small input dialog is an empty operation (package builder);
                                       // the player keeps it: it asks for document passwords
        bool deleteErrorLogAtStart = false;
        bool playsPaths = true; // false where navigation paths never play (the package builder)
        // False where the further-effects dialog does not exist (the package
        // builder): "Alt&ri..." of the transition-effect dialog does nothing.
        bool furtherEffectsDialog = true;

        // Preferences (classAppEnvirom). The INI file, named without a folder.
        QString iniFile = QStringLiteral("brevano.ini");
        // The keys of the program section read when the section is named, of
        // "GraphEditor", "GridProp", "DoBackup", "AutoHtxLinkColor",
        // "HtxLinkColor", "ShowNavigatorBar", "LastOrder"; the others stay
        // as the settings object was created (empty, 0, False).
        QStringList preferenceKeys = {
            QStringLiteral("GraphEditor"), QStringLiteral("GridProp"), QStringLiteral("DoBackup"),
            QStringLiteral("AutoHtxLinkColor"), QStringLiteral("HtxLinkColor"),
            QStringLiteral("ShowNavigatorBar"), QStringLiteral("LastOrder")};
        // How a missing installation folder is shown: 0 not at all, 1 with
        // the INI file's name as stored, 2 with the name in capitals and a
        // second line naming InstallPath.
        int installPathWarning = 2;
        bool installPathEmptyIsMissing = false; // an empty InstallPath counts as missing
        // When above 0, at most this many characters of "InstallPath" are
        // read; the programs read it whole, however deep the folder lies.
        int installPathMaxLength = 0;
        // When not empty, "InstallPath" of section "Player" replaces the
        // suite's when that folder holds this file, or this file with
        // ".exe" (the player).
        QString playerInstallFile;
        // The preference getters report when the INI file or section is not named.
        bool preferenceGettersChecked = true;

        // Documents (classOvdDocument). Load raises its progress events and
        // lets events run (not the player); player-only documents are
        // accepted by the player (version 2) and where this is set (the
        // package builder).
        bool documentLoadProgress = true;
        bool acceptPlayerOnlyDocuments = false;

        // Sound (MxSound). After starting a sound the engine logs the sound
        // control's error silently; the player does not.
        bool logSoundErrors = true;

        // The file dialog (classFileDialog). Which existing file an open
        // dialog takes while the copy box is clear: any file; one under the
        // document's top folder (Utility::GetMainFolder); one in the
        // document's folder or below it.
        enum class FileFolderRule { AnyFile, SameTopFolder, InDocumentFolder };
        FileFolderRule fileDialogFolderRule = FileFolderRule::SameTopFolder;
        // The kinds of file the dialog previews. A kind left out shows the
        // empty panel, and its preview control (rich text, sound) is not put
        // into the dialog.
        enum FilePreviews : int {
            PreviewTexts = 1,     // atx, rtf, txt, nav
            PreviewPictures = 2,  // bmp, jpg, png ...
            PreviewIcons = 4,     // ico, cur
            PreviewSlides = 8,    // ply
            PreviewForms = 16,    // frt, frl
            PreviewDocuments = 32, // ovd: the background of the first node
            PreviewSounds = 64,   // wav, mid, rmi
            PreviewAll = 127,
        };
        int fileDialogPreviews = PreviewAll;

        // The questionnaire report prints in the printer's printable width
        // (-1), or in the page's width less this many twips (the player: 3000).
        int reportPrintPageLess = -1;

        // The stage viewer.
        StageVariant stage;

        // What a program that shows documents does besides playing them. The
        // player does none of it; the routines that differ only there read
        // these fields, and test the version only where the difference is
        // the version's own (classMxApplication.Version, common::IsPlayer).
        //
        // The program edits its documents: it has an edit mode that play mode
        // returns to, the insert palette, the window inserts' file questions,
        // the favourite buttons and the editor's clipboard; a link that shows
        // a window not yet in the node adds it through the editor (else the
        // window is made for that showing only).
        bool editsDocuments = true;
        // It writes the documents it opens: before leaving a changed
        // document, text window or object window it asks to save it, and it
        // claims a document it opens against a second writer.
        bool savesDocuments = true;
        // It keeps a list of recent documents (the start-up component's): a
        // document it opens is added, and the quit tells the component.
        bool keepsRecentDocuments = true;
        // Stopping the recording of a navigation path asks where to save it.
        bool savesRecordedPaths = true;
        // Its main window is shown: closing it asks about the document, and
        // its place is stored at quit. A hidden main window goes only with
        // the program.
        bool showsMainWindow = true;
    };

    AppContext();
    explicit AppContext(Variant variant, ProgramServices services = ProgramServices());

    const Variant& variant() const { return m_variant; }
    Variant& variant() { return m_variant; }
    const ProgramServices& Services() const { return m_services; }

    // Global state of the running program: a document runs in play mode;
    // whole windows are moved and sized.
    bool PlayMode() const { return m_PlayMode; }
    void setPlayMode(bool value) { m_PlayMode = value; }
    bool WinPositionMode() const { return m_WinPositionMode; }
    void setWinPositionMode(bool value) { m_WinPositionMode = value; }
    // What the space bar asks of running effects and movements.
    const std::shared_ptr<platform::StopRequest>& Stop() const { return m_stop; }

    // Singletons by type.
    template<typename T>
    void Set(std::shared_ptr<T> object) { m_objects[std::type_index(typeid(T))] = std::move(object); }

    // The singleton of that type, or null when the program has none.
    template<typename T>
    std::shared_ptr<T> Get() const
    {
        const auto it = m_objects.find(std::type_index(typeid(T)));
        if (it == m_objects.end())
            return nullptr;
        return std::any_cast<std::shared_ptr<T>>(it->second);
    }

private:
    Variant m_variant;
    ProgramServices m_services;
    std::shared_ptr<platform::StopRequest> m_stop;
    bool m_PlayMode = false;
    bool m_WinPositionMode = false;
    std::map<std::type_index, std::any> m_objects;
};

// The context of the running program. Without one (no program was started)
// it stops the program with a message saying so: library code never runs as
// some program by default.
AppContext& App();
// Installs a context and its stop request; null leaves none. Gives back the
// context it replaced. Programs start with StartProgram, tests with
// ScopedProgram; both come here.
std::unique_ptr<AppContext> SetApp(std::unique_ptr<AppContext> context);

// Starts a program that has no document model: creates its context with the
// variant and services and installs it. Programs that show documents start
// with model::StartProgram instead.
AppContext& StartProgram(AppContext::Variant variant, ProgramServices services);

// Stops the program with a message naming what its start-up got wrong: a
// fault of the program's code, never of the user's data.
[[noreturn]] void FailStartUp(const QString& what);

} // namespace common
