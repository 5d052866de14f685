#pragma once

#include <QString>
#include <array>
#include <optional>

// The version the build stamps on each program and shared library of the
// suite, the fixed version information of its files: an ELF note of owner
// "Brevano" and type 1 holding four 32-bit words, major, minor, build and
// revision (cmake/VersionNote.cmake writes it).
namespace platform {

using FileVersion = std::array<quint16, 4>;

// The note of an ELF file (a host path), 32 or 64 bits, little-endian;
// nullopt for a file that is no such ELF file or carries no note. Every
// offset and size read from the file is checked against its length.
std::optional<FileVersion> ReadVersionNote(const QString& hostPath);

} // namespace platform
