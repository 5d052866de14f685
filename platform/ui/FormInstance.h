#pragma once

#include <QPointer>

// The one instance of a form that callers name, loaded on first use and
// loaded afresh after it was unloaded (so a reloaded form starts with Tag ""
// and its controls as built).
namespace platform {

template <class F>
class FormInstance
{
public:
    F* Get()
    {
        if (!IsLoaded())
            m_form = new F();
        return m_form.data();
    }
    F* operator->() { return Get(); }
    F& operator*() { return *Get(); }

    bool IsLoaded() const { return m_form && !m_form->IsUnloaded(); }
    // Unloads the form when it is loaded; the next use loads a new one.
    void Unload()
    {
        if (IsLoaded())
            m_form->Unload();
        m_form = nullptr;
    }

private:
    QPointer<F> m_form;
};

} // namespace platform
