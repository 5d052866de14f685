#pragma once

#include "model/SharedRecord.h"

#include "platform/core/BinaryRecord.h"

#include <QString>
#include <QtGlobal>

// Each record of the model lists its fields once, in a template over the
// direction of the transfer (Fields(self, io)); PutInFile runs it with a
// RecordOut, GetFromFile with a RecordIn. A condition in the list reads the
// value just transferred, so writing and reading always take the same path.
namespace model {

class RecordIn
{
public:
    explicit RecordIn(platform::BinaryReader& file) : m_file(file) {}

    void Int16(qint16& value) { value = m_file.ReadInt16(); }
    void Int32(qint32& value) { value = m_file.ReadInt32(); }
    // Any value but 0 is True.
    void Bool16(bool& value) { value = m_file.ReadBool16(); }
    void String(QString& value) { value = m_file.ReadString(); }
    // A sub-record written by its own class.
    template<typename R>
    void Record(R& record) { record.GetFromFile(m_file); }
    template<typename R>
    void Record(SharedRecord<R>& record) { record.Change([this](R& read) { read.GetFromFile(m_file); }); }

    platform::BinaryReader& File() { return m_file; }

private:
    platform::BinaryReader& m_file;
};

class RecordOut
{
public:
    explicit RecordOut(platform::BinaryWriter& file) : m_file(file) {}

    void Int16(qint16 value) { m_file.WriteInt16(value); }
    void Int32(qint32 value) { m_file.WriteInt32(value); }
    void Bool16(bool value) { m_file.WriteBool16(value); }
    void String(const QString& value) { m_file.WriteString(value); }
    template<typename R>
    void Record(const R& record) { record.PutInFile(m_file); }
    template<typename R>
    void Record(const SharedRecord<R>& record) { record->PutInFile(m_file); }

    platform::BinaryWriter& File() { return m_file; }

private:
    platform::BinaryWriter& m_file;
};

} // namespace model
