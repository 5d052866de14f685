#pragma once

#include <QString>

namespace platform {

// Compares two texts (passwords) in a time that depends only on their
// lengths, never on where they first differ.
bool ConstantTimeEquals(const QString& a, const QString& b);

} // namespace platform
