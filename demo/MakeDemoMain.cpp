// make_demo OUTDIR [VIDEO]: writes the demonstration document and the slide
// show's demonstration presentation into OUTDIR.
// The movie window's video is VIDEO, else the small video of the tests.
// make_demo --pulsanti FOLDER: writes the suite's button library into FOLDER.
#include "demo/DemoButtons.h"
#include "demo/DemoDocument.h"
#include "demo/DemoPresentation.h"

#include "common/Utility.h"
#include "model/ModelServices.h"

#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// Nobody answers questions here: every message is printed and counted, and
// the way out is taken, so that a generator that met a problem fails.
class PrintedPrompts : public platform::PromptService
{
public:
    platform::MsgResult Message(const QString& text, platform::MsgIcon, platform::MsgButtons buttons,
                                const QString&) override
    {
        std::fprintf(stderr, "make_demo: %s\n", qUtf8Printable(text));
        ++messages;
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

    int messages = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "uso: make_demo CARTELLA [FILMATO]\n");
        return 2;
    }
    // Nothing is shown: the pictures are drawn into images.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool buttons = QByteArray(argv[1]) == "--pulsanti";
    if (buttons && argc != 3) {
        std::fprintf(stderr, "uso: make_demo --pulsanti CARTELLA\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[buttons ? 2 : 1]);
    const QString video =
        !buttons && argc > 2 ? QString::fromLocal8Bit(argv[2]) : demo::DemoDocument::DefaultVideo();

    auto prompts = std::make_unique<PrintedPrompts>();
    PrintedPrompts& printed = *prompts;
    platform::SetPromptService(std::move(prompts));
    platform::ModalHook noDialogs([](QDialog& dialog) { dialog.reject(); });
    model::StartProgram(common::AppContext::Variant(), common::ProgramServices(),
                        model::ModelServices::WithoutDialogs());
    // What the model reports silently goes to a log of our own, read below.
    QTemporaryDir logFolder;
    const QString log = logFolder.filePath(QStringLiteral("MxError.log"));
    common::Utility::SetErrorLogPath(platform::SuitePath(log));

    try {
        if (buttons) {
            demo::WriteButtonLibrary(folder);
        } else {
            demo::DemoDocument document(folder, video);
            document.Write();
            demo::DemoPresentation(platform::SuitePath(QDir(folder).absolutePath())).Write();
        }
    } catch (const platform::Error& error) {
        std::fprintf(stderr, "make_demo: %s\n", qUtf8Printable(error.description()));
        return 1;
    }
    QFile reported(log);
    if (reported.open(QIODevice::ReadOnly) && reported.size() > 0) {
        std::fprintf(stderr, "make_demo:\n%s", reported.readAll().constData());
        return 1;
    }
    if (printed.messages > 0)
        return 1;
    std::printf(buttons ? "Libreria di pulsanti scritta in %s\n" : "Documento dimostrativo scritto in %s\n",
                qUtf8Printable(folder));
    return 0;
}
