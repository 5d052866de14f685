#pragma once

#include "common/AppContext.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QDialog>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A program for the length of a test: a fresh context started the way a
// program starts (its variant, its services, a stop request of its own), a
// prompt script and a modal hook. When it ends, the context that was there
// before comes back, and any prompt the script had no answer for, or any
// answer left unused, fails the test.
//
//   testsupport::ScopedProgram program; // the authoring program
//   program.prompts().AnswerMessage(platform::MsgResult::Yes);
//   program.onModal([](QDialog& dialog) { ... fill and close it ... });
namespace testsupport {

class ScopedProgram
{
public:
    explicit ScopedProgram(common::AppContext::Variant variant = common::AppContext::Variant(),
                           common::ProgramServices services = common::ProgramServices());
    virtual ~ScopedProgram();
    ScopedProgram(const ScopedProgram&) = delete;
    ScopedProgram& operator=(const ScopedProgram&) = delete;

    common::AppContext& context() { return *m_context; }
    platform::ScriptedPrompts& prompts() { return m_prompts; }
    // What a modal dialog of the program meets when no hook of the test's own
    // is nearer; unless set, the dialog fails the test and is rejected.
    void onModal(platform::ModalHookFunction hook) { m_onModal = std::move(hook); }
    // Fills and closes the next dialogs as their own form: a dialog of
    // another class fails the test with its name.
    template <class Form>
    void onDialog(std::function<void(Form&)> handler)
    {
        onModal([handler = std::move(handler)](QDialog& dialog) {
            auto* form = dynamic_cast<Form*>(&dialog);
            ASSERT_NE(form, nullptr) << "another dialog: " << dialog.objectName().toStdString();
            handler(*form);
        });
    }

protected:
    // A program started another way (the model's StartProgram).
    explicit ScopedProgram(const std::function<common::AppContext&()>& start);

private:
    std::unique_ptr<common::AppContext> m_previous;
    platform::ScriptedPrompts m_prompts;
    platform::ModalHookFunction m_onModal;
    platform::ModalHook m_hook;
    common::AppContext* m_context;
};

// The player's behaviour in a test's variant: it edits and saves no
// document, keeps no recent documents, saves no recorded path and hides its
// main window.
void PlayerBehaviour(common::AppContext::Variant& variant);

} // namespace testsupport
