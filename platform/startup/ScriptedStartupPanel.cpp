/*
 * Replaces the start-up windows with plain values that a test reads back. Each operation passes
 * through Call before it touches anything else, so one made to fail leaves its trace in the record
 * but not in the state.
 */
#include "platform/startup/ScriptedStartupPanel.h"

#include "platform/core/Error.h"

namespace platform::startup {

ScriptedStartupPanel::ScriptedStartupPanel(const QString& answer)
    : m_answer(answer), m_choice(QLatin1String(StartChoices::Nothing))
{
}

void ScriptedStartupPanel::Call(const QString& operation, const QString& text) const
{
    // A null text means the operation takes none; an empty one that is not null still gets its
    // brackets, as in "SetIniFile()".
    m_calls.append(text.isNull() ? operation : operation + QLatin1Char('(') + text + QLatin1Char(')'));
    // Tested after recording, so a failed call shows in Calls too.
    if (m_failing.contains(operation))
        throw Error(ErrorNumber::InvalidProcedureCall,
                    QStringLiteral("Operazione non riuscita: ") + operation, QStringLiteral("StartupPanel"));
}

void ScriptedStartupPanel::SplashCaption(const QString& caption)
{
    Call(QStringLiteral("SplashCaption"), caption);
    m_caption = caption;
}

void ScriptedStartupPanel::SetIniFile(const QString& file)
{
    Call(QStringLiteral("SetIniFile"), file);
    m_iniFile = file;
}

void ScriptedStartupPanel::SetIniSection(const QString& section)
{
    Call(QStringLiteral("SetIniSection"), section);
    m_iniSection = section;
}

void ScriptedStartupPanel::ShowSplash()
{
    Call(QStringLiteral("ShowSplash"));
    m_splashVisible = true;
}

void ScriptedStartupPanel::HideSplash()
{
    Call(QStringLiteral("HideSplash"));
    m_splashVisible = false;
}

void ScriptedStartupPanel::ShowStartDialog()
{
    Call(QStringLiteral("ShowStartDialog"));
    ++m_startDialogs;
    // The answer is taken now: a later setAnswer changes the choice only when another dialog is
    // shown.
    m_choice = m_answer;
}

QString ScriptedStartupPanel::StartChoice() const
{
    Call(QStringLiteral("StartChoice"));
    ++m_choiceReads;
    return m_choice;
}

void ScriptedStartupPanel::AddRecentFile(const QString& path)
{
    Call(QStringLiteral("AddRecentFile"), path);
    m_added.append(path);
}

void ScriptedStartupPanel::FinishStartup()
{
    Call(QStringLiteral("FinishStartup"));
    ++m_finishes;
    // The splash goes down here without a HideSplash entry in the record.
    m_splashVisible = false;
}

} // namespace platform::startup
