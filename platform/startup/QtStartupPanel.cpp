/*
 * Drives a program's start with real windows and gathers what happens to its recent documents.
 * Changes are only queued in m_changes, by ShowStartDialog and AddRecentFile; CurrentList replays
 * them over the list read afresh from the INI file, and FinishStartup writes the result. The INI
 * file and section must be set before the dialog is shown, or it offers no stored document.
 */
#include "platform/startup/QtStartupPanel.h"

#include "platform/core/HostPaths.h"
#include "platform/startup/SplashWindow.h"
#include "platform/ui/ModalRunner.h"

#include <QPointer>

#include <algorithm>

namespace platform::startup {

QtStartupPanel::QtStartupPanel(StartDialogTexts texts)
    : m_texts(std::move(texts)), m_choice(QLatin1String(StartChoices::Nothing))
{
}

QtStartupPanel::~QtStartupPanel() = default;

void QtStartupPanel::SplashCaption(const QString& caption)
{
    m_caption = caption;
    if (m_splash)
        m_splash->setCaption(caption);
}

void QtStartupPanel::SetIniFile(const QString& file)
{
    // Trimmed so that a blank name counts as empty in HasPlace.
    m_iniFile = file.trimmed();
}

void QtStartupPanel::SetIniSection(const QString& section)
{
    m_iniSection = section.trimmed();
}

void QtStartupPanel::ShowSplash()
{
    if (!m_splash)
        m_splash = std::make_unique<SplashWindow>(m_caption);
    m_splash->show(); // it keeps itself on top
}

void QtStartupPanel::HideSplash()
{
    if (m_splash)
        m_splash->hide();
}

void QtStartupPanel::ShowStartDialog()
{
    QStringList offered;
    // A copy is needed: Files refers into the temporary list, which is gone after this statement.
    const QStringList stored = CurrentList().Files();
    for (const QString& path : stored) {
        if (IsFile(path))
            offered.append(path);
        else
            m_changes.push_back({false, path}); // gone: it leaves the list
    }
    const QString title = !m_texts.title.isEmpty() ? m_texts.title
        : m_iniSection.isEmpty()                   ? QStringLiteral("Brevano")
                                                   : QStringLiteral("Brevano ") + m_iniSection;

    // The guarded pointer turns null if the dialog is deleted during the modal run, so the choice
    // is not read from a dead object and the delete below does nothing.
    QPointer<StartDialog> dialog(new StartDialog(m_texts, title, offered));
    QObject::connect(dialog, &StartDialog::FileMissing, [this](const QString& path) {
        m_changes.push_back({false, path});
    });
    RunModal(dialog);
    // The close box unloads the dialog, which then is gone: nothing chosen.
    m_choice = dialog ? dialog->Choice() : QString(QLatin1String(StartChoices::Nothing));
    delete dialog.data();
}

void QtStartupPanel::AddRecentFile(const QString& path)
{
    const QString trimmed = path.trimmed();
    // A line break would write further lines into the INI file.
    const bool storable = std::none_of(trimmed.begin(), trimmed.end(),
                                       [](QChar c) { return c.unicode() < 0x20; });
    if (trimmed.isEmpty() || !storable)
        return;
    m_changes.push_back({true, AbsoluteSuitePath(trimmed)});
}

void QtStartupPanel::FinishStartup()
{
    HideSplash();
    // After a failed write the queue stays, so RecentDocuments still shows this run's changes.
    if (m_changes.empty() || !HasPlace())
        return;
    // Nothing else can be done about a failed write at the end of the run;
    // the list stays as stored before.
    if (CurrentList().Write(m_iniFile, m_iniSection))
        m_changes.clear();
}

QStringList QtStartupPanel::RecentDocuments() const
{
    return CurrentList().Files();
}

RecentFiles QtStartupPanel::CurrentList() const
{
    RecentFiles list = HasPlace() ? RecentFiles::Read(m_iniFile, m_iniSection) : RecentFiles();
    // Order matters: with A and B stored, removing A and then adding C gives C, B.
    for (const Change& change : m_changes) {
        if (change.add)
            list.Add(change.path);
        else
            list.Remove(change.path);
    }
    return list;
}

} // namespace platform::startup
