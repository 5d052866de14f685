#pragma once

#include "model/ModelObject.h"

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <span>

namespace model {

// One link: an action code with its "|"-separated data, numbered within its
// owner. Nodes (start links), buttons, text fields and windows all store it.
//
// Record: Action i32, Data counted string, Id i16.
class classMxLink : public ModelObject
{
public:
    QString ClassName() const override { return QStringLiteral("classMxLink"); }

    // No source: Action 0 and Data "", Id kept. A classMxLink source is
    // copied, Id included; another object is refused and nothing changes.
    void Initialize(const ModelObject* source = nullptr);

    qint32 Action() const { return m_Action; }
    void setAction(qint32 value) { m_Action = value; }
    // The action's values as tokens counted from 1.
    const QString& Data() const { return m_Data; }
    void setData(const QString& value) { m_Data = value; }
    // 0 until the owner numbers the link; setting 0 or less is refused.
    qint16 Id() const { return m_Id; }
    void setId(int value);

    void PutInFile(platform::BinaryWriter& file) const;
    void GetFromFile(platform::BinaryReader& file);

    // Smallest size of the record in a file (an empty Data).
    static constexpr qint64 kMinimumRecordSize = 8;

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO&& io);

    qint32 m_Action = 0;
    qint16 m_Id = 0;
    QString m_Data;
};

// The links of one owner, in stored order, with the interface of a vector.
// Most owners hold no link or one: the first is kept in place, so that a
// collection of one link takes no block of its own; from the second on the
// links move to one block. Iterators are pointers, valid until the
// collection grows, shrinks or goes.
class MxLinkCollection
{
public:
    using value_type = std::shared_ptr<classMxLink>;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = value_type&;
    using const_reference = const value_type&;
    using pointer = value_type*;
    using const_pointer = const value_type*;
    using iterator = value_type*;
    using const_iterator = const value_type*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    MxLinkCollection() noexcept {}
    MxLinkCollection(std::initializer_list<value_type> links) : MxLinkCollection(links.begin(), links.end()) {}
    template<std::input_iterator It>
    MxLinkCollection(It first, It last)
    {
        for (; first != last; ++first)
            push_back(*first);
    }
    MxLinkCollection(const MxLinkCollection& other) : MxLinkCollection(other.begin(), other.end()) {}
    MxLinkCollection(MxLinkCollection&& other) noexcept { TakeFrom(other); }
    MxLinkCollection& operator=(const MxLinkCollection& other);
    MxLinkCollection& operator=(MxLinkCollection&& other) noexcept;
    ~MxLinkCollection();

    iterator begin() noexcept { return data(); }
    iterator end() noexcept { return data() + m_size; }
    const_iterator begin() const noexcept { return data(); }
    const_iterator end() const noexcept { return data() + m_size; }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

    pointer data() noexcept { return InPlace() ? Slot() : m_heap; }
    const_pointer data() const noexcept { return InPlace() ? Slot() : m_heap; }
    size_type size() const noexcept { return m_size; }
    size_type capacity() const noexcept { return m_capacity; }
    bool empty() const noexcept { return m_size == 0; }

    reference operator[](size_type i) { return data()[i]; }
    const_reference operator[](size_type i) const { return data()[i]; }
    reference at(size_type i);
    const_reference at(size_type i) const;
    reference front() { return data()[0]; }
    const_reference front() const { return data()[0]; }
    reference back() { return data()[m_size - 1]; }
    const_reference back() const { return data()[m_size - 1]; }

    void reserve(size_type wanted);
    void clear() noexcept;
    void push_back(const value_type& link) { emplace_back(link); }
    void push_back(value_type&& link) { emplace_back(std::move(link)); }
    template<typename... Args>
    reference emplace_back(Args&&... args)
    {
        // Made before the collection may move, so that an argument taken
        // from the collection itself is read while still in place.
        value_type link(std::forward<Args>(args)...);
        if (m_size == m_capacity)
            reserve(m_capacity * 2);
        return *new (data() + m_size++) value_type(std::move(link));
    }
    void pop_back() noexcept { data()[--m_size].~value_type(); }
    iterator insert(const_iterator pos, value_type link);
    template<std::input_iterator It>
    iterator insert(const_iterator pos, It first, It last)
    {
        const difference_type at = pos - begin();
        const size_type before = m_size;
        for (; first != last; ++first)
            push_back(*first);
        std::rotate(begin() + at, begin() + before, end());
        return begin() + at;
    }
    iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
    iterator erase(const_iterator first, const_iterator last);

    friend bool operator==(const MxLinkCollection& a, const MxLinkCollection& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    bool InPlace() const noexcept { return m_capacity == 1; }
    pointer Slot() noexcept { return std::launder(reinterpret_cast<pointer>(m_slot)); }
    const_pointer Slot() const noexcept { return std::launder(reinterpret_cast<const_pointer>(m_slot)); }
    // Takes the other's links and leaves it empty and in place.
    void TakeFrom(MxLinkCollection& other) noexcept;

    union {
        alignas(value_type) unsigned char m_slot[sizeof(value_type)];
        pointer m_heap;
    };
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 1;
};

// The links an owner holds. Owners that share links hold the same
// collection: a change through one owner is seen by the other.
using MxLinks = std::shared_ptr<MxLinkCollection>;

// The number for a new link or window of an owner: one more than the highest
// in use, 1 when none. Numbers are 16-bit: past 32767 it reports
// "<member>: numero massimo raggiunto" and gives 0, so that nothing is added
// with a number that wraps round.
qint16 NextId(int highestInUse, const QString& member);
// NextId over the links of a collection (the owners' NewLinkId).
qint16 NewLinkId(std::span<const std::shared_ptr<classMxLink>> links, const QString& member);
qint16 NewLinkId(const MxLinkCollection& links, const QString& member);

// Reads a 32-bit link count and that many link records into a new
// collection; writes them the same way. Errors pass to the caller.
MxLinks ReadLinks(platform::BinaryReader& file);
// The same appended to a collection; a failed read leaves the links read
// before the error in it.
void ReadLinks(platform::BinaryReader& file, MxLinkCollection& into);
void WriteLinks(const MxLinkCollection* links, platform::BinaryWriter& file);
void WriteLinks(std::span<const std::shared_ptr<classMxLink>> links, platform::BinaryWriter& file);

} // namespace model
