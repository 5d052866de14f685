#pragma once

#include <memory>
#include <utility>

namespace model {

// A sub-record (a gradient, an effect, a border) that an owner holds while
// most owners keep it as a new record has it. Every owner whose record is
// blank (as constructed) or fresh (as Initialize() leaves it) points at one
// record of the process that nobody changes; the first change gives the
// owner a record of its own, which stays its own from then on, so that a
// pointer handed out to change it in place always reaches the owner's.
//
// Blank and fresh records are made once, on first use, and never destroyed:
// an owner that lives until the end of the process never points at a
// record already gone. A missing record (an owner of a kind that has none)
// is a null pointer, as before.
//
// T needs a copy constructor, Initialize() and operator==.
template<typename T>
class SharedRecord
{
public:
    enum Start { Missing, Blank, Fresh };

    explicit SharedRecord(Start start = Fresh) { Reset(start); }

    explicit operator bool() const { return m_record != nullptr; }
    const T& operator*() const { return *m_record; }
    const T* operator->() const { return m_record.get(); }
    const T* get() const { return m_record.get(); }

    // The record to read; the shared one while the owner has none of its own.
    std::shared_ptr<const T> Read() const { return m_record; }

    // True while the owner points at a record of the process.
    bool IsShared() const { return m_record && (m_record.get() == BlankRecord() || m_record.get() == FreshRecord()); }

    // The owner's own record, made from the shared one at the first call, to
    // be changed in place; null when missing.
    const std::shared_ptr<T>& Own()
    {
        if (IsShared())
            m_record = std::make_shared<T>(*m_record);
        return m_record;
    }

    // Changes the record: an own record in place; a shared one through a
    // copy, kept only when it differs from both shared records (reading a
    // new record's values keeps the owner on the shared one). Nothing
    // happens to a missing record.
    template<typename Edit>
    void Change(Edit&& edit)
    {
        if (!m_record)
            return;
        if (!IsShared()) {
            edit(*m_record);
            return;
        }
        T changed(*m_record);
        edit(changed);
        if (changed == *FreshRecord())
            m_record = Alias(FreshRecord());
        else if (changed == *BlankRecord())
            m_record = Alias(BlankRecord());
        else
            m_record = std::make_shared<T>(std::move(changed));
    }

    void Reset(Start start)
    {
        switch (start) {
        case Missing:
            m_record.reset();
            break;
        case Blank:
            m_record = Alias(BlankRecord());
            break;
        case Fresh:
            m_record = Alias(FreshRecord());
            break;
        }
    }

private:
    // A pointer that owns nothing: the shared records are never freed.
    static std::shared_ptr<T> Alias(T* record) { return std::shared_ptr<T>(std::shared_ptr<T>(), record); }

    static T* BlankRecord()
    {
        static T* const record = new T();
        return record;
    }

    static T* FreshRecord()
    {
        static T* const record = [] {
            auto* made = new T();
            made->Initialize();
            return made;
        }();
        return record;
    }

    std::shared_ptr<T> m_record;
};

} // namespace model
