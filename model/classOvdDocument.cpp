#include "model/classOvdDocument.h"

#include "common/Utility.h"

namespace model {

QString classOvdDocument::Path() const
{
    if (m_FileName.isEmpty())
        return QString();
    return Utility::GetPath(m_FileName);
}

} // namespace model
