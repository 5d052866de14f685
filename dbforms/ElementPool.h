#pragma once

#include "platform/ui/ControlArray.h"

#include <QString>
#include <QtGlobal>
#include <map>
#include <vector>

namespace dbforms {

// A numbered set of controls of the form viewer ("fxsShape(0)",
// "fxsShape(1)" ...) with the marks that bind each element to what it shows.
// Elements are loaded on demand and never unloaded: a cleared viewer hides
// them and a later form reuses them by number. Counter counts the elements
// in use since the viewer was last cleared, for the sets that are handed out
// in order.
template <class W>
class ElementPool
{
public:
    // What binds an element: Tag holds the Index of the object drawn on it
    // (a list's FieldName, a button's key); WhatsThisHelpID the number n of
    // its column Field_n or table Table_n, 0 when unbound; Kind the ObjType
    // of the field a frame belongs to; FieldName the name of that field,
    // which titles its column in the grid.
    struct Marks
    {
        QString Tag;
        int WhatsThisHelpID = 0;
        qint32 Kind = 0;
        QString FieldName;
    };
    using Factory = typename platform::ControlArray<W>::Factory;

    explicit ElementPool(QString name) : m_array(std::move(name)) {}

    const QString& Name() const { return m_array.Name(); }
    void setFactory(Factory factory) { m_array.setFactory(std::move(factory)); }
    // Takes element 0, built with the viewer.
    W* Adopt(int index, W* element) { return m_array.Adopt(index, element); }
    // The element, loaded when it is not yet; throws platform::Error for an
    // index out of range or an element that cannot be made.
    W* Load(int index) { return m_array.Load(index); }
    // The element, or null when it is not loaded.
    W* Item(int index) const { return m_array.Item(index); }
    W* operator()(int index) const { return m_array.Item(index); }
    std::vector<int> Indexes() const { return m_array.Indexes(); }

    Marks& marks(int index) { return m_marks[index]; }
    Marks Mark(int index) const
    {
        const auto it = m_marks.find(index);
        return it == m_marks.end() ? Marks() : it->second;
    }
    // Every element unbound.
    void Unbind()
    {
        for (auto& [index, marks] : m_marks) {
            marks.WhatsThisHelpID = 0;
            marks.Kind = 0;
        }
    }

    int Counter() const { return m_counter; }
    void setCounter(int value) { m_counter = value; }

private:
    platform::ControlArray<W> m_array;
    std::map<int, Marks> m_marks;
    int m_counter = 0;
};

} // namespace dbforms
