#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace model {
struct ModelServices;
} // namespace model

// What every fuzz target of the readers shares: one program started once,
// offscreen, whose message boxes answer at once and whose modal dialogs
// close, and a folder where the input becomes the files a reader opens.
namespace fuzz {

// Starts the program on the first call: a Qt application offscreen and the
// suite's context with the model's services, without dialogs; `install`
// adds what the target's readers need (the database forms) to the services.
void StartOnce(const std::function<void(model::ModelServices&)>& install = {});

// The input cut into `count` parts at each line "--8<--" (a part missing
// from the input is empty), so that one input gives a file and its side
// files.
std::vector<QByteArray> Parts(const uint8_t* data, size_t size, int count);

// A temporary folder kept for the whole run.
class Folder
{
public:
    Folder();
    // Writes the file and gives its suite path ("C:\tmp\...").
    QString Write(const QString& name, const QByteArray& bytes) const;
    QString Host(const QString& name) const;
    QString Suite(const QString& name) const;
    // Removes every file and folder the last input left.
    void Clear() const;

private:
    QTemporaryDir m_dir;
};

Folder& SharedFolder();

} // namespace fuzz
