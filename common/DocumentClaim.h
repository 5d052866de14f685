#pragma once

#include "platform/core/KnownFile.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class EditClaim;
}

// A program that changes documents claims each one it opens (see
// platform/core/DocumentLock.h), so that a second program opening it learns
// who has it open ("Il documento ... è già aperto in ...") and opens it
// read-only unless the user insists; and a program never writes a document
// another program has open to change.
//
// Where two programs change one document all the same (the second was told,
// and insisted), neither save drops the other's work unasked: the claim
// knows the document's files as this program last read or saved them
// (platform/core/KnownFile.h), and a save over files another program has
// changed since asks first.
namespace common {

class DocumentClaim
{
public:
    // The files saved with a document besides itself (suite paths), by the
    // document's suite path.
    using SideFiles = QStringList (*)(const QString& suitePath);

    explicit DocumentClaim(SideFiles sideFiles = nullptr)
        : m_sideFiles(sideFiles)
    {
    }

    // Claims a document about to be opened, and knows its files as they are
    // now. When another program has it open, says so and asks whether to
    // open it read-only (Yes), to open it all the same to change it (No) or
    // not at all (Cancel: nullopt).
    static std::optional<DocumentClaim> ToOpen(const QString& suitePath, SideFiles sideFiles = nullptr);

    // Before the document is written under suitePath (its name, or a new
    // one): true when this program may write it, claiming it now where it
    // has not yet (a new name, or the other program has closed it since).
    // When another program has it open, says so and gives false.
    bool ToWrite(const QString& suitePath);
    // Before the document is saved under suitePath: ToWrite; then, when the
    // files there are the ones this program opened or last saved and
    // another program has changed them since, asks "Il file ... è stato
    // modificato da un altro programma dopo l'apertura. Sovrascriverlo?",
    // No by default. False when the save must not go on; the claim then
    // stays as it was.
    bool ToSave(const QString& suitePath);
    // After the document was saved under Path(): its files as they are now
    // are this program's own.
    void Saved();

    const QString& Path() const { return m_path; }
    // Opened read-only because another program had it open.
    bool ReadOnly() const { return m_readOnly; }
    // A window's caption for the document: " (sola lettura)" follows it
    // while the document is open read-only.
    QString Caption(const QString& caption) const { return m_readOnly ? ReadOnlyCaption(caption) : caption; }
    // The caption of a window that shows a document open read-only.
    static QString ReadOnlyCaption(const QString& caption);

private:
    // The document's files under that path, as they are now.
    std::vector<platform::KnownFile> Know(const QString& suitePath) const;
    // Whether another program changed the files known since, where they are
    // the files of suitePath.
    bool ChangedElsewhere(const QString& suitePath) const;

    SideFiles m_sideFiles = nullptr;
    QString m_path;
    std::shared_ptr<platform::EditClaim> m_claim;
    bool m_readOnly = false;
    // The document's files as this program last read or saved them (the
    // document first); none for a document never read or saved.
    std::vector<platform::KnownFile> m_known;
};

} // namespace common
