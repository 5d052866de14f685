#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// The chunk list of a RIFF file ("RIFF", size, form type, then chunks of an
// id, a size and that many bytes, padded to an even length). Every size is
// checked against the bytes present: a RIFF size or a chunk size that runs
// past the end of the file is an error, never read.
namespace platform::sound {

struct RiffChunk
{
    QByteArray id;
    qint64 offset = 0; // of the chunk's data in the file
    qint64 size = 0;
};

class RiffReader
{
public:
    // Throws platform::Error (SoundError::BadFormat) when the bytes are not a
    // whole RIFF file; kind names the file's kind in the message ("WAVE").
    RiffReader(const QByteArray& bytes, const QString& kind, const QString& source);

    // Whether the bytes begin as a RIFF file of that form type.
    static bool IsRiff(const QByteArray& bytes, const char* form);

    const QByteArray& Form() const { return m_form; }
    // The first chunk of that id; null when there is none.
    const RiffChunk* Find(const char* id) const;
    QByteArray Data(const RiffChunk& chunk) const;

    // Raises the format error of this file with a detail.
    [[noreturn]] void Fail(const QString& detail) const;

private:
    const QByteArray& m_bytes;
    QString m_kind;
    QString m_source;
    QByteArray m_form;
    std::vector<RiffChunk> m_chunks;
};

// Raises the format error of a sound file: "Formato di file non valido"
// followed by the kind of file and the detail.
[[noreturn]] void FailFormat(const QString& kind, const QString& detail, const QString& source);

} // namespace platform::sound
