#pragma once

#include "platform/startup/StartupPanel.h"

#include <QSet>
#include <QStringList>

// A start-up component for program tests: no windows; the start dialog gives
// the scripted answer, every call is recorded in order, and an operation can
// be made to fail (it throws platform::Error and changes nothing), so a test
// checks that the program goes on.
//
//   platform::startup::ScriptedStartupPanel panel("-3");
//   ... start the program with it ...
//   EXPECT_EQ(panel.Calls().first(), "SplashCaption(5.0 Orvanto)");
//   EXPECT_FALSE(panel.SplashVisible());
namespace platform::startup {

class ScriptedStartupPanel : public StartupPanel
{
public:
    explicit ScriptedStartupPanel(const QString& answer = QLatin1String(StartChoices::Nothing));

    // What the next start dialog answers.
    void setAnswer(const QString& answer) { m_answer = answer; }
    // Makes the operation of that name ("ShowSplash", "AddRecentFile" ...) fail.
    void FailOn(const QString& operation) { m_failing.insert(operation); }

    // The calls so far, in order: the operation's name, with its text in
    // brackets when it takes one ("SetIniSection(Orvanto)").
    const QStringList& Calls() const { return m_calls; }
    bool SplashVisible() const { return m_splashVisible; }
    int StartDialogs() const { return m_startDialogs; }
    int StartChoiceReads() const { return m_choiceReads; }
    int Finishes() const { return m_finishes; }
    const QString& Caption() const { return m_caption; }
    const QString& IniFile() const { return m_iniFile; }
    const QString& IniSection() const { return m_iniSection; }
    // The paths added, in the order they came.
    const QStringList& AddedFiles() const { return m_added; }

    void SplashCaption(const QString& caption) override;
    void SetIniFile(const QString& file) override;
    void SetIniSection(const QString& section) override;
    void ShowSplash() override;
    void HideSplash() override;
    void ShowStartDialog() override;
    QString StartChoice() const override;
    void AddRecentFile(const QString& path) override;
    void FinishStartup() override;

private:
    // Records the call; throws when the operation is to fail.
    void Call(const QString& operation, const QString& text = QString()) const;

    QString m_answer;
    QString m_choice;
    QSet<QString> m_failing;
    mutable QStringList m_calls;
    mutable int m_choiceReads = 0;
    bool m_splashVisible = false;
    int m_startDialogs = 0;
    int m_finishes = 0;
    QString m_caption;
    QString m_iniFile;
    QString m_iniSection;
    QStringList m_added;
};

} // namespace platform::startup
