#pragma once

#include "platform/ui/ModalRunner.h"
#include "tests/support/ProgramTest.h"
#include "text/TextProgram.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform::richtext {
class ATX32;
}

namespace text {
class frmBuilder;
class frmMain;
}

namespace texttest {

// The editor started in a test as the program starts it (StartUp::Main),
// with a scripted start-up component, link names of its own and a folder
// of files. It ends with the test, or when the test ends it.
class TextTest : public testsupport::ProgramTest
{
protected:
    TextTest();

    // Starts the editor with a command line; the start dialog answers as
    // given. The script gives the answers of the prompts of the start.
    void Start(const QString& commandLine = QString(), const QString& startChoice = QStringLiteral("-1"),
               const std::function<void(platform::ScriptedPrompts&)>& script = {});
    // Makes an operation of the start-up component fail in the next start.
    void FailPanel(const QString& operation) { m_failing << operation; }

    text::frmMain& Main() const;
    text::frmBuilder* Builder() const;
    // The document's text control (the document window must be loaded).
    platform::richtext::ATX32& Text() const;
    const text::LinkNames& Links() const { return m_links; }

    // The files and folders of the test's folder, for "nothing was touched";
    // the texts' lock files are left out.
    QStringList Tree() const;

    // Messages asked so far.
    QStringList Messages() { return Prompts().Messages(); }

private:
    text::LinkNames m_links;
    QStringList m_failing;
};

// An RTF text of one paragraph.
QByteArray Rtf(const char* body);

} // namespace texttest
