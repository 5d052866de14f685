#pragma once

#include <gtest/gtest.h>

// The common ground of the stub openers (StubModelDialogs.h,
// StubEditorDialogs.h ...): a test double derives from the stub of its
// family and overrides only the dialogs it scripts. Every other dialog comes
// here with its form's name and is cancelled; by default it also fails the
// test, as a message box nobody scripted does.
namespace testsupport {

// What a stub does with a dialog its test did not script.
enum class Unscripted {
    Fail,   // fails the test with the form's name, and cancels the dialog
    Cancel, // cancels it quietly, as a user closing it would
};

class StubOpener
{
public:
    explicit StubOpener(Unscripted unscripted = Unscripted::Fail) : m_unscripted(unscripted) {}
    virtual ~StubOpener() = default;

protected:
    // The answer of every dialog the double leaves to its stub. A double
    // that answers all of them alike (counting them, say) overrides this.
    virtual bool Unexpected(const char* form)
    {
        if (m_unscripted == Unscripted::Fail)
            ADD_FAILURE() << "Unexpected dialog " << form;
        return false;
    }

private:
    Unscripted m_unscripted;
};

} // namespace testsupport
