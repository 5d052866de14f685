#pragma once

#include <QString>
#include <QtGlobal>

// Hostile files and the means to watch a reader meet them: files the test
// user cannot read (even when the tests run as root), huge sparse files, and
// what the process read and held meanwhile.
namespace testsupport {

// For its lifetime, this thread is held to the files' permissions even when
// the tests run as root (the rights to read and search any file are set
// aside, and taken back at the end); a user's test does without.
class FileRightsHeld
{
public:
    FileRightsHeld();
    ~FileRightsHeld();
    FileRightsHeld(const FileRightsHeld&) = delete;
    FileRightsHeld& operator=(const FileRightsHeld&) = delete;

private:
    bool m_dropped = false;
};

// Makes a file of that size that takes no room on the disk: zeros after
// the content given.
bool MakeSparseFile(const QString& hostPath, qint64 size, const QByteArray& content = QByteArray());

// What the process did between its construction and Bytes()/PeakGrowth():
// the bytes it read from files, and how far its peak of resident memory
// rose (the peak is reset at the start where the system allows it).
class ReadWatch
{
public:
    ReadWatch();
    qint64 BytesRead() const;
    qint64 PeakGrowth() const;

private:
    qint64 m_read = 0;
    qint64 m_peak = 0;
};

} // namespace testsupport
