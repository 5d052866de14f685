#pragma once

#include "platform/ui/Prompt.h"

#include <QString>

// What a load or a save of a document came to, as a value. The documents'
// quiet members (classOvdDocument::SaveQuietly, LoadQuietly) show nothing
// and return it, so that a caller without a user in front of it (the
// package builder, the export) or a window that decides itself what to say
// learns the outcome without guessing from side effects. The prompting
// members (Save, Load) show its message exactly as the document always did.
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

    Kind kind = Kind::Done;
    // The refusal or the error in the user's words, naming the file; empty
    // when done.
    QString message;
    platform::MsgIcon icon = platform::MsgIcon::Critical;
    // What a load that went through still has to tell (a converted older
    // document: what could not be carried over); empty as a rule.
    QString notice;

    bool Done() const { return kind == Kind::Done; }

    static DocumentResult Failure(Kind kind, const QString& message,
                                  platform::MsgIcon icon = platform::MsgIcon::Critical)
    {
        return DocumentResult{kind, message, icon, QString()};
    }
};

using SaveResult = DocumentResult;
using LoadResult = DocumentResult;

// Shows the message of a result that is not done, with its icon.
void ShowResult(const DocumentResult& result);

} // namespace model
