#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace platform {
class EditClaim;
}

// A program that changes documents claims each one it opens (see
// platform/core/DocumentLock.h), so that a second program opening it learns
// who has it open ("Il documento ... è già aperto in ...") and opens it
// read-only unless the user insists; and a program never writes a document
// another program has open to change.
namespace common {

class DocumentClaim
{
public:
    DocumentClaim() = default;

    // Claims a document about to be opened. When another program has it
    // open, says so and asks whether to open it read-only (Yes), to open it
    // all the same to change it (No) or not at all (Cancel: nullopt).
    static std::optional<DocumentClaim> ToOpen(const QString& suitePath);

    // Before the document is written under suitePath (its name, or a new
    // one): true when this program may write it, claiming it now where it
    // has not yet (a new name, or the other program has closed it since).
    // When another program has it open, says so and gives false.
    bool ToWrite(const QString& suitePath);

    const QString& Path() const { return m_path; }
    // Opened read-only because another program had it open.
    bool ReadOnly() const { return m_readOnly; }
    // A window's caption for the document: " (sola lettura)" follows it
    // while the document is open read-only.
    QString Caption(const QString& caption) const;

private:
    QString m_path;
    std::shared_ptr<platform::EditClaim> m_claim;
    bool m_readOnly = false;
};

} // namespace common
