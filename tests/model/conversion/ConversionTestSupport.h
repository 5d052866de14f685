/*
 * Builds binary records in memory and keeps a test's files in a temporary folder. Bytes starts as
 * zeros and its setters return the object, so a record is written as one chain of fields and read
 * out with the * operator. Folder turns one name into a host path for Qt or a backslash path for
 * the code under test.
 */
#pragma once

#include "platform/core/HostPaths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

// Fixed-length records of the older files, written field by field at the
// offsets of their field tables.
namespace conversiontest {

class Bytes
{
public:
    explicit Bytes(int length) : m_bytes(length, '\0') {}

    Bytes& I16(int offset, int value)
    {
        qToLittleEndian<qint16>(static_cast<qint16>(value), m_bytes.data() + offset);
        return *this;
    }
    // Takes 64 bits so that a value above the signed 32-bit range can be passed; the low 32 bits
    // are stored.
    Bytes& I32(int offset, qint64 value)
    {
        qToLittleEndian<qint32>(static_cast<qint32>(value), m_bytes.data() + offset);
        return *this;
    }
    // A blank-padded text field.
    Bytes& Text(int offset, int length, const QByteArray& text)
    {
        // Longer text is cut at the field's length, so it can't run into the next field.
        for (int i = 0; i < length; ++i)
            m_bytes[offset + i] = i < text.size() ? text[i] : ' ';
        return *this;
    }
    const QByteArray& operator*() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// A private folder for the files of one test, with its suite path.
class Folder
{
public:
    Folder() { EXPECT_TRUE(m_dir.isValid()); }
    QString Host(const QString& name) const { return m_dir.filePath(name); }
    QString Suite(const QString& name = QString()) const
    {
        const QString suite = platform::SuitePath(m_dir.path());
        return name.isEmpty() ? suite : suite + QLatin1Char('\\') + name;
    }
    void Write(const QString& name, const QByteArray& content) const
    {
        // Creates the subfolder first, so a name such as img/FOTO.BMP works at once.
        QDir().mkpath(QFileInfo(Host(name)).absolutePath());
        QFile file(Host(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray Read(const QString& name) const
    {
        QFile file(Host(name));
        // A missing file and an empty one both give an empty array; Exists tells them apart.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool Exists(const QString& name) const { return QFile::exists(Host(name)); }

private:
    QTemporaryDir m_dir;
};

} // namespace conversiontest
