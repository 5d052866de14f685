#pragma once

#include "platform/startup/RecentFiles.h"
#include "platform/startup/StartDialog.h"
#include "platform/startup/StartupPanel.h"

#include <QStringList>
#include <memory>
#include <vector>

// The start-up component with real windows: the splash (SplashWindow) and
// the start dialog (StartDialog), shown through the modal runner so that tests
// drive it with a ModalHook.
//
// The recent documents live in the program's INI section (RecentFiles). The
// start dialog offers those that exist and drops the others; FinishStartup
// applies this run's changes to the list as stored then, so that another copy
// of the program that ended meanwhile keeps its documents, and writes it.
namespace platform::startup {

class SplashWindow;

class QtStartupPanel : public StartupPanel
{
public:
    explicit QtStartupPanel(StartDialogTexts texts = {});
    ~QtStartupPanel() override;
    QtStartupPanel(const QtStartupPanel&) = delete;
    QtStartupPanel& operator=(const QtStartupPanel&) = delete;

    void SplashCaption(const QString& caption) override;
    void SetIniFile(const QString& file) override;
    void SetIniSection(const QString& section) override;
    void ShowSplash() override;
    void HideSplash() override;
    void ShowStartDialog() override;
    QString StartChoice() const override { return m_choice; }
    void AddRecentFile(const QString& path) override;
    void FinishStartup() override;

    const QString& IniFile() const { return m_iniFile; }
    const QString& IniSection() const { return m_iniSection; }
    // The splash while it is loaded (shown or hidden), else null.
    SplashWindow* Splash() const { return m_splash.get(); }
    // The recent documents as the stored list with this run's changes.
    QStringList RecentDocuments() const;

private:
    struct Change
    {
        bool add;
        QString path;
    };
    RecentFiles CurrentList() const;
    bool HasPlace() const { return !m_iniFile.isEmpty() && !m_iniSection.isEmpty(); }

    StartDialogTexts m_texts;
    QString m_caption;
    QString m_iniFile;
    QString m_iniSection;
    QString m_choice;
    std::unique_ptr<SplashWindow> m_splash;
    std::vector<Change> m_changes;
};

} // namespace platform::startup
