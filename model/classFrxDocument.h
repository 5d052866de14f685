#pragma once

#include "model/ModelObject.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace common {
class classRefCntArray;
} // namespace common

namespace model {

// A form document: a table form (".frt") or a list form (".frl") with its
// objects. The database forms build it; the model and the runtime reach it
// through this interface (a database window keeps only the form's file, as
// a FileList index, and the links its records name by Id). Create gives
// the implementation the program handed StartProgram
// (ModelServices::formDocuments).
class classFrxDocument : public ModelObject
{
public:
    using Objects = std::vector<std::shared_ptr<ModelObject>>;

    QString ClassName() const override { return QStringLiteral("classFrxDocument"); }

    // A new form document, or null where the program has none.
    static std::shared_ptr<classFrxDocument> Create();

    // Empties Doc and clears Modified; resetLists also gives new empty
    // FileList and FontList.
    virtual void Clear(bool resetLists) = 0;
    // Full suite path of the form file, and its folder.
    virtual QString FileName() const = 0;
    virtual void setFileName(const QString& value) = 0;
    virtual QString Path() const = 0;
    // Reads FileName; false after its own message ("Il formato del file è
    // sconosciuto." with the path on the next line, or a read error).
    virtual bool Load() = 0;
    // With doBackup and an existing file, copies it to the "frk" name
    // first; a write error is shown.
    virtual void Save(bool doBackup) = 0;
    // The objects in file order, the background (with Width and Height)
    // first.
    virtual const Objects& Doc() const = 0;
    int Count() const { return static_cast<int>(Doc().size()); }
    virtual bool Modified() const = 0;
    virtual void setModified(bool value) = 0;
    virtual const std::shared_ptr<common::classRefCntArray>& FileList() const = 0;
    virtual const std::shared_ptr<common::classRefCntArray>& FontList() const = 0;
};

} // namespace model
