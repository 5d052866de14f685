#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Readable QString values in the failure messages of GoogleTest.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '\n';
    for (const QString& line : list)
        *os << "  " << line.toStdString() << '\n';
}
