#pragma once

#include "model/DocumentResult.h"

#include <QString>
#include <memory>

// The reader of documents of the older version 4.5, which the document hands
// every file that begins with neither of its identifiers. Every program has
// the model's own converter; a test may put another in its place
// (ModelServices::document45).
namespace model {

class classOvdDocument;

class Document45Reader
{
public:
    virtual ~Document45Reader() = default;

    // 0 a convertible document, 1 a protected one, 2 not a document.
    virtual int CheckDocument45(const QString& fileName) = 0;
    // Fills the document from the file: the refusal or the error comes back
    // as the result, the conversion's notes as its notice.
    virtual DocumentResult ConvertDocument45(const QString& fileName, classOvdDocument& document) = 0;
};

// The reader of the running program.
Document45Reader& Document45();

} // namespace model
