#pragma once

#include "builder/HtmlExporter.h"
#include "builder/WizardView.h"
#include "builder/setup/classSetupDef.h"

#include <QString>
#include <memory>

class QTemporaryDir;

// The package builder's own state: the package definition the wizard edits,
// the wizard it reports to, the HTML exporter, and the state of an export
// (DiskNumber, DocRelFolder). The analysis and the export reach it through
// Program(); a test installs one of its own with ScopedBuilderProgram.
namespace builder {

class BuilderProgram
{
public:
    BuilderProgram();
    ~BuilderProgram();

    classSetupDef SetupDef;
    // Number of the next floppy disk to ask for; 1 at the start of each export.
    qint16 DiskNumber = 1;
    // The main document's folder relative to the common root of its files.
    QString DocRelFolder;

    WizardView& Wizard() const { return *m_wizard; }
    void setWizard(std::shared_ptr<WizardView> wizard);
    HtmlExporter& Html() const { return *m_html; }
    void setHtml(std::shared_ptr<HtmlExporter> exporter);

    // The suite's installation folder (without a final backslash), from which
    // the runtime archives, the installer and the autorun are copied: the
    // one set here, else the one the program's settings read.
    QString InstallPath() const;
    void setInstallPath(const QString& folder) { m_installPath = folder; }

    // The list file the last analysis of the chosen file wrote, "" when it
    // failed or has not run: an export never works from a stale list.
    const QString& AnalysedListFile() const { return m_analysedList; }
    void setAnalysedListFile(const QString& listFile) { m_analysedList = listFile; }

    // A folder of this state's own (a suite path) for what the analysis and
    // the export make for themselves, the list files and the fonts of an
    // archive, so that the author's folders stay as they were: made in the
    // temporary folder at first use, removed with the state. Empty when it
    // cannot be made.
    QString WorkFolder();

private:
    std::unique_ptr<QTemporaryDir> m_work;
    std::shared_ptr<WizardView> m_wizard;
    std::shared_ptr<HtmlExporter> m_html;
    QString m_installPath;
    QString m_analysedList;
};

// The running package builder's state (made on first use).
BuilderProgram& Program();

// Puts a state of its own in place for its lifetime.
class ScopedBuilderProgram
{
public:
    ScopedBuilderProgram();
    ~ScopedBuilderProgram();
    ScopedBuilderProgram(const ScopedBuilderProgram&) = delete;
    ScopedBuilderProgram& operator=(const ScopedBuilderProgram&) = delete;
    BuilderProgram& operator*() { return Program(); }
    BuilderProgram* operator->() { return &Program(); }

private:
    std::unique_ptr<BuilderProgram> m_previous;
};

} // namespace builder
