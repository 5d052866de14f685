/*
 * Connects the main window's menu items and tool-bar buttons to the authoring commands and carries
 * out a number of them itself. Items are looked up by object name, so the form's menus and bars
 * must exist before the constructor runs. The main tool bar's buttons largely re-emit their menu
 * item's signal, which gives a command one handler whichever way it is reached. An event filter on
 * the main window puts closing through the same questions as Exit and brings up the tool panel and
 * status bar on activation. Commands that open dialogs or let events run check afterwards what may
 * have changed meanwhile.
 */
#include "editor/shell/MainMenus.h"

#include "editor/shell/AuthoringShell.h"
#include "editor/shell/DocumentCommands.h"
#include "editor/shell/EditCommands.h"
#include "editor/shell/HandOff.h"
#include "editor/shell/Global.h"
#include "editor/shell/PlayMode.h"
#include "editor/shell/PropertyCommands.h"
#include "editor/shell/ToolBarHint.h"
#include "editor/shell/frmToolbar.h"
#include "editor/shell/frmMain.h"

#include "runtime/Navigator.h"
#include "runtime/NodeStart.h"
#include "runtime/TextNote.h"
#include "runtime/PathPlayer.h"
#include "runtime/ProductOrder.h"
#include "runtime/RuntimeServices.h"
#include "runtime/Visual.h"
#include "runtime/classNavigator.h"
#include "runtime/frmBuilder.h"
#include "runtime/MxSlide.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/FileQuestion.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classAppEnvirom.h"
#include "common/classCountry.h"
#include "common/classPrinter.h"
#include "controls/MxPanel.h"
#include "model/EditorSelection.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinImage.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "common/classRefCntArray.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/SaveFile.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/shell/Opener.h"
#include "platform/startup/StartupPanel.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Events.h"
#include "platform/ui/OpenAddress.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUrl>

