#include "model/classMxLink.h"

#include "model/RecordIO.h"

#include "common/Utility.h"

#include <algorithm>

namespace model {

template<typename Self, typename IO>
void classMxLink::Fields(Self& self, IO&& io)
{
    io.Int32(self.m_Action);
    io.String(self.m_Data);
    io.Int16(self.m_Id);
}

void classMxLink::Initialize(const ModelObject* source)
{
    if (!source) {
        m_Action = 0;
        m_Data.clear();
        return;
    }
    const auto* link = dynamic_cast<const classMxLink*>(source);
    if (!link) {
        ReportBadSource(ClassName());
        return;
    }
    m_Action = link->m_Action;
    m_Data = link->m_Data;
    m_Id = link->m_Id;
}

void classMxLink::setId(int value)
{
    if (value <= 0 || value > 32767) {
        common::Utility::ReportError(QStringLiteral("classMxLink.Id: valore non ammesso"), false);
        return;
    }
    m_Id = static_cast<qint16>(value);
}

void classMxLink::PutInFile(platform::BinaryWriter& file) const
{
    Fields(*this, RecordOut(file));
}

void classMxLink::GetFromFile(platform::BinaryReader& file)
{
    Fields(*this, RecordIn(file));
}

qint16 NextId(int highestInUse, const QString& member)
{
    if (highestInUse >= 32767) {
        common::Utility::ReportError(member + QStringLiteral(": numero massimo raggiunto"), false);
        return 0;
    }
    return static_cast<qint16>(std::max(highestInUse, 0) + 1);
}

qint16 NewLinkId(const MxLinkCollection& links, const QString& member)
{
    int highest = 0;
    for (const auto& link : links)
        if (link)
            highest = std::max<int>(highest, link->Id());
    return NextId(highest, member);
}

MxLinks ReadLinks(platform::BinaryReader& file)
{
    auto links = std::make_shared<MxLinkCollection>();
    ReadLinks(file, *links);
    return links;
}

void ReadLinks(platform::BinaryReader& file, MxLinkCollection& into)
{
    const qint32 count = file.ReadInt32();
    if (count <= 0)
        return;
    file.CheckCount(count, classMxLink::kMinimumRecordSize);
    into.reserve(into.size() + static_cast<size_t>(count));
    for (qint32 i = 0; i < count; ++i) {
        auto link = std::make_shared<classMxLink>();
        link->GetFromFile(file);
        into.push_back(std::move(link));
    }
}

void WriteLinks(const MxLinkCollection* links, platform::BinaryWriter& file)
{
    file.WriteInt32(links ? static_cast<qint32>(links->size()) : 0);
    if (!links)
        return;
    for (const auto& link : *links)
        link->PutInFile(file);
}

} // namespace model
