#pragma once

#include "model/ModelObject.h"

#include "common/classRefCntArray.h"

#include <QString>
#include <memory>

namespace model {

// The document: its file and the name lists that its records refer to by
// position. Nodes, windows and buttons hold it as a weak back reference.
class classOvdDocument : public ModelObject
{
public:
    QString ClassName() const override { return QStringLiteral("classOvdDocument"); }

    // Full suite path of the document file.
    const QString& FileName() const { return m_FileName; }
    void setFileName(const QString& value) { m_FileName = value; }
    // The folder of FileName without a final "\"; "" without a file name.
    QString Path() const;

    // Names of the files and fonts that records use, by position (-1 none).
    const std::shared_ptr<classRefCntArray>& FileList() const { return m_FileList; }
    const std::shared_ptr<classRefCntArray>& FontList() const { return m_FontList; }

private:
    QString m_FileName;
    std::shared_ptr<classRefCntArray> m_FileList = std::make_shared<classRefCntArray>();
    std::shared_ptr<classRefCntArray> m_FontList = std::make_shared<classRefCntArray>();
};

} // namespace model
