/*
 * Decides whether this program may open, write or save a document that another program may have
 * open too. ToOpen gives a claim that holds the path, the edit claim and a record of the
 * document's files; before a save, ToSave checks the edit claim through ToWrite and the files
 * through ChangedElsewhere. Saved must follow each successful write, or this program's own save
 * would count as another's change at the next one.
 */
#include "common/DocumentClaim.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "common/classMxApplication.h"
#include "platform/core/DocumentLock.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/Prompt.h"

#include <algorithm>

namespace common {

namespace {

const QChar kLineBreak(10);

QString ProgramTitle()
{
    const auto identity = App().Get<classMxApplication>();
    return identity && !identity->Title().isEmpty() ? identity->Title() : App().variant().programName;
}

// Null only when the path has no host path. A claim comes back even when another program holds the
// document, so callers must look at Other() before they count it as theirs.
std::shared_ptr<platform::EditClaim> Take(const QString& suitePath)
{
    const QString host = platform::HostPath(suitePath);
    if (host.isEmpty())
        return nullptr;
    auto claim = platform::EditClaim::Take(host, ProgramTitle());
    if (claim->StaleHolder())
        Utility::ReportError(QStringLiteral("Il documento ") + suitePath + QStringLiteral(" risultava aperto in ")
                                 + platform::DescribeHolder(*claim->StaleHolder())
                                 + QStringLiteral(", che non è più in esecuzione: il documento è stato ripreso."),
                             true);
    return claim;
}

} // namespace

std::optional<DocumentClaim> DocumentClaim::ToOpen(const QString& suitePath, SideFiles sideFiles)
{
    DocumentClaim claim(sideFiles);
    claim.m_path = suitePath;
    // A file that is not there is not claimed: its load says what is wrong,
    // and no lock file is left beside a name that names nothing.
    if (!platform::IsFile(suitePath)) {
        claim.m_known = claim.Know(suitePath);
        return claim;
    }
    // What a save stopped midway left beside it goes (never a file another
    // program is writing).
    platform::RemoveStaleTemporaries(platform::HostPath(suitePath));
    claim.m_claim = Take(suitePath);
    // With no host path to claim, or no other holder, the document opens for editing without a
    // question.
    if (!claim.m_claim || !claim.m_claim->Other()) {
        claim.m_known = claim.Know(suitePath);
        return claim;
    }
    const auto answer = platform::MsgBox(
        QStringLiteral("Il documento ") + platform::ShownPath(suitePath) + QStringLiteral(" è già aperto in ")
            + platform::DescribeHolder(*claim.m_claim->Other()) + QLatin1Char('.') + kLineBreak
            + QStringLiteral("Vuoi aprirlo in sola lettura?") + kLineBreak + kLineBreak
            + QStringLiteral("Sì: lo apre in sola lettura. No: lo apre comunque per modificarlo, e le modifiche "
                             "dell'uno possono cancellare quelle dell'altro."),
        platform::MsgIcon::Exclamation, platform::MsgButtons::YesNoCancel);
    switch (answer) {
    case platform::MsgResult::Yes:
        // The claim is kept although the other program holds the document; m_readOnly makes
        // ToWrite try for a new one.
        claim.m_readOnly = true;
        break;
    case platform::MsgResult::No:
        // The user insists: the claim stays the other program's, and the
        // saves of each ask before they drop what the other saved.
        claim.m_claim.reset();
        break;
    default:
        return std::nullopt;
    }
    // Recorded after the answer, so what the other program saved while the question stood open is
    // not taken for a later change.
    claim.m_known = claim.Know(suitePath);
    return claim;
}

QString DocumentClaim::ReadOnlyCaption(const QString& caption)
{
    return caption + QStringLiteral(" (sola lettura)");
}

bool DocumentClaim::ToWrite(const QString& suitePath)
{
    const bool same = suitePath == m_path;
    // A missing claim passes here, which is how a document opened with No stays writable while the
    // other program holds it. A read-only one goes on to try again, in case the other program has
    // closed it.
    if (same && !m_readOnly && (!m_claim || m_claim->Taken()))
        return true;
    auto taken = Take(suitePath);
    if (!taken || !taken->Other()) {
        // m_known is left alone: when a read-only document becomes writable it still describes the
        // files as they were at opening, so ToSave notices what the other program saved meanwhile.
        m_path = suitePath;
        m_claim = std::move(taken);
        m_readOnly = false;
        return true;
    }
    const QString holder = platform::DescribeHolder(*taken->Other());
    if (same && m_readOnly)
        platform::MsgBox(QStringLiteral("Il documento ") + platform::ShownPath(suitePath)
                             + QStringLiteral(" è aperto in sola lettura, perché è già aperto in ") + holder
                             + QLatin1Char('.') + kLineBreak
                             + QStringLiteral("Per conservare le modifiche, salvalo con un altro nome."),
                         platform::MsgIcon::Exclamation);
    else
        platform::MsgBox(QStringLiteral("Il documento ") + platform::ShownPath(suitePath)
                             + QStringLiteral(" è già aperto in ") + holder
                             + QLatin1Char('.') + kLineBreak
                             + QStringLiteral("Non può essere salvato con questo nome."),
                         platform::MsgIcon::Exclamation);
    return false;
}

std::vector<platform::KnownFile> DocumentClaim::Know(const QString& suitePath) const
{
    // The document goes first, because ChangedElsewhere compares the path of the front entry.
    QStringList files{suitePath};
    if (m_sideFiles)
        files += m_sideFiles(suitePath);
    std::vector<platform::KnownFile> known;
    for (const QString& file : files) {
        const QString host = platform::HostPath(file);
        if (!host.isEmpty())
            known.push_back(platform::KnownFile::Take(host));
    }
    return known;
}

bool DocumentClaim::ChangedElsewhere(const QString& suitePath) const
{
    // Saving a.doc as b.doc compares the known a.doc with b.doc and gives false: the record says
    // nothing about the files of the new name.
    if (m_known.empty() || m_known.front().HostPath() != platform::HostPath(suitePath))
        return false;
    return std::any_of(m_known.begin(), m_known.end(), [](const platform::KnownFile& file) {
        return file.ChangedSince();
    });
}

bool DocumentClaim::ToSave(const QString& suitePath)
{
    // The copy shares the old edit claim and so keeps it alive when ToWrite replaces m_claim.
    // After a No, a document that had just become writable is read-only again.
    const DocumentClaim before = *this;
    if (!ToWrite(suitePath))
        return false;
    if (!ChangedElsewhere(suitePath))
        return true;
    const auto answer = platform::MsgBox(QStringLiteral("Il file ") + platform::ShownPath(suitePath)
                                             + QStringLiteral(" è stato modificato da un altro programma dopo "
                                                              "l'apertura. Sovrascriverlo?"),
                                         platform::MsgIcon::Exclamation, platform::MsgButtons::YesNoDefaultNo);
    if (answer == platform::MsgResult::Yes)
        return true;
    // Nothing is saved: a claim taken for the save goes back.
    *this = before;
    return false;
}

void DocumentClaim::Saved()
{
    // m_path is the name ToWrite accepted, so after a save under a new name the record moves to
    // that file and its side files.
    m_known = Know(m_path);
}

} // namespace common
