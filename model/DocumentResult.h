#pragma once

#include "common/Notices.h"

#include "platform/ui/MsgKinds.h"

#include <QString>
#include <vector>

// What a load or a save of a document came to, as a value. The documents'
// quiet members (classOvdDocument::SaveQuietly, LoadQuietly, the slide's,
// the presentation's and the button library's) show nothing and return it,
// so that a caller without a user in front of it (the package builder, the
// export) or a window that decides itself what to say learns the outcome
// without guessing from side effects. The prompting members (Save, Load)
// put its remarks and its message before the user exactly as the document
// always did, through the program's presenter (Present).
namespace model {

struct DocumentResult
{
    enum class Kind {
        Done,     // read or written whole
        ReadOnly, // a save refused: the file is read-only and was not to be made writable
        Refused,  // a file this program does not open (protected, not a document)
        Failed,   // an error while reading or writing; the message says which
        PasswordNeeded, // a protected document: the message asks for the password
    };

    // Something told on the way that does not decide the outcome: a
    // presentation's missing slide, a backup copy that could not be made.
    struct Remark
    {
        QString text;
        platform::MsgIcon icon = platform::MsgIcon::Exclamation;
        bool operator==(const Remark&) const = default;
    };

    Kind kind = Kind::Done;
    // The refusal or the error in the user's words, naming the file; empty
    // when done, and for the few failures that were never told.
    QString message;
    platform::MsgIcon icon = platform::MsgIcon::Critical;
    // What a load that went through still has to tell (a converted older
    // document: what could not be carried over); empty as a rule.
    QString notice;
    // The remarks in the order they came, each shown in a box of its own
    // before the message; a result that is done may have some.
    std::vector<Remark> remarks;

    bool Done() const { return kind == Kind::Done; }
    // What the result tells, a box each: its remarks, then its message when
    // it is not done.
    common::Notices Notices() const;

    static DocumentResult Failure(Kind kind, const QString& message,
                                  platform::MsgIcon icon = platform::MsgIcon::Critical)
    {
        return DocumentResult{kind, message, icon, QString(), {}};
    }
    // A save refused because the file is read-only and stays so.
    static DocumentResult ReadOnlyRefusal(const QString& path);
    // An internal error as the program's error report shows it.
    static DocumentResult InternalError(const QString& report);
    // This result's failure (message and icon) after the remarks so far.
    DocumentResult& Fail(Kind failed, const QString& text, platform::MsgIcon failedIcon = platform::MsgIcon::Critical);
};

using SaveResult = DocumentResult;
using LoadResult = DocumentResult;

// Puts what a result tells before the user through the presenter the
// program installed (ModelServices::notices): what the prompting members do
// with their quiet twins' results.
void Present(const DocumentResult& result);
void Present(const common::Notice& notice);
// Asks a yes-or-no question through that presenter: true on yes.
bool Confirm(const QString& question);

} // namespace model
