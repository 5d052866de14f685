#pragma once

#include <QString>
#include <memory>

namespace platform {
class ProfileSnapshot;
}

class QWidget;

namespace common {

// The preferences of the running program, kept in the suite's INI file in
// the Windows folder: one section per program, plus the installation folder
// in section "Brevano". Naming the section reads every preference the
// program's variant lists (AppContext::Variant::preferenceKeys); from then on
// each setter writes its key at once. Also saves and restores the main
// window's position and runs the preferences dialog.
class classAppEnvirom
{
public:
    // Whether reading the settings tells the user of a missing installation
    // folder now, or leaves it to the program, which names its file and
    // section again once its title is known (the box then carries it).
    enum class MissingInstallPath { Tell, TellLater };

    // A settings object with the program's INI file and section named, and
    // so read, registered as the program's singleton.
    static std::shared_ptr<classAppEnvirom> CreateForProgram(
        MissingInstallPath missing = MissingInstallPath::Tell);

    const QString& IniFile() const { return m_iniFile; }
    // An empty name is reported and the old name stays.
    void setIniFile(const QString& file);
    const QString& IniSection() const { return m_iniSection; }
    // An empty name is reported; otherwise the preferences are read.
    void setIniSection(const QString& section);
    // Tells the user, under the program's title, when the installation
    // folder the settings name does not exist (what reading them does,
    // unless left to later).
    void TellMissingInstallPath() const;

    // The suite's installation folder, without a final backslash: "InstallPath"
    // of section "Brevano", else the installation the program runs from
    // (RunningInstallation).
    QString InstallPath() const;
    bool DoBackup() const;
    void setDoBackup(bool value);
    bool AutoHtxLinkColor() const;
    void setAutoHtxLinkColor(bool value);
    // The colour of words that carry a link, 0x00BBGGRR.
    quint32 HtxLinkColor() const;
    void setHtxLinkColor(quint32 colour);
    bool ShowNavigatorBar() const;
    void setShowNavigatorBar(bool value);
    // The grid of the stage: "x,y,snap", steps in pixels, snap 1 or 0.
    const QString& GridProp() const { return m_gridProp; }
    void setGridProp(const QString& value);
    // Full path of the external picture editor.
    const QString& GraphEditor() const { return m_graphEditor; }
    void setGraphEditor(const QString& path);
    // The number of the last product order written.
    qint16 LastOrder() const;
    void setLastOrder(qint16 value);

    // Runs the preferences dialog; a confirmed, changed dialog writes its values.
    void ShowDialog();
    // Writes "MainWindow" (in the normal state only) and "MainWindowState".
    void SaveAppWinPosition(QWidget* form);
    // Places a main window from "MainWindow" and "MainWindowState".
    void RestoreMainWinPosition(QWidget* form);

private:
    bool Named(const char* property) const;
    void Write(const QString& key, const QString& value) const;
    QString Read(const QString& section, const QString& key, const QString& defaultValue) const;
    void ReadInstallPath();
    void ReadPreference(const QString& key);

    QString m_iniFile;
    QString m_iniSection;
    // While the section's settings are taken in: the file as read once.
    const platform::ProfileSnapshot* m_reading = nullptr;
    bool m_tellMissingInstallPath = true;
    QString m_installPath;
    bool m_doBackup = false;
    bool m_autoHtxLinkColor = false;
    quint32 m_htxLinkColor = 0;
    bool m_showNavigatorBar = false;
    QString m_gridProp;
    QString m_graphEditor;
    qint16 m_lastOrder = 0;
};

} // namespace common
