#pragma once

#include <QString>
#include <memory>

class QIODevice;
class QSaveFile;

// The one way the suite writes a file: into a temporary file in the same
// folder, renamed over the target on Commit, so a failed save never loses
// the old file. Destroying it without Commit leaves the target untouched.
namespace platform {

class SaveFile
{
public:
    // suitePath is a suite path (C:\...) of the file to write.
    explicit SaveFile(const QString& suitePath);
    ~SaveFile();

    // Opens the temporary file; throws platform::Error on failure.
    void Open();
    QIODevice* Device() const;
    // Renames the finished file over the target; throws on failure.
    void Commit();

private:
    QString m_suitePath;
    std::unique_ptr<QSaveFile> m_file;
};

// Writes the whole content at once through SaveFile.
void WriteFileAtomically(const QString& suitePath, const QByteArray& content);

} // namespace platform
