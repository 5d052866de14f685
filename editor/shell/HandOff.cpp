#include "editor/shell/HandOff.h"

#include "editor/shell/Global.h"
#include "editor/shell/MainMenus.h"

#include "runtime/RuntimeServices.h"

#include "common/AppContext.h"
#include "common/InstallFolders.h"
#include "common/Utility.h"
#include "common/classAppEnvirom.h"
#include "model/EditorSelection.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinText.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/ipc/LinkClient.h"
#include "platform/shell/Opener.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"

#include <QAction>

namespace editor {

namespace {

using platform::ipc::LinkClient;

// The partner answers an execute string once it opened the file, which may
// first ask the author whether to keep the text it shows.
constexpr int kExecuteTimeoutTenths = 600;

struct Partner
{
    QString program;     // a program of the suite (SuiteProgram)
    QString name;        // as the messages call it
    QString defaultTopic;
    QString command;     // the execute string before the path
    QString noFileQuestion;
};

const Partner& SlideShow()
{
    static const Partner partner{QStringLiteral("show"), QStringLiteral("Brevano Show"),
                                 QStringLiteral("Brevano Show|BrevanoShow"), QStringLiteral("ShowOpenFile "),
                                 QStringLiteral("Nessuna finestra sfondo presente nel nodo. Vuoi aprire Brevano Show?")};
    return partner;
}

const Partner& TextEditor()
{
    static const Partner partner{QStringLiteral("text"), QStringLiteral("Brevano Text"),
                                 QStringLiteral("Brevano Text|BrevanoText"), QStringLiteral("TextOpenFile "),
                                 QStringLiteral("Nessuna finestra testo selezionata. Vuoi aprire Brevano Text?")};
    return partner;
}

QString& TopicOverride(const Partner& partner)
{
    static QString slideShow;
    static QString text;
    return &partner == &SlideShow() ? slideShow : text;
}

QString LinkTopic(const Partner& partner)
{
    const QString& topic = TopicOverride(partner);
    return topic.isEmpty() ? partner.defaultTopic : topic;
}

QString InstallFolder()
{
    const auto settings = common::App().Get<common::classAppEnvirom>();
    return settings ? settings->InstallPath() : QString();
}

// Starts the partner detached, with the switch and the file when one is
// handed over; the arguments reach it as they are, blanks and all.
void Start(const Partner& partner, const QString& program, const QString& file)
{
    const QStringList arguments = file.isEmpty() ? QStringList() : QStringList{QStringLiteral("/OrvantoCall"), file};
    if (platform::shell::Desktop().StartDetached(program, arguments, InstallFolder()))
        return;
    platform::MsgBox(QStringLiteral("Non è possible avviare ") + partner.name + QStringLiteral(" (")
                         + QStringLiteral("il programma non si avvia: ") + platform::ShownPath(program)
                         + QLatin1Char(')'),
                     platform::MsgIcon::Exclamation);
}

// Opens the link to the running partner; false when none answers.
bool OpenLink(LinkClient& link, const Partner& partner)
{
    link.setLinkMode(LinkClient::LinkNone);
    link.setLinkTopic(LinkTopic(partner));
    try {
        link.setLinkMode(LinkClient::LinkManual);
    } catch (const platform::Error&) {
        return false;
    }
    return true;
}

// Brings the running partner to the front; false when none answers.
bool ActivatePartner(const Partner& partner)
{
    LinkClient link;
    if (!OpenLink(link, partner))
        return false;
    try {
        link.LinkActivate();
    } catch (const platform::Error&) {
        return false;
    }
    return true;
}

void Call(const Partner& partner, const QString& file, bool refuse = false)
{
    const QString folder = InstallFolder();
    const QString program = common::SuiteProgram(folder, partner.program);
    if (program.isEmpty()) {
        platform::MsgBox(QStringLiteral("Non è possibile individuare ") + partner.name
                             + QStringLiteral(". Controllare che sia presente nella cartella di Brevano (")
                             + platform::ShownPath(folder)
                             + QLatin1Char(')'),
                         platform::MsgIcon::Exclamation);
        return;
    }
    if (refuse) {
        platform::MsgBox(QStringLiteral("Per modificare l'immagine inserita è necessario utilizzare l'editor grafico"),
                         platform::MsgIcon::Information);
        return;
    }
    if (file.isEmpty()) {
        if (platform::MsgBox(partner.noFileQuestion, platform::MsgIcon::Question, platform::MsgButtons::YesNo)
            == platform::MsgResult::No)
            return;
        if (!ActivatePartner(partner))
            Start(partner, program, QString());
        return;
    }

    LinkClient link;
    if (!OpenLink(link, partner)) {
        Start(partner, program, file);
        return;
    }
    // The partner runs: open the link afresh, give the partner a moment,
    // bring it forward and hand it the file. From here on a failure leaves
    // the editor as it was.
    OpenLink(link, partner);
    platform::WaitMilliseconds(1000);
    if (platform::Quitting())
        return;
    try {
        link.LinkActivate();
    } catch (const platform::Error&) {
        // The partner shows the file all the same.
    }
    try {
        link.setLinkTimeout(kExecuteTimeoutTenths);
        link.LinkExecute(partner.command + file);
    } catch (const platform::Error&) {
        // A partner that refuses or went away leaves nothing to undo.
    }
    link.setLinkMode(LinkClient::LinkNone);
}

} // namespace

namespace HandOff {

void setLinkTopics(const QString& slideShow, const QString& text)
{
    TopicOverride(SlideShow()) = slideShow;
    TopicOverride(TextEditor()) = text;
}

void WireHandOffCommands(MainMenus& menus)
{
    if (QAction* item = menus.Action(QStringLiteral("mnuEditCallshow")))
        QObject::connect(item, &QAction::triggered, &menus, [] { Global::CallSlideShow(); });
    if (QAction* item = menus.Action(QStringLiteral("mnuEditCalltext")))
        QObject::connect(item, &QAction::triggered, &menus, [] {
            if (Global::SaveTextWindows())
                Global::CallTextEditor();
        });
}

} // namespace HandOff

namespace Global {

void CallSlideShow()
{
    QString file;
    bool picture = false;
    const auto node = runtime::CurrentNode();
    if (node && !node->Win().empty()) {
        const auto& first = node->Win().front();
        if (first && first->WinType() == model::classMxWinBackg::kWinType) {
            file = first->FileName();
            picture = !file.isEmpty()
                      && common::Utility::GetExtension(file).compare(QLatin1String("ply"), Qt::CaseInsensitive) != 0;
        }
    }
    Call(SlideShow(), picture ? QString() : file, picture);
}

void CallTextEditor()
{
    QString file;
    const auto window = model::Selection().SelectedWindow;
    if (window && window->WinType() == model::classMxWinText::kWinType)
        file = window->FileName();
    Call(TextEditor(), file);
}

} // namespace Global

} // namespace editor
