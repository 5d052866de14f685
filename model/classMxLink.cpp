/*
 * Stores links as records, hands out their numbers and manages the memory of the collection that
 * holds them. The capacity also tells where the links live: 1 means the built-in slot, more means
 * a heap block, so m_capacity and m_heap must change together. Reading appends links one by one
 * through the collection, and writing goes through a span, so other containers of links can use it
 * too.
 */
#include "model/classMxLink.h"
#include "model/Remarks.h"

#include "model/RecordIO.h"

#include "common/Utility.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace model {

// The order here is the record's, not that of the members: m_Id is declared before m_Data but
// stored after it.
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
        ReportInternal(QStringLiteral("classMxLink.Id: valore non ammesso"));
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

MxLinkCollection& MxLinkCollection::operator=(const MxLinkCollection& other)
{
    if (&other != this) {
        // Copies first and then moves the copy in, so that a failed allocation leaves the old
        // links as they were.
        MxLinkCollection copy(other);
        *this = std::move(copy);
    }
    return *this;
}

MxLinkCollection& MxLinkCollection::operator=(MxLinkCollection&& other) noexcept
{
    if (&other != this) {
        clear();
        if (!InPlace()) {
            std::allocator<value_type>().deallocate(m_heap, m_capacity);
            // TakeFrom expects an empty collection in place, so the capacity must return to 1 once
            // the block is freed.
            m_capacity = 1;
        }
        TakeFrom(other);
    }
    return *this;
}

MxLinkCollection::~MxLinkCollection()
{
    clear();
    if (!InPlace())
        std::allocator<value_type>().deallocate(m_heap, m_capacity);
}

void MxLinkCollection::TakeFrom(MxLinkCollection& other) noexcept
{
    // This one is empty and in place.
    if (other.InPlace()) {
        if (other.m_size == 1) {
            new (Slot()) value_type(std::move(*other.Slot()));
            // A moved-from pointer still needs its destructor, and the other's size is about to
            // become 0, so nothing would run it later.
            other.Slot()->~value_type();
        }
    } else {
        m_heap = other.m_heap;
    }
    m_size = std::exchange(other.m_size, 0);
    // Back at capacity 1, the other no longer counts as owner of the block and will not free it.
    m_capacity = std::exchange(other.m_capacity, 1);
}

MxLinkCollection::reference MxLinkCollection::at(size_type i)
{
    if (i >= m_size)
        throw std::out_of_range("MxLinkCollection::at");
    return data()[i];
}

MxLinkCollection::const_reference MxLinkCollection::at(size_type i) const
{
    if (i >= m_size)
        throw std::out_of_range("MxLinkCollection::at");
    return data()[i];
}

void MxLinkCollection::reserve(size_type wanted)
{
    // Past this test wanted is at least 2, so a heap block never has the capacity 1 that marks the
    // slot.
    if (wanted <= m_capacity)
        return;
    if (wanted > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("MxLinkCollection::reserve");
    // Allocated before any link moves: if this throws, the collection is unchanged.
    pointer block = std::allocator<value_type>().allocate(wanted);
    pointer old = data();
    for (std::uint32_t i = 0; i < m_size; ++i) {
        new (block + i) value_type(std::move(old[i]));
        old[i].~value_type();
    }
    if (!InPlace())
        std::allocator<value_type>().deallocate(m_heap, m_capacity);
    // m_heap shares its bytes with the slot, so it may be written only after the link in the slot
    // was moved out and destroyed.
    m_heap = block;
    m_capacity = static_cast<std::uint32_t>(wanted);
}

void MxLinkCollection::clear() noexcept
{
    std::destroy(begin(), end());
    // Capacity and block stay for reuse.
    m_size = 0;
}

MxLinkCollection::iterator MxLinkCollection::insert(const_iterator pos, value_type link)
{
    // Kept as an index, because push_back may move the links and invalidate pos. Inserting X at 1
    // in A B C gives A B C X, and the rotation makes it A X B C.
    const difference_type at = pos - begin();
    push_back(std::move(link));
    std::rotate(begin() + at, end() - 1, end());
    return begin() + at;
}

MxLinkCollection::iterator MxLinkCollection::erase(const_iterator first, const_iterator last)
{
    const difference_type from = first - begin();
    const difference_type count = last - first;
    if (count > 0) {
        // Erasing 1 to 3 from A B C D moves D to index 1; kept is then index 2, and the two
        // leftover entries are destroyed.
        iterator kept = std::move(begin() + from + count, end(), begin() + from);
        std::destroy(kept, end());
        m_size -= static_cast<std::uint32_t>(count);
    }
    return begin() + from;
}

qint16 NextId(int highestInUse, const QString& member)
{
    if (highestInUse >= 32767) {
        ReportInternal(member + QStringLiteral(": numero massimo raggiunto"));
        return 0;
    }
    // A negative highest counts as 0, so the first number is 1.
    return static_cast<qint16>(std::max(highestInUse, 0) + 1);
}

qint16 NewLinkId(const MxLinkCollection& links, const QString& member)
{
    return NewLinkId(std::span(links.data(), links.size()), member);
}

qint16 NewLinkId(std::span<const std::shared_ptr<classMxLink>> links, const QString& member)
{
    // Gaps are not filled: Ids 1, 2 and 7 give 8. Null entries are skipped.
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
    // Comes before reserve, so that the count from the file is checked before memory is requested
    // for it.
    file.CheckCount(count, classMxLink::kMinimumRecordSize);
    into.reserve(into.size() + static_cast<size_t>(count));
    for (qint32 i = 0; i < count; ++i) {
        auto link = std::make_shared<classMxLink>();
        link->GetFromFile(file);
        // Added only once fully read, so an error leaves no half-read link behind.
        into.push_back(std::move(link));
    }
}

void WriteLinks(const MxLinkCollection* links, platform::BinaryWriter& file)
{
    // A null collection is written as count 0 and thus reads back as an empty one.
    if (links)
        WriteLinks(std::span(links->data(), links->size()), file);
    else
        file.WriteInt32(0);
}

void WriteLinks(std::span<const std::shared_ptr<classMxLink>> links, platform::BinaryWriter& file)
{
    // The count must match the records that follow, so the span may hold no null entry; each one
    // is dereferenced.
    file.WriteInt32(static_cast<qint32>(links.size()));
    for (const auto& link : links)
        link->PutInFile(file);
}

} // namespace model
