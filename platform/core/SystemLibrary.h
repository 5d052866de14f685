#pragma once

#include <QLibrary>
#include <QString>

// A library of the system that only some work needs (the MIDI synthesizer,
// the decoders of old picture formats and of enhanced metafiles), loaded
// with its first use instead of with the program: such libraries pull in
// dozens of others, and the time to load them all would pass before the
// first window shows.
//
// A user keeps a table of the functions it calls, typed from the library's
// own header, and binds each by name:
//   struct Api { decltype(&::lib_open) lib_open = nullptr; };
//   SystemLibrary library(BREVANO_LIB_SONAME);
//   ok = library.Bind(api.lib_open, "lib_open") && ...;
namespace platform {

class SystemLibrary
{
public:
    // soname: the file name the dynamic loader knows ("libname.so.3").
    explicit SystemLibrary(const char* soname) : m_library(QString::fromLatin1(soname)) {}

    // Loads the library at the first call; it stays loaded for the rest of
    // the run. False when it cannot be found or loaded.
    bool Load() { return m_library.isLoaded() || m_library.load(); }

    template <typename Function>
    bool Bind(Function& function, const char* name)
    {
        function = reinterpret_cast<Function>(m_library.resolve(name));
        return function != nullptr;
    }

    // Why the library did not load, as the loader said it.
    QString errorString() const { return m_library.errorString(); }

private:
    QLibrary m_library;
};

} // namespace platform
