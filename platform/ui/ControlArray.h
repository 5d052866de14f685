#pragma once

#include "platform/core/Error.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <vector>

// A numbered set of controls, named "optAlign(0)", "optAlign(1)" ... Elements
// are made on demand by a factory (normally a child of the host, copying
// element 0's look) and are never unloaded while their host lives: the host,
// as their parent, owns them.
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

    // Takes an element made elsewhere (element 0, built with the form).
    W* Adopt(int index, W* element)
    {
        CheckIndex(index);
        element->setObjectName(ElementName(m_name, index));
        m_elements[index] = element;
        return element;
    }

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
        return Adopt(index, element);
    }

    // The element, or nullptr when it is not loaded.
    W* Item(int index) const
    {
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
    void CheckIndex(int index) const
    {
        if (index < 0 || index > 32767)
            throw Error(ErrorNumber::SubscriptOutOfRange,
                        QStringLiteral("Indice non compreso nell'intervallo"), m_name);
    }

    QString m_name;
    Factory m_factory;
    std::map<int, QPointer<W>> m_elements;
};

} // namespace platform
