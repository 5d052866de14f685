#pragma once

#include <QString>
#include <QStringList>
#include <any>
#include <map>
#include <memory>
#include <typeindex>

namespace common {

// The running program's context: its singletons, its global state and the
// choices in which the programs of the suite differ. Code reaches it through
// App(); a test creates its own and installs it with SetApp().
//
// The singletons belong to several layers (settings, identity and language
// here; the document, navigator and link executor above), so the context
// keeps them by type: each layer stores and finds its own objects without
// this header knowing their classes.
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
        // When not empty, "InstallPath" of section "Player" replaces the
        // suite's when that folder holds this file (the player).
        QString playerInstallFile;
        // The preference getters report when the INI file or section is not named.
        bool preferenceGettersChecked = true;

        // Documents (classOvdDocument). Load raises its progress events and
        // lets events run (not the player); player-only documents are
        // accepted by the player (version 2) and where this is set (the
        // package builder).
        bool documentLoadProgress = true;
        bool acceptPlayerOnlyDocuments = false;
    };

    AppContext() = default;
    explicit AppContext(Variant variant) : m_variant(std::move(variant)) {}

    const Variant& variant() const { return m_variant; }
    Variant& variant() { return m_variant; }

    // Global state of the running program: a document runs in play mode;
    // whole windows are moved and sized.
    bool PlayMode() const { return m_PlayMode; }
    void setPlayMode(bool value) { m_PlayMode = value; }
    bool WinPositionMode() const { return m_WinPositionMode; }
    void setWinPositionMode(bool value) { m_WinPositionMode = value; }
    // The stop request of effects and movements is platform::StopRequest::Current().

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
    bool m_PlayMode = false;
    bool m_WinPositionMode = false;
    std::map<std::type_index, std::any> m_objects;
};

// The context of the running program. One is created on first use with the
// authoring program's variant, so that library code works in tests too.
AppContext& App();
// Installs a context (programs at start-up, tests); null restores a fresh one.
void SetApp(std::unique_ptr<AppContext> context);

} // namespace common
