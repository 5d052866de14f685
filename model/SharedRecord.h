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
// A third record of the process is a blank one that took a fresh one's
// values (T::Initialize(&fresh)): where a record copies or stores only part
// of its fields, that is what an owner made blank holds after reading the
// record a new owner writes, so that it too is shared (a record that takes
// no source copies the fresh one whole).
//
// Shared records are made once, on first use, and never destroyed:
// an owner that lives until the end of the process never points at a
// record already gone. A missing record (an owner of a kind that has none)
// is a null pointer, as before.
//
// The owner holds one pointer: to the handle of a shared record, or to the
// handle that lives in the same block as its own record. That handle owns
// its block until the owner lets it go; a pointer handed out keeps the
// record alive after that, as any shared pointer does.
//
// T needs a copy constructor, Initialize() and operator==.
template<typename T>
class SharedRecord
{
public:
    enum Start { Missing, Blank, Fresh };

    explicit SharedRecord(Start start = Fresh) { Reset(start); }
    ~SharedRecord() { Release(); }
    // Owners copy the values of a record, never the record.
    SharedRecord(const SharedRecord&) = delete;
    SharedRecord& operator=(const SharedRecord&) = delete;

    explicit operator bool() const { return m_handle != nullptr; }
    const T& operator*() const { return **m_handle; }
    const T* operator->() const { return m_handle->get(); }
    const T* get() const { return m_handle ? m_handle->get() : nullptr; }

    // The record to read; the shared one while the owner has none of its own.
    std::shared_ptr<const T> Read() const { return m_handle ? *m_handle : nullptr; }

    // True while the owner points at a record of the process.
    bool IsShared() const
    {
        return m_handle == BlankHandle() || m_handle == FreshHandle() || m_handle == TakenHandle();
    }

    // The owner's own record, made from the shared one at the first call, to
    // be changed in place; null when missing.
    const std::shared_ptr<T>& Own()
    {
        if (!m_handle) {
            static const std::shared_ptr<T> none;
            return none;
        }
        if (IsShared())
            m_handle = OwnHandle(T(**m_handle));
        return *m_handle;
    }

    // Changes the record: an own record in place; a shared one through a
    // copy, kept only when it differs from both shared records (reading a
    // new record's values keeps the owner on the shared one). Nothing
    // happens to a missing record.
    template<typename Edit>
    void Change(Edit&& edit)
    {
        if (!m_handle)
            return;
        if (!IsShared()) {
            edit(**m_handle);
            return;
        }
        T changed(**m_handle);
        edit(changed);
        if (changed == **FreshHandle())
            m_handle = FreshHandle();
        else if (changed == **BlankHandle())
            m_handle = BlankHandle();
        else if (changed == **TakenHandle())
            m_handle = TakenHandle();
        else
            m_handle = OwnHandle(std::move(changed));
    }

    void Reset(Start start)
    {
        Release();
        switch (start) {
        case Missing:
            m_handle = nullptr;
            break;
        case Blank:
            m_handle = BlankHandle();
            break;
        case Fresh:
            m_handle = FreshHandle();
            break;
        }
    }

private:
    // An own record and the handle that owns it, in one allocation.
    struct OwnBlock
    {
        explicit OwnBlock(T&& made) : record(std::move(made)) {}
        T record;
        std::shared_ptr<T> handle;
    };

    static std::shared_ptr<T>* OwnHandle(T&& record)
    {
        auto block = std::make_shared<OwnBlock>(std::move(record));
        block->handle = std::shared_ptr<T>(block, &block->record);
        return &block->handle;
    }

    // Lets an own record go: its block ends now unless a pointer handed out
    // still holds it.
    void Release()
    {
        if (m_handle && !IsShared()) {
            std::shared_ptr<T> last = std::move(*m_handle);
            m_handle = nullptr;
        }
    }

    static std::shared_ptr<T>* BlankHandle()
    {
        static auto* const handle = new std::shared_ptr<T>(std::make_shared<T>());
        return handle;
    }

    static std::shared_ptr<T>* FreshHandle()
    {
        static auto* const handle = [] {
            auto made = std::make_shared<T>();
            made->Initialize();
            return new std::shared_ptr<T>(std::move(made));
        }();
        return handle;
    }

    static std::shared_ptr<T>* TakenHandle()
    {
        static auto* const handle = [] {
            auto made = std::make_shared<T>();
            const T* fresh = FreshHandle()->get();
            if constexpr (requires { made->Initialize(fresh); })
                made->Initialize(fresh);
            else
                *made = *fresh;
            return new std::shared_ptr<T>(std::move(made));
        }();
        return handle;
    }

    std::shared_ptr<T>* m_handle = nullptr;
};

} // namespace model
