/*
 * Swaps a fresh program context in for the length of an object and puts the earlier one back
 * afterwards. The destructor turns leftovers of the prompt script into test failures.
 */
#include "tests/support/ScopedProgram.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace testsupport {

ScopedProgram::ScopedProgram(common::AppContext::Variant variant, common::ProgramServices services)
    : ScopedProgram([&]() -> common::AppContext& { return common::StartProgram(std::move(variant), std::move(services)); })
{
}

// The member order matters: the old context is set aside first, and the modal hook stands before
// start() runs, so a dialog opened during the start is caught too. No handler can be set by then,
// so such a dialog fails the test.
ScopedProgram::ScopedProgram(const std::function<common::AppContext&()>& start)
    : m_previous(common::SetApp(nullptr)),
      m_hook([this](QDialog& dialog) {
          if (m_onModal) {
              // A copy: the handler may put the next one in place while it runs.
              const platform::ModalHookFunction handler = m_onModal;
              handler(dialog);
              return;
          }
          ADD_FAILURE() << "Unexpected modal dialog \"" << dialog.objectName().toStdString() << "\" titled \""
                        << dialog.windowTitle().toStdString() << '"';
      }),
      m_context(&start())
{
}

ScopedProgram::~ScopedProgram()
{
    for (const QString& line : m_prompts.Unexpected())
        ADD_FAILURE() << "Unexpected prompt: " << line.toStdString();
    EXPECT_TRUE(m_prompts.AllAnswered()) << "Scripted answers were left unused";
    common::SetApp(std::move(m_previous));
}

// Changes just these flags, so call it before the variant is handed to a program.
void PlayerBehaviour(common::AppContext::Variant& variant)
{
    variant.editsDocuments = false;
    variant.savesDocuments = false;
    variant.keepsRecentDocuments = false;
    variant.savesRecordedPaths = false;
    variant.showsMainWindow = false;
}

} // namespace testsupport
