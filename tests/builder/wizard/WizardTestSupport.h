#pragma once

// The package builder's wizard in a test: the program started as the
// executable starts it (with the attribute dialogs), a scratch folder that
// also stands for the user's home folder and holds drive A: ("dischetto"),
// the installation folder named in "Brevano.ini", documents made in code and
// a window driven as a user would.
#include "builder/BuilderProgram.h"
#include "builder/wizard/frmMain.h"
#include "tests/support/ScopedProgram.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace wizardtest {

class ScopedWizardProgram : public testsupport::ScopedProgram
{
public:
    ScopedWizardProgram();
};

class WizardTest : public ::testing::Test
{
protected:
    WizardTest();
    ~WizardTest() override;

    QString Host(const QString& relative) const { return m_dir.filePath(relative); }
    QString Suite(const QString& relative) const;
    void Put(const QString& relative, const QByteArray& bytes);

    // Documents: "plain.ovd" with one empty node; "main.ovd" whose button
    // (font DejaVu Sans) links to "altro.ovd"; "show.shw" a presentation.
    QString PlainDocument();
    QString LinkedDocument();
    QString Presentation();

    // Starts the program and shows its wizard.
    builder::frmMain& Start();
    builder::frmMain& window() { return *m_window; }
    builder::classSetupDef& def() { return m_builder->SetupDef; }
    platform::ScriptedPrompts& prompts() { return m_program.prompts(); }

    // Runs code that opens the suite's file dialog once, answering it with
    // the file (a suite path), or cancelling it when empty.
    void AnswerFileDialog(const QString& suitePath, const std::function<void()>& code);
    // Chooses the file to export through "Scegli...".
    void ChooseDocument(const QString& suitePath);
    // Starts the program and goes to page 2 with the document chosen.
    void ToExportKind(const QString& document);
    // Next, and the page reached.
    qint16 Next();
    // Next until the page, giving the pages passed (the last one included).
    QList<qint16> NextUntil(qint16 page, int limit = 20);

    QTemporaryDir m_dir;
    QByteArray m_home;
    ScopedWizardProgram m_program;
    builder::ScopedBuilderProgram m_builder;
    QPointer<builder::frmMain> m_window;
    int m_ends = 0;
};

} // namespace wizardtest
