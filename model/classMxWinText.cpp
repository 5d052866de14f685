/*
 * Builds a text window and moves its record to and from a file; PutInFile and GetFromFile run the
 * same Fields list, so both directions keep one order.
 */
#include "model/classMxWinText.h"

#include "model/RecordIO.h"
#include "model/classFxBorder.h"
#include "model/classMxEffect.h"

namespace model {

classMxWinText::classMxWinText()
    : classMxWindow(kWinType)
{
    CreateOwned({.fxBorder = true, .mxEffect = true, .links = true});
}

template<typename Self, typename IO>
void classMxWinText::Fields(Self& self, IO&& io)
{
    RichTextFields(self, io);
    // Constness of self picks the overload: const writes the links, non-const reads them.
    self.Links(io);
}

void classMxWinText::PutInFile(platform::BinaryWriter& file) const
{
    Fields(*this, RecordOut(file));
}

void classMxWinText::GetFromFile(platform::BinaryReader& file)
{
    Fields(*this, RecordIn(file));
}

} // namespace model
