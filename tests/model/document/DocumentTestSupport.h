#pragma once

#include "tests/model/ModelTestSupport.h"

#include "model/classOvdDocument.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace doctest {

// Bytes of a record written field by field from its table: little-endian
// integers, Booleans 0 / -1, counted ANSI strings.
class Rec
{
public:
    Rec& I16(int value);
    Rec& I32(qint64 value);
    Rec& B(bool value) { return I16(value ? -1 : 0); }
    Rec& S(const QByteArray& ansi);
    Rec& Raw(const QByteArray& bytes);
    Rec& Hex(const char* digits);
    const QByteArray& Bytes() const { return m_bytes; }
    operator QByteArray() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Sub-records used by the fixtures.
QByteArray EffectRecord(int mEffect);  // 8 bytes, no further settings
QByteArray BorderRecord(int width);    // 34 bytes
QByteArray EntranceRecord(int mode);   // 6 bytes, Time 10
QByteArray GradientRecord(qint32 start, qint32 end);
QByteArray ZoomRecord();               // 24 bytes
QByteArray LinkRecord(qint32 action, const QByteArray& data, int id);

// The hand-made document: two nodes, every window kind, buttons, a text
// field, start links, a sound track, and the side files it refers to.
struct Fixture
{
    QByteArray ovd;
    QByteArray ovf;
    QByteArray ovt;
};
Fixture HandMadeDocument();

// A folder of its own for a test, as host and suite paths.
class Folder
{
public:
    Folder();
    QString Suite(const QString& name) const; // C:\...\name
    QString Host(const QString& name) const;
    void Write(const QString& name, const QByteArray& bytes) const;
    QByteArray Read(const QString& name) const;
    bool Exists(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

// A document of the program, held as the program holds it.
std::shared_ptr<model::classOvdDocument> NewDocument();

} // namespace doctest
