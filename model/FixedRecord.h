#pragma once

#include "platform/core/Ansi.h"
#include "platform/core/Error.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <QtGlobal>

namespace model {

// One fixed-length record of an older file, read whole and then taken apart
// by offset: integers little-endian, texts as blank-padded ANSI fields. A
// field that does not lie inside the record is damage, never a read past it.
class FixedRecord
{
public:
    FixedRecord() = default;
    explicit FixedRecord(QByteArray bytes, QString source = QString())
        : m_bytes(std::move(bytes)), m_source(std::move(source)) {}

    int Size() const { return static_cast<int>(m_bytes.size()); }
    const QByteArray& Bytes() const { return m_bytes; }

    qint16 I16(int offset) const { return qFromLittleEndian<qint16>(At(offset, 2)); }
    qint32 I32(int offset) const { return qFromLittleEndian<qint32>(At(offset, 4)); }
    // The field as stored, blanks included; NUL bytes pad like blanks.
    QString Raw(int offset, int length) const
    {
        return platform::FromAnsi(At(offset, length), length).replace(QChar(0), QLatin1Char(' '));
    }
    // The field without the blanks at its ends.
    QString Text(int offset, int length) const
    {
        const QString raw = Raw(offset, length);
        qsizetype first = 0, last = raw.size();
        while (first < last && raw.at(first) == QLatin1Char(' '))
            ++first;
        while (last > first && raw.at(last - 1) == QLatin1Char(' '))
            --last;
        return raw.mid(first, last - first);
    }

private:
    // The field's bytes; out of line, where the compiler sees the check
    // before any read.
    const char* At(int offset, int length) const;

    QByteArray m_bytes;
    QString m_source;
};

} // namespace model
