/*
 * Lets many inputs run in one process without a window or a person to answer. StartOnce has to
 * come first in a target: it sets the environment, creates the Qt application, replaces the
 * prompts with ones that answer at once and then starts the program. After that a target may cut
 * its input with Parts and turn the pieces into files through SharedFolder. The application, the
 * dialog hook and the folder are static, so they are shared by all inputs of the run, and files
 * stay until they are overwritten or cleared.
 */
#include "fuzz/FuzzSupport.h"

#include "model/ModelServices.h"

#include "platform/core/HostPaths.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>

#include <memory>

namespace fuzz {

namespace {

// Answers every question with the way out and chooses nothing.
class QuietPrompts : public platform::PromptService
{
public:
    platform::MsgResult Message(const QString&, platform::MsgIcon, platform::MsgButtons buttons,
                                const QString&) override
    {
        return platform::WayOutAnswer(buttons);
    }
    std::optional<QString> InputText(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<quint32> ChooseColor(quint32) override { return std::nullopt; }
    std::optional<platform::FontChoice> ChooseFont(const platform::FontChoice&, bool) override { return std::nullopt; }
    std::optional<QString> ChooseFolder(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> ChooseFile(bool, const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> SearchHelp(const platform::HelpIndex&) override { return std::nullopt; }
    void Beep() override {}
};

} // namespace

void StartOnce(const std::function<void(model::ModelServices&)>& install)
{
    static bool started = false;
    // The flag is raised before the work below, so a start that throws is not tried again.
    if (started)
        return;
    started = true;
    // Qt chooses its platform plugin while the QApplication is built, so this has to be set before
    // it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("BREVANO_AUDIO", "null");
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these are
    // static like the application.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    platform::SetPromptService(std::make_unique<QuietPrompts>());
    static platform::ModalHook closeDialogs([](QDialog& dialog) { dialog.reject(); });
    model::ModelServices services = model::ModelServices::WithoutDialogs();
    if (install)
        install(services);
    model::StartProgram(common::AppContext::Variant(), common::ProgramServices(), services);
}

std::vector<QByteArray> Parts(const uint8_t* data, size_t size, int count)
{
    const QByteArray all(reinterpret_cast<const char*>(data), qsizetype(size));
    std::vector<QByteArray> parts;
    qsizetype from = 0;
    static const QByteArray cut("\n--8<--\n");
    for (int i = 0; i < count; ++i) {
        // The last part is never searched, so further cut lines stay inside it. With count 3, "a",
        // a cut and "b" make ten bytes: the cut is found at 1, the next search starts at 9 and
        // finds none, so "b" is taken and the third part is empty.
        const qsizetype at = i + 1 < count ? all.indexOf(cut, from) : -1;
        if (at < 0) {
            parts.push_back(from <= all.size() ? all.mid(from) : QByteArray());
            // One past the end marks the input as used up, so the parts still wanted come out
            // empty.
            from = all.size() + 1;
        } else {
            parts.push_back(all.mid(from, at - from));
            from = at + cut.size();
        }
    }
    return parts;
}

Folder::Folder() = default;

QString Folder::Host(const QString& name) const { return m_dir.filePath(name); }

QString Folder::Suite(const QString& name) const { return platform::SuitePath(Host(name)); }

QString Folder::Write(const QString& name, const QByteArray& bytes) const
{
    QFile file(Host(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    // The path is returned even if the file could not be opened, so the reader then meets a
    // missing file.
    return Suite(name);
}

void Folder::Clear() const
{
    QDir dir(m_dir.path());
    // Hidden and system entries are listed too, as a plain listing would leave them behind.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        QDir(dir.filePath(name)).removeRecursively();
}

Folder& SharedFolder()
{
    static Folder folder;
    return folder;
}

} // namespace fuzz
