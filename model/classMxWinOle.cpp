/*
 * Stores an OLE window by handing its whole record to a field list shared with the text window.
 */
#include "model/classMxWinOle.h"

#include "model/RecordIO.h"
#include "model/classFxBorder.h"
#include "model/classMxEffect.h"

namespace model {

classMxWinOle::classMxWinOle()
    : classMxWindow(kWinType)
{
    CreateOwned({.fxBorder = true, .mxEffect = true});
}

template<typename Self, typename IO>
void classMxWinOle::Fields(Self& self, IO&& io)
{
    // The order lives in RichTextFields, so a change there alters this record too.
    RichTextFields(self, io);
}

void classMxWinOle::PutInFile(platform::BinaryWriter& file) const
{
    Fields(*this, RecordOut(file));
}

void classMxWinOle::GetFromFile(platform::BinaryReader& file)
{
    Fields(*this, RecordIn(file));
}

} // namespace model
