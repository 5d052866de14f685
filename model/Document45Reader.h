#pragma once

#include <QString>
#include <memory>

// The reader of documents of the older version 4.5, which the document hands
// every file that begins with neither of its identifiers. The reader is
// installed by the program; without one such files are of an unknown format.
namespace model {

class classOvdDocument;

class Document45Reader
{
public:
    virtual ~Document45Reader() = default;

    // 0 a convertible document, 1 a protected one, 2 not a document.
    virtual int CheckDocument45(const QString& fileName) = 0;
    // Fills the document from the file; false after its own message.
    virtual bool ReadDocument45(const QString& fileName, classOvdDocument& document) = 0;
};

// The installed reader, or null.
Document45Reader* Document45();
void SetDocument45Reader(std::shared_ptr<Document45Reader> reader);

} // namespace model
