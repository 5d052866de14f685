#pragma once

#include "model/Document45Records.h"
#include "model/DocumentResult.h"

#include <QString>
#include <QStringList>
#include <optional>

// Conversion of documents of the older version 4.5 into the current model.
// They are read, never written; saving the converted document writes a
// current file. Navigation paths that the old links name are converted into
// new files next to them, inside the document's folder tree only.
namespace model {

class Document45Reader;
class classOvdDocument;
class classMxNode;

namespace modOvdConversion {

// 0 a convertible document (":-)bo45", or ":-(bo45" where player-only
// documents are accepted), 1 a protected one (":-(bo45" elsewhere), 2 not a
// version-4.5 document or unreadable. Shows nothing.
int CheckDocument45(const QString& path);

// Converts the whole document into doc (a new, empty document held in a
// shared_ptr). The read error of a damaged file, or the refusal of a file it
// does not accept, comes back as the result, and the conversion's notes
// (LastReport) as its notice; a navigation path whose new file cannot be
// written (ConvertNav45) is told on the way, as a remark of the load that
// runs the conversion quietly (model/Remarks.h).
DocumentResult ConvertDocument45(const QString& path, classOvdDocument& doc);

// ConvertDocument45, then its message or its notes shown (TellNotice).
// False after a message.
bool ReadDocument45(const QString& path, classOvdDocument& doc);

// A conversion's notice: in a message box where the program shows progress,
// else in the error log.
void TellNotice(const QString& notice);

// What the last conversion could not carry over, one line each (text
// windows whose hypertext links stay unconverted, navigation paths left on
// their old files). Shown at the end where the program shows progress,
// else written to the error log.
const QStringList& LastReport();

// The main window's status panel while a document is converted. Only the
// authoring program has one (ModelServices::conversionStatus); the player
// and the package builder show nothing.
class ConversionStatus
{
public:
    virtual ~ConversionStatus() = default;
    virtual void Show(const QString& text) = 0;
    virtual void Progress(int percentage) = 0;
    virtual void Hide() = 0;
};

// Converts an old navigation path ("tour.nav") into "tour 5.0.nav" beside it
// and gives the new name relative to the document's folder. nullopt when
// the path was left as it was: it lies outside the document's folder tree,
// or the old file could not be converted (after the message, told as
// model::Tell tells). An existing
// new file is kept, never overwritten. Each skip adds a line to report.
std::optional<QString> ConvertNav45(const QString& oldPath, const QString& documentPath, QStringList& report);

// This converter as the document's reader of version-4.5 files.
Document45Reader& Converter45();

} // namespace modOvdConversion
} // namespace model
