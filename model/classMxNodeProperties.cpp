/*
 * Stores a node's settings, passes them through the settings dialog and reads or writes their
 * record. ShowDialog fills a dialog structure from the members and copies it back only when the
 * dialog is accepted. The start links are kept apart from the plain fields: their collection may
 * be null until StartLink is called, and it follows the other fields in the record.
 */
#include "model/classMxNodeProperties.h"

#include "model/DialogOpener.h"
#include "model/ModelEditorServices.h"
#include "model/RecordIO.h"

#include "common/Utility.h"
#include "platform/core/ConstantTime.h"

#include <algorithm>

namespace model {

// Reading and writing share this one list, so the order of the calls is the file format and a
// change here alters both. IO&& lets the callers pass a temporary.
template<typename Self, typename IO>
void classMxNodeProperties::Fields(Self& self, IO&& io)
{
    io.Bool16(self.m_Section);
    io.Bool16(self.m_StopPrevSound);
    io.String(self.m_Password);
    io.Bool16(self.m_CanBeFound);
    io.String(self.m_Description);
    // then the start links: count and records
}

// Creates the collection even on a const object, which is why the member is mutable. The reference
// returned is to the member itself and follows a later replacement.
const MxLinks& classMxNodeProperties::StartLink() const
{
    if (!m_StartLink)
        m_StartLink = std::make_shared<MxLinkCollection>();
    return m_StartLink;
}

bool classMxNodeProperties::PasswordMatches(const QString& typed) const
{
    return platform::ConstantTimeEquals(m_Password, typed);
}

void classMxNodeProperties::Initialize()
{
    m_Section = false;
    m_StopPrevSound = false;
    m_Password.clear();
    m_CanBeFound = false;
    m_Description.clear();
    // A new empty collection is made when the links are first asked for:
    // most nodes have none.
    m_StartLink.reset();
}

void classMxNodeProperties::ShowDialog()
{
    DialogOpener* opener = Dialogs();
    // Cleared first, so a missing opener or a cancelled dialog leaves it false. True means
    // accepted, even when no value differs.
    m_Modified = false;
    if (!opener)
        return;
    NodePropertiesDialog dialog;
    dialog.CurrentNode = m_CurrentNode;
    dialog.chkSection = common::Utility::BoolToInt(m_Section);
    dialog.chkStopSound = common::Utility::BoolToInt(m_StopPrevSound);
    // The first node is always reachable: it cannot have a password.
    if (m_CurrentNode == 1) {
        dialog.passwordEnabled = false;
    } else {
        dialog.chkPassword = m_Password.isEmpty() ? 0 : 1;
        dialog.txtPassword = m_Password;
    }
    // Holds the pointer by value, so the old collection stays alive while the dialog runs and can
    // be matched against the new one.
    const MxLinks oldLinks = StartLink();
    dialog.StartLink = std::make_shared<MxLinkCollection>(*oldLinks); // the same link objects
    if (!oldLinks->empty()) {
        if (ModelEditorServices* editor = ModelEditor())
            dialog.txtLink = editor->LinkDescr(oldLinks);
    }
    dialog.chkCanBeFound = common::Utility::BoolToInt(m_CanBeFound);
    // An empty description is offered as "Nodo 7" for node 7, and that text is stored if the user
    // accepts it unchanged.
    dialog.txtDescription = m_Description.isEmpty()
        ? QStringLiteral("Nodo ") + QString::number(m_CurrentNode)
        : m_Description;

    if (!opener->ShowNodeProperties(dialog))
        return;
    m_Section = dialog.chkSection == 1;
    m_StopPrevSound = dialog.chkStopSound != 0;
    // An unticked box erases the password whatever the text field holds. Accepting the dialog for
    // node 1 erases it too.
    m_Password = (dialog.passwordEnabled && dialog.chkPassword == 1) ? dialog.txtPassword : QString();
    MxLinks newLinks = dialog.StartLink ? dialog.StartLink : std::make_shared<MxLinkCollection>();
    if (ModelEditorServices* editor = ModelEditor())
        editor->MatchWindowLinks(oldLinks, newLinks);
    m_StartLink = newLinks;
    m_CanBeFound = dialog.chkCanBeFound == 1;
    m_Description = dialog.txtDescription;
    m_Modified = true;
}

void classMxNodeProperties::PutInFile(platform::BinaryWriter& file) const
{
    Fields(*this, RecordOut(file));
    // Passes the pointer as it is, possibly null; going through StartLink would create an empty
    // collection just for saving.
    WriteLinks(m_StartLink.get(), file);
}

void classMxNodeProperties::GetFromFile(platform::BinaryReader& file)
{
    Fields(*this, RecordIn(file));
    MxLinks links = ReadLinks(file);
    if (!links->empty())
        m_StartLink = std::move(links);
}

} // namespace model
