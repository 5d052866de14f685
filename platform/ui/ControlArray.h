#pragma once

#include "platform/core/Error.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <vector>

// A numbered set of controls, named "optAlign(0)", "optAlign(1)" ... Elements
// are made on demand by a factory (normally a child of the host, copying
// element 0's look); the host, as their parent, owns them. Most sets keep
// their elements while the host lives; sets that show one element per
// object unload an element when its object goes (Unload), and the index is
// free again at once.
namespace platform {

template <class W>
class ControlArray
{
public:
    using Factory = std::function<W*(int index)>;

    explicit ControlArray(QString name, Factory factory = {})
        : m_name(std::move(name)), m_factory(std::move(factory))
    {
    }

    static QString ElementName(const QString& name, int index)
    {
        return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
    }
    const QString& Name() const { return m_name; }
    void setFactory(Factory factory) { m_factory = std::move(factory); }

    // Takes an element made elsewhere (element 0, built with the form); it
    // cannot be unloaded.
    W* Adopt(int index, W* element)
    {
        CheckIndex(index);
        m_adopted[index] = element;
        return Take(index, element);
    }

    // Element index, built with the form like an adopted one, is made by the
    // factory only when first asked for (Item, Load, IsLoaded), so that a
    // form whose documents never show it does not pay for it. A factory that
    // gives nothing leaves it unloaded. Until then Indexes and Count leave
    // it out.
    void AdoptOnFirstUse(int index)
    {
        CheckIndex(index);
        m_onFirstUse = index;
    }

    // Whether the element waits to be made on its first use.
    bool WaitsForFirstUse(int index) const { return index >= 0 && index == m_onFirstUse; }

    // Loads the element when it is not loaded yet, and gives it. Throws
    // platform::Error for an index out of range or a factory that fails.
    W* Load(int index)
    {
        CheckIndex(index);
        if (W* element = Item(index))
            return element;
        W* element = m_factory ? m_factory(index) : nullptr;
        if (!element)
            throw Error(ErrorNumber::InvalidProcedureCall,
                        QStringLiteral("Chiamata di routine o argomento non valido"), m_name);
        return Take(index, element);
    }

    // Unloads an element the factory made: it leaves the set at once (its
    // index is free, its name no longer the set's) and is hidden and
    // deleted when control returns to the event loop, so that an element may
    // be unloaded from inside its own event. Nothing happens for an index
    // that is not loaded; an element built with the form cannot be unloaded
    // (platform::Error).
    void Unload(int index)
    {
        W* element = Item(index);
        if (!element)
            return;
        if (m_adopted.count(index) && m_adopted.at(index) == element)
            throw Error(ErrorNumber::CannotUnloadDesignControl,
                        QStringLiteral("Impossibile scaricare i controlli creati in fase di progettazione"), m_name);
        m_elements.erase(index);
        element->hide();
        element->setObjectName(QString());
        element->deleteLater();
    }

    // The index of a loaded element, -1 when it is not one of the set.
    int IndexOf(const W* element) const
    {
        if (!element)
            return -1;
        for (const auto& [index, loaded] : m_elements)
            if (loaded == element)
                return index;
        return -1;
    }

    // The element, or nullptr when it is not loaded.
    W* Item(int index) const
    {
        if (index >= 0 && index == m_onFirstUse)
            MakeOnFirstUse();
        auto it = m_elements.find(index);
        return it == m_elements.end() ? nullptr : it->second.data();
    }
    W* operator()(int index) const { return Item(index); }
    bool IsLoaded(int index) const { return Item(index) != nullptr; }

    // The loaded indexes in ascending order.
    std::vector<int> Indexes() const
    {
        std::vector<int> result;
        for (const auto& [index, element] : m_elements)
            if (element)
                result.push_back(index);
        return result;
    }
    int Count() const { return int(Indexes().size()); }
    // The highest loaded index, -1 when none.
    int UBound() const
    {
        const auto indexes = Indexes();
        return indexes.empty() ? -1 : indexes.back();
    }

private:
    void MakeOnFirstUse() const
    {
        const int index = m_onFirstUse;
        m_onFirstUse = -1;
        if (W* element = m_factory ? m_factory(index) : nullptr) {
            m_adopted[index] = element;
            element->setObjectName(ElementName(m_name, index));
            m_elements[index] = element;
        }
    }

    W* Take(int index, W* element)
    {
        element->setObjectName(ElementName(m_name, index));
        m_elements[index] = element;
        return element;
    }

    void CheckIndex(int index) const
    {
        if (index < 0 || index > 32767)
            throw Error(ErrorNumber::SubscriptOutOfRange,
                        QStringLiteral("Indice non compreso nell'intervallo"), m_name);
    }

    QString m_name;
    Factory m_factory;
    mutable std::map<int, QPointer<W>> m_elements;
    mutable std::map<int, QPointer<W>> m_adopted;
    mutable int m_onFirstUse = -1;
};

} // namespace platform