namespace editor {

using platform::ScreenMetrics;

namespace {

// The recording item's text doubles as the recorder's state: StorePath starts a recording when it
// finds this text and stops one otherwise. It must match the text the form gives the item, or the
// first click would try to stop.
const QString kIdleRecording = QStringLiteral("&Avvia registrazione");

bool PlayMode()
{
    return common::App().PlayMode();
}

std::shared_ptr<model::classMxWindow> SelectedWindow()
{
    return model::Selection().SelectedWindow;
}

void HideTextNote()
{
    if (runtime::frmBuilder* stage = runtime::LoadedBuilder())
        stage->txnTextNote->hide();
}

QString NotepadError(const QString& description)
{
    return QStringLiteral("Non è possible avviare il Blocco Note di Windows (") + description + QLatin1Char(')');
}

} // namespace

MainMenus::MainMenus(frmMain& main) : m_main(main), m_dlgCommon(new platform::CommonDialog)
{
    setObjectName(QStringLiteral("MainMenus"));
    m_dlgCommon->setObjectName(QStringLiteral("dlgCommon"));

    // The shell's own Exit only closes the window; the authoring program's
    // asks first.
    QObject::disconnect(main.mnuFileExit, &QAction::triggered, &main, nullptr);

    // PrepareMenus runs just before one of these menus opens, so what it sets is up to date when
    // the author sees the items.
    for (QMenu* menu : {main.mnuFile, main.mnuEdit, main.mnuInsert, main.mnuView, main.mnuWin, main.mnuButton,
                        main.mnuOpt, main.mnuHelp})
        connect(menu, &QMenu::aboutToShow, this, &MainMenus::PrepareMenus);

    Connect("mnuFileNew", [] { DocumentCommands::New(); });
    Connect("mnuFileOpen", [] { DocumentCommands::Open(); });
    Connect("mnuFileSave", [] { DocumentCommands::Save(); });
    Connect("mnuFileSaveAs", [] { DocumentCommands::SaveAs(); });
    Connect("mnuFileRestore", [] { DocumentCommands::Restore(); });
    Connect("mnuFilePrint", [] {
        common::classPrinter printer;
        printer.ShowDialog();
    });
    Connect("mnuFilePlayer", [] {
        if (PlayMode())
            return;
        // Lives until the handler returns and so covers the whole switch to play mode.
        const Hourglass hourglass;
        Global::EnterPlayMode();
    });
    Connect("mnuFileExit", &MainMenus::Exit);
    Connect("mnuEditDeleteSound", &MainMenus::DeleteSound);
    Connect("mnuEditGraphEditor", &MainMenus::GraphEditor);
    // The new state comes from the application's flag and not from the item's check mark.
    // SetWinPositionMode then sets the mark, so flag and mark end up the same.
    Connect("mnuWinPosition", [] {
        if (!PlayMode())
            Global::SetWinPositionMode(!common::App().WinPositionMode());
    });
    Connect("mnuInsertBackg", [] {
        QString none;
        Global::InsertBackground(none);
    });
    // Each window insert asks for its file with its own dialog.
    const auto insert = [this](const char* name, qint16 (*command)(QString&, bool)) {
        // The handler runs long after this call has returned, so it copies the function pointer.
        // The functions take a modifiable QString reference, which is why an empty named string is
        // passed and not a temporary.
        Connect(name, [command] {
            QString none;
            command(none, true);
        });
    };
    insert("mnuInsertImage", &Global::InsertImageWindow);
    insert("mnuInsertText", &Global::InsertTextWindow);
    insert("mnuInsertMovie", &Global::InsertMovieWindow);
    insert("mnuInsertOle", &Global::InsertOleWindow);
    insert("mnuInsertDatabase", &Global::InsertDatabaseWindow);
    insert("mnuInsertInternet", &Global::InsertInternetWindow);
    // Connected separately because it is called with a temporary string, which the reference
    // parameter of the other insert functions would not accept.
    Connect("mnuInsertBrowser", [] { Global::InsertBrowserWindow(QString(), true); });
    Connect("mnuInsertSound", [] { Global::InsertNodeSound(); });
    Connect("mnuInsertTestButton", [] { Global::InsertCheckButton(); });
    Connect("mnuOptPreferencies", [] {
        if (const auto settings = common::App().Get<common::classAppEnvirom>())
            settings->ShowDialog();
    });
    Connect("mnuOptDocPref", &MainMenus::DocumentSettings);
    Connect("mnuOptNodePref", &MainMenus::NodeSettings);
    for (QAction* item : {main.mnuViewButtonsbar, main.mnuViewStatusbar, main.mnuViewToolbar})
        connect(item, &QAction::triggered, this, [this, item] { ToggleView(item); });
    Connect("mnuViewFavorites", &MainMenus::Favourites);
    Connect("mnuViewLanguage", &MainMenus::Language);
    Connect("mnuOptJumptonode", &MainMenus::JumpToNode);
    Connect("mnuOptStorePath", &MainMenus::StorePath);
    Connect("mnuOptEditPath", &MainMenus::EditPath);
    Connect("mnuOptNotepad", &MainMenus::Notepad);
    Connect("mnuHelpIndex", [this] {
        if (!PlayMode())
            Help(platform::CommonDialog::kHelpContents);
    });
    Connect("mnuHelpSearch", [this] { Help(platform::CommonDialog::kHelpPartialKey); });
    Connect("mnuHelpWeb", &MainMenus::OpenWebSite);
    Connect("mnuHelpMailTo", &MainMenus::MailSupport);
    Connect("mnuHelpAbout", &MainMenus::About);
    // Finds its two Edit items through Action, so it needs this object's lookup to work. An item
    // that is not found is skipped there without a message.
    HandOff::WireHandOffCommands(*this);

    // The tool bars' buttons by position.
    const QList<QAction*> tools = main.tlbToolBar->actions();
    // Positions count from 1, as the switch in ToolBarClick expects. A separator is an action too
    // and takes up a position, so adding or removing one shifts the numbers after it.
    for (int i = 0; i < tools.size(); ++i) {
        tools[i]->setProperty("position", i + 1);
        connect(tools[i], &QAction::triggered, this, [this, i] { ToolBarClick(i + 1); });
    }
    const QList<QAction*> navigation = main.tlbNavigationBar->actions();
    for (int i = 0; i < navigation.size(); ++i)
        connect(navigation[i], &QAction::triggered, this, [this, i] { NavigationBarClick(i + 1); });
    const QList<QAction*> bottom = main.tlbBottomBar->actions();
    // The second button opens the help contents; with fewer than two buttons there is nothing to
    // connect.
    if (bottom.size() >= 2)
        connect(bottom[1], &QAction::triggered, this, [this] { Help(platform::CommonDialog::kHelpContents); });

    for (mx3d::MxPanel* panel : {main.pnlStatusWin, main.pnlStatusMsg, main.pnlStatusPosition, main.pnlStatusDimension})
        panel->setCaption(QString());
    // The tool panel and the status bar come with the first activation.
    main.pnlToolbar->hide();
    main.pnlStatusBar->hide();
    // From now on the main window's close, show and activation events reach eventFilter before the
    // window's own handlers.
    main.installEventFilter(this);
    auto* hint = new ToolBarHint(main.pnlStatusMsg, this);
    for (QToolBar* bar : {main.tlbToolBar, main.tlbNavigationBar, main.tlbBottomBar})
        hint->Watch(bar);
    EditCommands::WireClipboardCommands(*this);
    PropertyCommands::WirePropertyCommands(*this);
}

MainMenus::~MainMenus() = default;

// Wraps the member function in a callable and passes it to the other overload, so both forms find
// their item in the same way.
void MainMenus::Connect(const char* name, void (MainMenus::*command)())
{
    Connect(name, [this, command] { (this->*command)(); });
}

QAction* MainMenus::Action(const QString& name) const
{
    // Resolves names such as tlbToolBar(12). The bar's name has 10 characters and the whole 14, so
    // mid(11, 2) yields 12. Text that is not a number becomes 0, which the range check turns down.
    const auto positioned = [&](const QString& bar, QToolBar* toolBar) -> QAction* {
        if (!name.startsWith(bar + QLatin1Char('(')) || !name.endsWith(QLatin1Char(')')))
            return nullptr;
        const int position = name.mid(bar.size() + 1, name.size() - bar.size() - 2).toInt();
        const QList<QAction*> actions = toolBar->actions();
        return position >= 1 && position <= actions.size() ? actions[position - 1] : nullptr;
    };
    if (QAction* action = positioned(QStringLiteral("tlbToolBar"), m_main.tlbToolBar))
        return action;
    if (QAction* action = positioned(QStringLiteral("tlbNavigationBar"), m_main.tlbNavigationBar))
        return action;
    if (QAction* action = positioned(QStringLiteral("tlbBottomBar"), m_main.tlbBottomBar))
        return action;
    // A name that matches no bar position, including one out of range, is looked up as an ordinary
    // object name.
    return Indexed(name);
}

QAction* MainMenus::Indexed(const QString& name) const
{
    // An entry counts only while its action still exists and still bears the name. A deleted or
    // renamed action is treated as a miss, which leads to the rebuild below.
    const auto known = [&]() -> QAction* {
        const auto found = m_byName.constFind(name);
        QAction* action = found == m_byName.cend() ? nullptr : found->data();
        return action && action->objectName() == name ? action : nullptr;
    };
    if (QAction* action = known())
        return action;
    // A miss rebuilds the whole index, so actions added after the last build are found. The price
    // is a full search of the window's children each time an unknown name is asked for.
    m_byName.clear();
    for (QAction* action : m_main.findChildren<QAction*>())
        if (!m_byName.contains(action->objectName()))
            m_byName.insert(action->objectName(), action);
    return known();
}

// For items the program cannot do without, where Action may return null. FailStartUp must not
// return, because the item is dereferenced right after it.
QAction& MainMenus::Wired(const char* name) const
{
    QAction* item = Action(QLatin1String(name));
    if (!item)
        common::FailStartUp(QStringLiteral("the main window has no menu item or button named ") + QLatin1String(name));
    return *item;
}

void MainMenus::PrepareMenus()
{
    HideTextNote();
    // Opening a menu ends the window-position mode. When the mode is already off, the call returns
    // at once and leaves the selection alone.
    Global::SetWinPositionMode(false);
    const auto settings = common::App().Get<common::classAppEnvirom>();
    // Restore is offered only while the settings ask for backups; without settings it stays off.
    m_main.mnuFileRestore->setEnabled(settings && settings->DoBackup());
}

// ---- File ----------------------------------------------------------------------------

void MainMenus::Exit()
{
    const auto document = runtime::Document();
    if (document && document->Modified() && !Global::AskSaveChanges())
        return;
    if (PlayMode())
        return;
    // Both questions are asked before either answer is judged. Joined in one && expression, a
    // refusal for the text windows would skip the OLE windows.
    const bool texts = Global::SaveTextWindows();
    const bool objects = Global::SaveOleWindows();
    if (texts && objects)
        Global::QuitApplication();
}

// True lets the window close by itself; false keeps it open. That happens directly only when there
// is no visible stage, and then nothing is asked.
bool MainMenus::CloseRequest()
{
    runtime::frmBuilder* stage = runtime::LoadedBuilder();
    if (!stage || !stage->isVisible())
        return true;
    // The close box asks what Exit asks: the document, then the modified
    // text and OLE windows.
    const auto document = runtime::Document();
    if (document && document->Modified() && !Global::AskSaveChanges())
        return false;
    const bool texts = Global::SaveTextWindows();
    const bool objects = Global::SaveOleWindows();
    if (!texts || !objects)
        return false;
    // Once the author has agreed, QuitApplication does the ending, so the close event is still
    // refused.
    Global::QuitApplication();
    return false;
}

// ---- Edit ----------------------------------------------------------------------------

void MainMenus::DeleteSound()
{
    const Hourglass hourglass;
    const auto document = runtime::Document();
    const auto node = runtime::CurrentNode();
    if (!document || !node)
        return;
    // The name goes back to the document's file list with the sound.
    const QString sound = node->SndFile();
    // The list is searched by the name relative to the document's folder, so the full path is
    // converted first. The sound's name was copied above and does not depend on the node's entry,
    // which is cleared afterwards.
    if (!sound.isEmpty() && document->FileList())
        document->FileList()->RemoveItem(common::Utility::MakeRelativeName(document->Path(), sound));
    node->setSndFile(QString());
    document->setModified(true);
}

void MainMenus::GraphEditor()
{
    // This shared pointer keeps the window alive while the external editor runs, even if the node
    // drops it in the meantime.
    const auto window = SelectedWindow();
    if (!window) {
        platform::MsgBox(QStringLiteral("Nessuna finestra selezionata"), platform::MsgIcon::Information);
        return;
    }
    const qint32 kind = window->WinType();
    if (kind == model::classMxWinBackg::kWinType
        && common::Utility::GetExtension(window->FileName()) == QLatin1String("ply")) {
        platform::MsgBox(QStringLiteral("Per modificare la diapositiva inserita nella finestra Sfondo è necessario "
                                        "richiamare Brevano Show"),
                         platform::MsgIcon::Information);
        return;
    }
    // The tool bar's button runs this whatever is selected: a window of
    // another kind holds no picture to edit.
    if (kind != model::classMxWinBackg::kWinType && kind != model::classMxWinImage::kWinType) {
        platform::MsgBox(QStringLiteral("Nessuna immagine inserita nell'oggetto selezionato."),
                         platform::MsgIcon::Exclamation);
        return;
    }
    if (!common::Utility::RunGraphEditor(window->FileName()))
        return;
    // The editor waited with the windows live: the node may have changed
    // meanwhile, and then the window is no longer on the stage.
    const auto node = runtime::CurrentNode();
    if (!node)
        return;
    // Compares the pointers themselves, so just the very window that was edited is drawn again,
    // and only if the current node still holds it.
    for (const auto& shown : node->Win()) {
        if (shown == window) {
            runtime::Visual::ShowWin(window, true);
            return;
        }
    }
}

// ---- View ----------------------------------------------------------------------------

void MainMenus::DocumentSettings()
{
    if (PlayMode())
        return;
    const auto document = runtime::Document();
    if (!document)
        return;
    const auto properties = document->Prop();
    // The properties are given the document's present path before their dialog opens.
    properties->setDocPath(document->Path());
    properties->ShowDialog();
    if (!properties->Modified())
        return;
    runtime::frmBuilder& stage = runtime::Builder();
    // DoEvents handles waiting events, and one of them may destroy the stage. The pointer is
    // therefore checked after each call that is followed by more use of the stage.
    const QPointer<runtime::frmBuilder> alive(&stage);
    const int width = properties->DocResX() * ScreenMetrics::TwipsPerPixelX();
    const int height = properties->DocResY() * ScreenMetrics::TwipsPerPixelY();
    // Both sides are compared in twips: at 15 to the pixel a document 640 pixels wide gives 9600.
    // If the size is unchanged the stage is not hidden or redrawn, but the document still counts
    // as modified.
    if (ScreenMetrics::PixelsToTwips(stage.width()) != width
        || ScreenMetrics::PixelsToTwips(stage.height()) != height) {
        stage.hide();
        platform::DoEvents();
        if (!alive)
            return;
        stage.Center();
        platform::DoEvents();
        if (!alive)
            return;
        runtime::Visual::ShowNode(false);
        runtime::Visual::ShowNode(false);
        stage.show();
        platform::DoEvents();
    }
    document->setModified(true);
}

void MainMenus::NodeSettings()
{
    if (PlayMode())
        return;
    const auto document = runtime::Document();
    const auto node = runtime::CurrentNode();
    if (!document || !node)
        return;
    // The properties are told the node's number before their dialog opens, as the navigator is
    // what knows it.
    node->Prop()->setCurrentNode(runtime::Services().navigator->CurrNode());
    node->Prop()->ShowDialog();
    if (!node->Prop()->Modified())
        return;
    // The status cell's colours depend on the password and the section mark, so they are refreshed
    // after the properties change.
    Global::UpdateNodeStatus();
    // Asks for the current node again instead of using the pointer taken before the dialog.
    runtime::Services().nodeStart->RunStartLinks(runtime::CurrentNode());
    document->setModified(true);
}

void MainMenus::ToggleView(QAction* item)
{
    // The item's check already changed with the click.
    const bool on = item->isChecked();
    if (item == m_main.mnuViewButtonsbar)
        m_main.pnlToolbar->setVisible(on);
    else if (item == m_main.mnuViewStatusbar)
        m_main.pnlStatusBar->setVisible(on);
    else if (item == m_main.mnuViewToolbar)
        ShowPalette(on);
}

void MainMenus::Favourites()
{
    EditCommands::Favourites();
}

void MainMenus::HideToolWindows()
{
    ShowPalette(false);
    EditCommands::HideFavourites();
}

// HideToolWindows leaves the menu item's check mark alone, so the mark still holds the author's
// choice and decides whether the palette comes back.
void MainMenus::ShowToolWindows()
{
    if (m_main.mnuViewToolbar->isChecked())
        ShowPalette(true);
    EditCommands::Favourites();
}

void MainMenus::Language()
{
    const auto country = common::App().Get<common::classCountry>();
    if (!country)
        return;
    const int before = country->Current();
    country->ShowDialog(false);
    // Leaving the dialog with the same language ends here, without reloading or redrawing.
    if (country->Current() == before)
        return;
    // Comes before the test for a stage, so the product database follows the new language even
    // with no node on show.
    runtime::Services().productOrder->LoadDatabase();
    runtime::frmBuilder* stage = runtime::LoadedBuilder();
    const auto node = runtime::CurrentNode();
    if (!stage || !node)
        return;
    const auto window = node->FindWinByViewer(stage->mxwBackg);
    // The two UpdateBackg calls enclose the redraw of the background window. Keep them paired: a
    // return between them would leave out the second.
    stage->mxwBackg->UpdateBackg(false);
    if (window)
        runtime::Visual::ShowWin(window, false);
    stage->mxwBackg->UpdateBackg(true, true);
}

// ---- Tools ---------------------------------------------------------------------------

void MainMenus::JumpToNode()
{
    QString value = QStringLiteral("1");
    if (!common::Utility::InputValue(QStringLiteral("Inserisci il numero del nodo al quale saltare:"), value, false,
                                     0))
        return;
    const auto document = runtime::Document();
    const double number = platform::Val(value);
    // Without a document the count is 0, so whatever number was typed is turned down with the
    // message below.
    const int nodeSlots = document ? int(document->Nodes().size()) : 0;
    // The range is checked before rounding. With 10 nodes, 10.4 is refused although it would round
    // to 10, while 2.5 passes and goes to node 2, since halves round to the even number. A number
    // within the range cannot round out of it.
    if (number >= 1 && number <= nodeSlots) {
        runtime::Services().navigator->JumpToNode(qint16(platform::RoundHalfEven(number)), true, false);
        return;
    }
    platform::MsgBox(QStringLiteral("Il valore immesso non è corretto o il nodo indicato non è presente all'interno "
                                    "del documento"),
                     platform::MsgIcon::Exclamation);
}

void MainMenus::StorePath()
{
    runtime::PathPlayer& recorder = *runtime::Services().pathPlayer;
    if (m_main.mnuOptStorePath->text() == kIdleRecording) {
        platform::MsgBox(QStringLiteral("Consulta il documento secondo il percorso di navigazione desiderato: Orvanto "
                                        "registrerà il numero del nodo ed il tempo di permanenza.\nPer terminare "
                                        "seleziona dal menu Strumenti la voce \"Percorso di navigazione | Fine "
                                        "Percorso\"."),
                         platform::MsgIcon::Information);
        // The new text marks the recording as running, so the next click on the item goes to the
        // stop branch below.
        m_main.mnuOptStorePath->setText(QStringLiteral("Fine percorso..."));
        // The base path is set before StartRecording; with no document the recorder keeps the one
        // it has.
        if (const auto document = runtime::Document())
            recorder.setBasePath(document->Path());
        common::ShowNotice(recorder.StartRecording());
        return;
    }
    common::ShowNotice(recorder.StopAndSave());
    m_main.mnuOptStorePath->setText(kIdleRecording);
}

void MainMenus::EditPath()
{
    const auto document = runtime::Document();
    const QString path = common::FileQuestion{.title = QStringLiteral("Scegli il percorso da modificare"),
                                              .types = {QStringLiteral("Percorso di navigazione (*.nav)|*.nav|")},
                                              .preview = 2,
                                              .docPath = document ? document->Path() : QString()}
                             .Ask();
    // An empty path means no file was chosen.
    if (path.isEmpty())
        return;
    // The desktop's text editor takes the path as one argument.
    if (platform::shell::Desktop().EditText(path) != platform::shell::OpenResult::Opened)
        platform::MsgBox(NotepadError(QStringLiteral("nessun programma apre ") + platform::ShownPath(path)),
                         platform::MsgIcon::Exclamation);
}

void MainMenus::Notepad()
{
    // The desktop's text editor, on a new empty note. Each note lies in a
    // folder of its own, made for it and private to the user, so that no
    // one else can put a file or link in its place; it stays after the
    // program ends, with what the author wrote in it.
    try {
        // QTemporaryDir replaces the six X characters with random ones and creates the folder, so
        // two notes do not share one.
        QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/brevano-nota-XXXXXX"));
        if (!folder.isValid())
            throw platform::Error(platform::ErrorNumber::PathFileAccessError,
                                  QStringLiteral("impossibile creare la cartella della nota"));
        // Otherwise the destructor would delete the folder on leaving the block, while the author
        // is still writing in the note.
        folder.setAutoRemove(false);
        const QString note = platform::SuitePath(folder.filePath(QStringLiteral("Blocco note.txt")));
        // Creates the empty note first, so that the editor is given a file that exists.
        platform::WriteFileAtomically(note, QByteArray());
        if (platform::shell::Desktop().EditText(note) != platform::shell::OpenResult::Opened) {
            // Automatic removal is already off, so a note that no program opened has to be removed
            // by hand before the error leaves the block.
            folder.remove();
            throw platform::Error(platform::ErrorNumber::FileNotFound,
                                  QStringLiteral("nessun editor di testi disponibile"));
        }
    } catch (const platform::Error& error) {
        // A failed folder, a failed write that throws this error type and a missing editor all end
        // here, so the author gets a single message with the reason in brackets.
        platform::MsgBox(NotepadError(error.description()), platform::MsgIcon::Exclamation);
    }
}

// ---- Help ----------------------------------------------------------------------------

void MainMenus::Help(int command)
{
    // The authoring shell may not be loaded; the dialog then gets an empty help file name. The
    // file and command are set anew on each call, as all help requests share this dialog object.
    AuthoringShell* shell = LoadedAuthoring();
    m_dlgCommon->setHelpFile(shell ? shell->helpFile : QString());
    m_dlgCommon->setHelpCommand(command);
    m_dlgCommon->ShowHelp();
}

QString MainMenus::WebAddress()
{
    return QStringLiteral("https://www.brevano.it/");
}

QString MainMenus::SupportAddress()
{
    return QStringLiteral("mailto:supporto@brevano.it");
}

void MainMenus::OpenWebSite()
{
    platform::OpenAddressOrTell(QUrl(WebAddress()), QStringLiteral("Impossibile avviare il browser per Internet."));
}

void MainMenus::MailSupport()
{
    platform::OpenAddressOrTell(QUrl(SupportAddress()),
                                QStringLiteral("Impossibile avviare il programma per scrivere messaggi di posta "
                                               "elettronica."));
}

// Hands over StartupPanelOrNull itself and not its result, so the panel can be looked up again
// after the wait.
void MainMenus::About()
{
    // The shell, and its panel with it, may be unloaded during the wait.
    platform::startup::ShowAbout(StartupPanelOrNull);
}

// ---- tool bars -----------------------------------------------------------------------

void MainMenus::ToolBarClick(int position)
{
    // A tool-bar click opens no menu and so does not pass through PrepareMenus; the position mode
    // and the text note are dealt with here instead.
    Global::SetWinPositionMode(false);
    HideTextNote();
    // A button runs its menu item's command even while the item is off
    // (a Richiama button with no background selected asks what to open).
    const auto run = [this](const char* name) {
        // Emits the signal directly because QAction::trigger does nothing on a disabled item. The
        // item's check mark is passed along as it stands and does not flip.
        if (QAction* item = Action(QLatin1String(name)))
            emit item->triggered(item->isChecked());
    };
    // Positions without a case do nothing. Cases 5 and 12 call the main form's own handlers
    // instead of going through a menu item.
    switch (position) {
    case 1: run("mnuFileNew"); break;
    case 2: run("mnuFileOpen"); break;
    case 3: run("mnuFileSave"); break;
    case 5: m_main.mnuViewNodeinfo_click(); break;
    case 6: run("mnuEditGraphEditor"); break;
    case 8: run("mnuEditCallshow"); break;
    case 9: run("mnuEditCalltext"); break;
    case 11: run("mnuOptJumptonode"); break;
    case 12: m_main.mnuViewMap_click(); break;
    case 14: run("mnuFilePlayer"); break;
    default: break;
    }
}

void MainMenus::NavigationBarClick(int position)
{
    Global::SetWinPositionMode(false);
    HideTextNote();
    const runtime::RuntimeServices& services = runtime::Services();
    switch (position) {
    case 2:
        // Uses trigger, unlike the main tool bar's buttons, so printing does not start while its
        // menu item is disabled.
        if (QAction* item = Action(QStringLiteral("mnuFilePrint")))
            item->trigger();
        break;
    case 3: services.nodeStart->ToggleMoviePlay(); break;
    case 4: services.nodeStart->PlayNodeSound(runtime::CurrentNode(), true); break;
    case 6: services.navigator->JumpToNode(1, true, false); break;
    case 7: services.navigator->BackToPrevSection(); break;
    case 8: services.navigator->BackToPrevNode(); break;
    default: break;
    }
}

// ---- window events -------------------------------------------------------------------

void MainMenus::Activated()
{
    runtime::frmBuilder* stage = runtime::LoadedBuilder();
    // The stage is the one child window; with another in front nothing
    // changes.
    if (stage && stage->isVisible() && !stage->isActiveWindow() && !m_main.isActiveWindow())
        return;
    // The constructor hid both panels, so this is where they first appear. It runs on each
    // activation, and the check marks keep a panel the author switched off from coming back.
    if (m_main.mnuViewButtonsbar->isChecked())
        m_main.pnlToolbar->show();
    if (m_main.mnuViewStatusbar->isChecked())
        m_main.pnlStatusBar->show();
}

bool MainMenus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_main) {
        switch (event->type()) {
        case QEvent::Close:
            if (!CloseRequest()) {
                // Both steps are needed: ignore tells Qt to leave the window open, and returning
                // true keeps the event from the window's own handler. A close event starts out
                // accepted, so returning true alone would still close the window.
                event->ignore();
                return true;
            }
            return false;
        case QEvent::WindowActivate:
        case QEvent::Show:
            // The event is only observed: leaving the switch returns false, and the main window
            // handles it as usual.
            Activated();
            break;
        default: break;
        }
    }
    return false;
}

} // namespace editor
