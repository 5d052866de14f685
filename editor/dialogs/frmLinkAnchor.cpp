// The link editor's jump to a word (code 16): numbered tags in the ".atx"
// texts of the node; and the OLE object files of show-window links.
#include "editor/dialogs/frmLink.h"

#include "editor/shell/Global.h"

#include "runtime/MxWinText.h"
#include "runtime/frmBuilder.h"

#include "common/Utility.h"

#include "platform/core/Error.h"
#include "platform/core/UserPaths.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/ATXLibrary.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/TwipsLayout.h"
#include "model/LinkActions.h"

#include <QFrame>
#include <QTabWidget>
#include <QLabel>
#include <QTextCursor>
#include <climits>

namespace editor {

namespace {

// Lets the author pick words in the node's text as a jump target and stores the number of their
// tag in the link; it also turns the file of an OLE show-window link into an object file.
// LoadAnchorText picks the file through AnchorFile, loads it and keeps the first free number in
// the view's Tag property. StoreAnchor relies on that state: SetAnchorTag takes the selection and
// the Tag, marks the words and saves the file. m_anchorFile names the file in the view, and
// clearing it forces a fresh read. ConvertOleFile stands apart and works on the link it is given.
const QString kNoSelection = QStringLiteral("Non è stato selezionato nessun testo al quale riferire il salto");

// Both 0 and INT_MIN count as no tag. Testing for 0 alone would let SetAnchorTag hand back INT_MIN
// as if the selection already carried a number.
bool IsTag(int tag)
{
    return tag != 0 && tag != INT_MIN;
}

// The stage's visible text viewers that show the file.
std::vector<runtime::MxWinText*> ViewersOf(const QString& file)
{
    std::vector<runtime::MxWinText*> viewers;
    runtime::frmBuilder* builder = runtime::LoadedBuilder();
    // Without a loaded builder or a file name the list is empty, and the loops over it in
    // SetAnchorTag do nothing.
    if (!builder || file.isEmpty())
        return viewers;
    for (int index : builder->mxwText.Indexes()) {
        runtime::MxWinText* viewer = builder->mxwText(index);
        // Case is ignored, so Testo.atx and TESTO.ATX count as the same file.
        if (viewer && !viewer->isHidden() && viewer->FileName().compare(file, Qt::CaseInsensitive) == 0)
            viewers.push_back(viewer);
    }
    return viewers;
}

} // namespace

void frmLink::BuildAnchorPanel()
{
    QFrame* panel = AddPanel(40);
    AddLabel(panel, QStringLiteral("Seleziona la parola o la frase del testo al quale saltare:"), 120, 60, 3540, 480);
    picAnchor = platform::MakeControl<QFrame>(panel, QStringLiteral("picAnchor"), QString(), 120, 600, 3540, 3000);
    picAnchor->setFrameShape(QFrame::StyledPanel);
    AtxAnchor = new platform::richtext::ATX32(picAnchor);
    AtxAnchor->setObjectName(QStringLiteral("AtxAnchor"));
    platform::PlaceTwips(AtxAnchor, 30, 30, 3480, 2940);
    // The author reads and selects; the text changes only by tagging.
    AtxAnchor->setWriteProtect(1);
    AtxAnchor->setScrollBarHorz(1);
    // An empty Tag reads as 0 in SetAnchorTag, which means no free number, until LoadAnchorText
    // has searched the text.
    AtxAnchor->setProperty("Tag", QString());
}

// Drops the kept number and the selection but leaves the text and m_anchorFile alone, so the next
// link on the same file needs no new read.
void frmLink::ResetAnchorPanel()
{
    AtxAnchor->setProperty("Tag", QString());
    AtxAnchor->setSelStart(0);
    AtxAnchor->setSelLength(0);
}

// Puts a notice in the view in place of a text. Clearing m_anchorFile makes the next
// LoadAnchorText read its file even when it is the one shown before. The view ends up disabled,
// which StoreAnchor takes as nothing selected, so the words of a notice cannot be tagged.
void frmLink::ShowAnchorMessage(const QString& rtf)
{
    AtxAnchor->setEnabled(true);
    AtxAnchor->ClearText();
    AtxAnchor->setFileName(QString());
    m_anchorFile.clear();
    AtxAnchor->setFontName(QStringLiteral("Arial"));
    AtxAnchor->InsertRtf(rtf);
    AtxAnchor->setDataChanged(false);
    AtxAnchor->setSelStart(0);
    AtxAnchor->setSelLength(0);
    AtxAnchor->setEnabled(false);
}

// Looks first at the tabs before the current one, in tab order, then at the builder's viewer 0
// when it is visible, and gives an empty name otherwise. On tab 2 the loop checks tabs 0 and 1; on
// tab 0 it checks none.
QString frmLink::AnchorFile() const
{
    // A text window that an earlier link of the set shows holds the word.
    const int current = TabColleg->currentIndex();
    for (int tab = 0; tab < current; ++tab) {
        const model::classMxLink& link = *m_links[size_t(tab)];
        const model::LinkData<model::ActShowWindow> shown(link);
        if (link.Action() == model::ActShowWindow && shown.Is("kind", model::ShowKind::Text))
            return DocumentFolder() + QLatin1Char('\\') + shown["file"];
    }
    if (runtime::frmBuilder* builder = runtime::LoadedBuilder())
        if (runtime::MxWinText* viewer = builder->mxwText(0))
            if (!viewer->isHidden())
                return viewer->FileName();
    return QString();
}

// Tries the numbers from 1 up, each with a forward search from the start of the text; a result
// other than 0 means the number was not found and is free. With tags 1, 2 and 4 in the text it
// returns 3, and with every number in use it returns 0. It moves the selection, so the caller has
// to set it again.
int frmLink::FirstFreeTag()
{
    for (int n = 1; n <= kMaxAnchorTag; ++n) {
        AtxAnchor->setSelStart(0);
        AtxAnchor->setSelLength(0);
        if (platform::richtext::FIND_NTAG(*AtxAnchor, n, platform::richtext::kSearchForward) != 0)
            return n;
    }
    return 0;
}

void frmLink::LoadAnchorText(int tag)
{
    const QString file = AnchorFile();
    if (file.isEmpty()) {
        ShowAnchorMessage(QStringLiteral("\\cf12 Nessun testo inserito nel nodo"));
        return;
    }
    if (common::Utility::GetExtension(file).compare(QLatin1String("atx"), Qt::CaseInsensitive) != 0) {
        ShowAnchorMessage(QStringLiteral("\\cf12 Testo non in formato ATX"));
        return;
    }
    // A file already in the view is not read again, which is why SetAnchorTag clears m_anchorFile
    // when it needs the text from disk.
    if (file.compare(m_anchorFile, Qt::CaseInsensitive) != 0) {
        AtxAnchor->setEnabled(true);
        AtxAnchor->ClearText();
        AtxAnchor->setTextFileType(2);
        AtxAnchor->setFileName(file);
        try {
            AtxAnchor->LoadFile();
        } catch (const platform::Error& error) {
            platform::MsgBox(QStringLiteral("Impossibile leggere il testo ") + platform::ShownPath(file) + QChar(10)
                                 + error.description(),
                             platform::MsgIcon::Exclamation);
            ShowAnchorMessage(QStringLiteral("\\cf12 Nessun testo inserito nel nodo"));
            return;
        }
        // Set only once the load has succeeded, so a file that could not be read is tried again
        // next time.
        m_anchorFile = file;
        AtxAnchor->setDataChanged(false);
    }
    AtxAnchor->setEnabled(true);
    // With every number in use no number is free: a store then fails rather
    // than reuse a number another word carries.
    const int free = FirstFreeTag();
    AtxAnchor->setProperty("Tag", free > 0 ? QString::number(free) : QString());
    // A link that already has a tag is searched for from the end backwards, and the selection
    // stays where the search leaves it. When the tag is no longer in the text, the selection goes
    // back to the start and a beep tells the author.
    if (tag > 0) {
        AtxAnchor->setSelStart(AtxAnchor->TextLength());
        AtxAnchor->setSelLength(0);
        if (platform::richtext::FIND_NTAG(*AtxAnchor, tag, platform::richtext::kSearchBackward) != 0) {
            AtxAnchor->setSelStart(0);
            AtxAnchor->setSelLength(0);
            platform::Prompts().Beep();
        }
    } else {
        AtxAnchor->setSelStart(0);
        AtxAnchor->setSelLength(0);
    }
}

// The order matters: reuse a tag the selection already has, settle the viewers' unsaved edits, tag
// the words, save, then refresh the viewers. A viewer saved after the tagging would write its own
// untagged text over the new tag.
int frmLink::SetAnchorTag()
{
    const int present = AtxAnchor->NTag();
    if (IsTag(present))
        return present;
    int start = AtxAnchor->SelStart();
    int length = AtxAnchor->SelLength();

    // A stage viewer of the text may hold edits of its own: they are saved
    // first, or dropped when the author says so; Cancel stops the store.
    const QString file = m_anchorFile;
    bool saved = false;
    for (runtime::MxWinText* viewer : ViewersOf(file)) {
        if (!viewer->Modified())
            continue;
        const auto answer = platform::MsgBox(QStringLiteral("Vuoi memorizzare i cambiamenti in ")
                                                 + common::Utility::StripPath(file) + QStringLiteral(" ?"),
                                             platform::MsgIcon::Question, platform::MsgButtons::YesNoCancel);
        if (answer == platform::MsgResult::Cancel)
            return 0;
        if (answer == platform::MsgResult::Yes) {
            // A failed save ends the store before a tag is set, since going on would replace the
            // file while the viewer's edits are still unsaved.
            if (!viewer->Save())
                return 0;
            saved = true;
        }
    }
    if (saved) {
        // The file now holds the viewer's edits: take them in and find the
        // selected words again.
        const QString words = AtxAnchor->SelText();
        // Without this LoadAnchorText would take the file as already shown and keep the old text.
        m_anchorFile.clear();
        LoadAnchorText(0);
        QString text = AtxAnchor->toPlainText();
        // The old position is tried first, then the first occurrence in the text. If the words
        // stood at 10 and five characters were added before them, the check at 10 fails and
        // indexOf gives 15, unless the same words also occur earlier.
        int at = text.mid(start, words.size()) == words ? start : int(text.indexOf(words));
        if (words.isEmpty() || at < 0) {
            platform::MsgBox(kNoSelection, platform::MsgIcon::Exclamation);
            return 0;
        }
        start = at;
        length = int(words.size());
        AtxAnchor->setSelStart(start);
        AtxAnchor->setSelLength(length);
        if (IsTag(AtxAnchor->NTag()))
            return AtxAnchor->NTag();
    }

    // The view's Tag holds the first free number; with all numbers in use it
    // holds none.
    const int tag = AtxAnchor->property("Tag").toString().toInt();
    if (tag <= 0) {
        platform::MsgBox(QStringLiteral("Il testo contiene già %1 parole di destinazione dei salti: non è possibile "
                                        "aggiungerne altre.")
                             .arg(kMaxAnchorTag),
                         platform::MsgIcon::Exclamation);
        return 0;
    }
    AtxAnchor->setSelStart(start);
    AtxAnchor->setSelLength(length);
    AtxAnchor->setNTag(tag);
    AtxAnchor->setSelStart(AtxAnchor->TextLength());
    AtxAnchor->setSelLength(0);
    try {
        AtxAnchor->setTextFileType(2);
        AtxAnchor->setFileName(file);
        AtxAnchor->SaveFile();
    } catch (const platform::Error& error) {
        platform::MsgBox(QStringLiteral("Impossibile salvare il testo ") + platform::ShownPath(file) + QChar(10)
                             + error.description(),
                         platform::MsgIcon::Exclamation);
        // The view holds a tag the file has not: read the file again next time.
        m_anchorFile.clear();
        return 0;
    }
    // The number is used up now; the next LoadAnchorText looks for another free one.
    AtxAnchor->setProperty("Tag", QString());
    // The tag is already in the file, so a viewer that fails here is reported without undoing the
    // store, and the others still get their turn.
    for (runtime::MxWinText* viewer : ViewersOf(file)) {
        try {
            viewer->setFileName(viewer->FileName());
        } catch (const platform::Error& error) {
            common::Utility::ReportError(QStringLiteral("frmLink.SetAnchorTag: ") + error.description(), true, &error);
        }
    }
    return tag;
}

// Writes the link's Data only after SetAnchorTag has returned a positive number, so a cancelled or
// failed save leaves the link as it was.
frmLink::Stored frmLink::StoreAnchor(model::classMxLink& link)
{
    if (!AtxAnchor->isEnabled() || AtxAnchor->SelLength() <= 0)
        return Fail(kNoSelection);
    const int tag = SetAnchorTag();
    if (tag <= 0)
        return Stored::Failed;
    link.setData(model::LinkData<model::ActAnchorText>().Set("tag", QString::number(tag)).Data());
    return Stored::Ok;
}

// Leaves the link unchanged unless it is a show-window link of the OLE kind with a file that is
// not yet an .ole, and also when MakeOleFile reports failure. Otherwise foglio.xls becomes
// foglio.ole in the link.
void frmLink::ConvertOleFile(model::classMxLink& link)
{
    const model::LinkData<model::ActShowWindow> data(link);
    const QString file = data["file"];
    if (link.Action() != model::ActShowWindow || !data.Is("kind", model::ShowKind::Ole) || file.isEmpty()
        || common::Utility::GetExtension(file).compare(QLatin1String("ole"), Qt::CaseInsensitive) == 0)
        return;
    // GetPath gives "." for a bare name such as foglio.xls, which means the file lies directly in
    // the document folder.
    const bool inDocumentFolder = common::Utility::GetPath(file) == QLatin1String(".");
    if (!Global::MakeOleFile(DocumentFolder() + QLatin1Char('\\') + file, inDocumentFolder))
        return;
    // The seven fields the link editor writes, the file now the object file.
    link.setData(model::LinkData<model::ActShowWindow>()
                     .Set("kind", data["kind"])
                     .Set("window", data["window"])
                     .Set("file", common::Utility::ChangeExtension(file, QStringLiteral("ole")))
                     .Set("sound", data["sound"])
                     .Set("hiding", data["hiding"])
                     .Set("seconds", data["seconds"])
                     .Set("hideOthers", data["hideOthers"])
                     .Data());
}

} // namespace editor
