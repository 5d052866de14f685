// Inserting the clickable things of a node: buttons, choice keys, text
// fields, the correction key, and links on text and database windows. Every
// new thing gets its links (or its settings link) at once through a dialog;
// when the author cancels it, the new thing goes again.
#include "editor/shell/Global.h"

#include "editor/shell/EditorDialogOpener.h"
#include "editor/shell/NodeObjectViews.h"
#include "editor/shell/classButtonSupply.h"
#include "editor/shell/classInsertOffset.h"

#include "runtime/CorrectionKeyDialog.h"
#include "runtime/FormViewer.h"
#include "runtime/LinkExecutor.h"
#include "runtime/MxWinText.h"
#include "runtime/ProductOrder.h"
#include "runtime/RuntimeServices.h"
#include "runtime/Visual.h"
#include "runtime/MxWinImage.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/Utility.h"
#include "common/classAppEnvirom.h"
#include "common/classRefCntArray.h"
#include "model/EditorSelection.h"
#include "model/LinkActions.h"
#include "model/ModelEditorServices.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxTextField.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinDatabase.h"
#include "model/classMxWinImage.h"
#include "model/classMxWinText.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/fx/FxControl.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/Prompt.h"

#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace editor::Global {

namespace {

// Starting sizes in twips. FitCaption may grow a button past them once its caption is known; a
// text field keeps them.
constexpr qint16 kButtonWidth = 1000;
constexpr qint16 kButtonHeight = 500;
constexpr qint16 kFieldWidth = 1500;
constexpr qint16 kFieldHeight = 500;

// A window kind without the collection an insert needs.
const QString kNoCollection = QStringLiteral("Variabile oggetto o variabile del blocco With non impostata");
const QString kNoWindow = QStringLiteral("Nessuna finestra selezionata");

// Returned by value, so the caller holds its own reference: the insert keeps its window alive even
// when the selection is reset while a dialog is open.
std::shared_ptr<model::classMxWindow> SelectedWindow()
{
    return model::Selection().SelectedWindow;
}

// A form document of the ".frt" kind, whose links its own member keeps.
bool IsFrt(const QString& file)
{
    // The extension is compared without its dot and in either case, so "CARD.FRT" counts as well.
    return common::Utility::GetExtension(file).compare(QLatin1String("frt"), Qt::CaseInsensitive) == 0;
}

// Does nothing without a document, so the inserts can call it without a test of their own.
void SetModified()
{
    if (const auto document = runtime::Document())
        document->setModified(true);
}

// Works for windows, buttons and text fields alike, since they share these four accessors. The
// rectangle is in twips, within whatever contains the object.
template<typename Object>
QRect PlaceOf(const Object& object)
{
    return QRect(object.Left(), object.top(), object.Width(), object.Height());
}

// The places of the window's buttons and text fields but the one given;
// on the background also those of the node's windows shown over it, which
// would hide a button or field under them.
QList<QRect> TakenPlaces(const model::classMxWindow& window, const void* except)
{
    // The object being placed is usually in the window's collection already, because it was added
    // first to get its number. Without the exception it would collide with itself. It is compared
    // by address, so one parameter serves buttons and text fields.
    QList<QRect> taken;
    const auto node = runtime::CurrentNode();
    // Buttons on an image window are placed relative to that window, so the places of the node's
    // other windows say nothing there. Windows without a viewer, or with a hidden one, cover
    // nothing and are passed over.
    if (window.WinType() == model::classMxWinBackg::kWinType && node) {
        for (const auto& other : node->Win()) {
            if (other && other.get() != &window && other->Viewer() && other->Viewer()->isVisible())
                taken << PlaceOf(*other);
        }
    }
    if (window.Btn()) {
        for (const auto& button : *window.Btn()) {
            if (button && button.get() != except)
                taken << PlaceOf(*button);
        }
    }
    if (window.Txf()) {
        for (const auto& field : *window.Txf()) {
            if (field && field.get() != except)
                taken << PlaceOf(*field);
        }
    }
    return taken;
}

// The next cascade place of the insert offset, moved on where it would
// cover another button or text field of the window; the object keeps its
// size.
template<typename Object>
void PlaceClear(const model::classMxWindow& window, Object& object)
{
    // Without the offset service the object's present place is the wish.
    QPoint wanted(object.Left(), object.top());
    if (const auto offset = common::App().Get<classInsertOffset>()) {
        // X is drawn in a statement of its own, before Y: as two arguments of one QPoint call the
        // order of the two calls would be unspecified in C++.
        const qint16 x = offset->NextOffsetX();
        wanted = QPoint(x, offset->NextOffsetY());
    }
    // The window's size is the room in which the free place is looked for. The object's width and
    // height must be set by now, or the overlap test would work on the wrong rectangle.
    const QPoint place = ClearPlace(QRect(wanted, QSize(object.Width(), object.Height())),
                                    TakenPlaces(window, &object), QSize(window.Width(), window.Height()));
    object.setLeft(qint16(place.x()));
    object.setTop(qint16(place.y()));
}

// The size comes first because PlaceClear reads it: a new button is tested as a 1000 by 500
// rectangle at the next cascade place.
template<typename Object>
void PlaceAndSize(const model::classMxWindow& window, Object& object, qint16 width, qint16 height)
{
    object.setWidth(width);
    object.setHeight(height);
    PlaceClear(window, object);
}

// Null when the button has no link set, when the set is empty or when its first entry is null, so
// callers test one thing.
std::shared_ptr<model::classMxLink> FirstLink(const model::classMxButton& button)
{
    const model::MxLinks& links = button.Lnk();
    return links && !links->empty() ? links->front() : nullptr;
}

// What a new button made for an order, a questionnaire's report or a
// correction says until the author words it; empty for other links.
QString MadeCaption(const model::classMxButton& button)
{
    // The first link alone decides the caption, even when the button carries several.
    const auto link = FirstLink(button);
    if (!link)
        return QString();
    switch (link->Action()) {
    case model::ActQuestion:
        // A missing or unreadable command becomes -1, which matches none of the cases below, so
        // control leaves the inner switch and the caption stays empty.
        switch (model::LinkData<model::ActQuestion>(*link).Value<model::ReportCommand>("command").value_or(
            model::ReportCommand(-1))) {
        case model::ReportCommand::Print: return QStringLiteral("Stampa resoconto");
        case model::ReportCommand::Show: return QStringLiteral("Mostra resoconto");
        case model::ReportCommand::Save: return QStringLiteral("Salva resoconto");
        }
        return QString();
    case model::ActListProduct: return QStringLiteral("Ordina prodotto");
    case model::ActListOrder: return QStringLiteral("Visualizza ordine");
    case model::ActListPrint: return QStringLiteral("Stampa ordine");
    case model::ActCorrectionKey: return QStringLiteral("Correzione");
    default: return QString();
    }
}

// A new button, shown, holds its caption whole: it grows to the room its
// face needs (within the window) and moves on where it would then cover
// another button or text field.
void FitCaption(const std::shared_ptr<model::classMxWindow>& window, model::classMxButton& button)
{
    // The face exists once the button has been shown, so ShowButtons has to run before this.
    // Without a face, or without a caption, the button keeps its size.
    const auto* face = dynamic_cast<const platform::fx::FxControl*>(button.Viewer());
    if (!face || button.Caption().isEmpty())
        return;
    constexpr int kTwips = platform::ScreenMetrics::kTwipsPerPixel;
    constexpr int kMargin = 8 * kTwips; // on each side of the caption
    // The caption's room is given in pixels and turned into twips. A caption of 60 by 14 pixels
    // asks for 60 + 2 * 8 = 76 by 14 + 8 = 22 pixels: the full margin on both sides, half of it
    // above and below.
    const QSize room = face->CaptionRoom() * kTwips + QSize(2 * kMargin, kMargin);
    // The button grows but does not shrink: the room asked for is first cut to the window's size,
    // then the larger of that and the present size is taken. A short caption therefore leaves the
    // default size as it is.
    const int width = std::max<int>(button.Width(), std::min<int>(room.width(), window->Width()));
    const int height = std::max<int>(button.Height(), std::min<int>(room.height(), window->Height()));
    // Returning here keeps the place already chosen and spares a second showing.
    if (width == button.Width() && height == button.Height())
        return;
    button.setWidth(width);
    button.setHeight(height);
    // Starts from the button's present place and new size, not from the next cascade place, so one
    // insert moves the cascade on just once.
    const QPoint place =
        ClearPlace(PlaceOf(button), TakenPlaces(*window, &button), QSize(window->Width(), window->Height()));
    button.setLeft(qint16(place.x()));
    button.setTop(qint16(place.y()));
    // Shown a second time because the viewer still has the size and place from before the growth.
    NodeObjectViews::ShowButtons(*window, button.Id());
}

// The caption a new button starts with, then laid out whole.
void CaptionMade(const std::shared_ptr<model::classMxWindow>& window, model::classMxButton& button)
{
    // A caption set earlier, such as a product's description or a key's answer, wins over the made
    // one.
    if (button.Caption().isEmpty())
        button.setCaption(MadeCaption(button));
    // This showing creates or refreshes the face with the caption, and FitCaption then measures
    // that face; the other way round it would find none or an outdated one.
    NodeObjectViews::ShowButtons(*window, button.Id());
    FitCaption(window, button);
}

// The shared guard of the inserts that only the background takes: the
// window, or null after the message.
std::shared_ptr<model::classMxWindow> BackgroundForInsert(const char* refusal)
{
    const auto window = SelectedWindow();
    if (!window) {
        platform::MsgBox(kNoWindow, platform::MsgIcon::Information);
        return nullptr;
    }
    // The refusal text is read as Latin-1, so callers should keep it to plain ASCII: accented
    // letters written in UTF-8 would come out garbled.
    if (window->WinType() != model::classMxWinBackg::kWinType) {
        common::Utility::ReportError(QLatin1String(refusal), false);
        return nullptr;
    }
    return window;
}

// A new button added to the window and numbered by it; null, after the
// message, when the window keeps no buttons.
std::shared_ptr<model::classMxButton> NewButtonIn(model::classMxWindow& window, const QString& member)
{
    // The member name serves the message alone, so that it tells which insert was refused.
    if (!window.Btn()) {
        common::Utility::ReportError(member + QStringLiteral(": la finestra non contiene un insieme di pulsanti (")
                                         + kNoCollection + QLatin1Char(')'),
                                     false);
        return nullptr;
    }
    auto button = std::make_shared<model::classMxButton>();
    button->Initialize();
    // Adding the button gives it its number, and 0 afterwards means it was not taken. From here on
    // the button belongs to the window, so a caller whose dialog is cancelled has to remove it
    // again by that number.
    window.AddButton(button);
    if (button->Id() == 0)
        return nullptr; // refused by the window, which said why
    return button;
}

} // namespace

// Reads the old data by field name and writes it anew, so a change of window number from "3" to
// "7" leaves the other six fields with their values, while tokens beyond the known ones are not
// carried over.
QString ShowWindowData(const QString& data, const QString& windowNumber)
{
    // The seven fields the link editor writes, and the eighth left empty.
    const model::LinkData<model::ActShowWindow> old(data);
    return model::LinkData<model::ActShowWindow>()
        .Set("kind", old["kind"])
        .Set("window", windowNumber)
        .Set("file", old["file"])
        .Set("sound", old["sound"])
        .Set("hiding", old["hiding"])
        .Set("seconds", old["seconds"])
        .Set("hideOthers", old["hideOthers"])
        .Set("kept", QString())
        .Data();
}

// Works in two stages: the links are edited in a set of their own, and are handed to the object
// only after the author confirmed. A cancelled editor thus leaves the object's links as they were,
// and the caller needs to undo no more than its own additions.
qint16 AddLink(const std::shared_ptr<model::ModelObject>& object)
{
    const auto button = std::dynamic_pointer_cast<model::classMxButton>(object);
    const auto window = std::dynamic_pointer_cast<model::classMxWindow>(object);
    // A window must already have a link set to qualify; a button is accepted as it is. Other kinds
    // of object, and null, fail both casts and end in the message.
    if (!button && !(window && window->Lnk())) {
        common::Utility::ReportError(
            QStringLiteral("Orvanto.AddLink: l'oggetto non contiene un insieme di collegamenti"), false);
        return 0;
    }
    // One blank link is put in first, so that the editor opens with an entry to fill in.
    auto link = std::make_shared<model::classMxLink>();
    link->Initialize();
    auto links = std::make_shared<model::MxLinkCollection>();
    links->push_back(link);
    runtime::LinkExecutor& linker = *runtime::Services().linker;
    // The editor must work on this very collection, since the edited links are read back from it
    // below and not fetched from the editor.
    linker.setLinks(links);
    linker.ShowDialog(false);
    // A set the author emptied counts like a cancelled editor: there is nothing to number, so the
    // caller gets 0.
    if (!linker.Modified() || links->empty())
        return 0;

    // The first link gets the number one above the object's highest, the
    // others the same number.
    qint16 number = 0;
    for (const auto& edited : *links) {
        if (!edited)
            continue;
        // Passing true lets the object choose the number, passing false keeps the one the link
        // has. With 4 as the object's highest number and three edited links, the first receives 5,
        // and the other two are set to 5 before they are added.
        if (number == 0) {
            if (button)
                button->AddLink(edited, true);
            else
                window->AddLink(edited, true);
            number = edited->Id();
            if (number == 0)
                return 0; // no number left, said by the object
        } else {
            // The number is set before the link is added, because an addition with false takes it
            // over unchanged.
            edited->setId(number);
            if (button)
                button->AddLink(edited, false);
            else
                window->AddLink(edited, false);
        }
    }
    SetModified();
    return number;
}

// The button enters the window before the link editor opens, since NewButtonIn has to give it a
// number. It is placed, captioned and shown only after the links are confirmed, so a cancelled
// insert uses up no cascade place and shows nothing.
void InsertButton(const std::shared_ptr<model::classMxWindow>& window)
{
    if (!window)
        return;
    const auto button = NewButtonIn(*window, QStringLiteral("Global.InsertButton"));
    if (!button)
        return;
    if (AddLink(button) == 0) {
        window->RemoveButton(button->Id());
        return;
    }
    PlaceAndSize(*window, *button, kButtonWidth, kButtonHeight);
    // Comes before CaptionMade, which fills empty captions only: an ordering button gets its
    // product's description, and "Ordina prodotto" when that description is empty.
    UpdateProductCaption(window, button);
    CaptionMade(window, *button);
    // Comes last because the grips need the button's viewer in its final size and place.
    SelectInserted(window, button);
    SetModified();
}

void InsertDraggedButton(int index, float x, float y)
{
    const auto window = SelectedWindow();
    if (!window) {
        common::Utility::ReportError(QStringLiteral("Global.InsertDraggedButton: Nessuna finestra selezionata"),
                                     false);
        return;
    }
    const auto document = runtime::Document();
    const auto favourites = common::App().Get<classButtonSupply>();
    if (!document || !favourites)
        return;
    const auto favourite = favourites->Item(index);
    if (!favourite)
        return;
    const auto button = NewButtonIn(*window, QStringLiteral("Global.InsertDraggedButton"));
    if (!button)
        return;
    // The number the window gave is put aside and set again after Initialize, which fills the
    // button from the favourite and could replace it. The window's collection and RemoveButton go
    // by this number.
    const qint16 number = button->Id();
    button->Initialize(favourite.get(), false);
    // The button is tied to this document's lists and folder before its pictures and font are set
    // below, so that those are entered for this document.
    button->setFileList(document->FileList());
    button->setFontList(document->FontList());
    button->setDocPath(document->Path());
    button->setId(number);
    // The drop point becomes the middle of the button: dropped at x 2300, a button 1000 wide gets
    // its left edge at 2300 - 500 = 1800. A half is rounded to the even neighbour, so 1000.5 gives
    // 1000. No free place is sought here, as the author chose the spot.
    button->setLeft(qint16(platform::RoundHalfEven(x - button->Width() / 2.0)));
    button->setTop(qint16(platform::RoundHalfEven(y - button->Height() / 2.0)));
    // Links of its own: the favourite's stay the favourite's.
    button->setLnk(std::make_shared<model::MxLinkCollection>());
    // Asked before the pictures are copied, so a cancelled drop leaves no files behind in the
    // document's folder.
    if (AddLink(button) == 0) {
        window->RemoveButton(number);
        return;
    }
    const QString folder = common::Utility::SetBackslash(document->Path(), false);
    const QString up = favourite->UpImage();
    // The button is pointed at the copy only when the copying succeeded; otherwise it keeps the
    // picture name it had. The same goes for the pressed picture below.
    if (common::Utility::CopyIntoFolder(up, document->Path()))
        button->setUpImage(folder + common::Utility::StripPath(up));
    const QString down = favourite->DownImage();
    if (common::Utility::CopyIntoFolder(down, document->Path()))
        button->setDownImage(folder + common::Utility::StripPath(down));
    // Set once more now that the document's font list is attached to the button.
    button->setFontName(favourite->FontName());
    // Neither CaptionMade nor a default size is applied: a favourite brings its own caption and
    // dimensions.
    NodeObjectViews::ShowButtons(*window, number);
    SelectInserted(window, button);
    SetModified();
}

void InsertCheckButton()
{
    const auto window = BackgroundForInsert("Global.InsertCheckButton: la finestra non supporta i tasti scelta");
    if (!window)
        return;
    const auto button = NewButtonIn(*window, QStringLiteral("Global.InsertCheckButton"));
    if (!button)
        return;
    // Marked as a choice key before the dialog opens, so the dialog already meets it as one among
    // the window's buttons.
    button->setCheckButton(true);
    // On refusal the button has been given no link, so taking it out of the window undoes the
    // whole insert.
    if (!EditCheckButtonLink(button)) {
        window->RemoveButton(button->Id());
        return;
    }
    PlaceAndSize(*window, *button, kButtonWidth, kButtonHeight);
    // A key is captioned with its answer, or the value of its datum.
    if (const auto link = FirstLink(*button); link && link->Action() == model::ActChkQuestion)
        button->setCaption(model::LinkData<model::ActChkQuestion>(*link)["answer"]);
    else if (link && link->Action() == model::ActChkUtentData)
        button->setCaption(model::LinkData<model::ActChkUtentData>(*link)["value"]);
    // For the two actions just handled MadeCaption has no text, so an empty answer or value leaves
    // the key without a caption. The call is still needed to show the key and to fit its size.
    CaptionMade(window, *button);
    SelectInserted(window, button);
    SetModified();
}

void InsertTextField()
{
    const auto window = BackgroundForInsert("Global.InsertTextField: la finestra non supporta i campi testo");
    if (!window)
        return;
    // Being the background is not enough: the window must also hold a text field set, or there is
    // nothing to add the field to.
    if (!window->Txf()) {
        common::Utility::ReportError(
            QStringLiteral("Orvanto.InserttextField: la finestra non contiene un insieme di campi testo (")
                + kNoCollection + QLatin1Char(')'),
            false);
        return;
    }
    auto field = std::make_shared<model::classMxTextField>();
    field->Initialize();
    window->AddTextField(field);
    if (field->Id() == 0)
        return;
    // The window's own removal suffices here: an unconfirmed field has no link yet, so nothing
    // else depends on it.
    if (!EditTextFieldLink(field)) {
        window->RemoveTextField(field->Id());
        return;
    }
    // Unlike a button, a field has no caption to make room for, so this size and place are final.
    PlaceAndSize(*window, *field, kFieldWidth, kFieldHeight);
    NodeObjectViews::ShowTextFields(*window, field->Id());
    SelectInserted(window, field);
    SetModified();
}

void InsertCorrectionButton()
{
    const auto window =
        BackgroundForInsert("Global.InsertCheckButton: la finestra non supporta il tasto di correzione");
    if (!window)
        return;
    if (window->Btn()) {
        // Looked for before anything is created, so the refusal has nothing to undo. A correction
        // key is recognised by its first link, which is also the link MadeCaption reads.
        for (const auto& button : *window->Btn()) {
            const auto link = button ? FirstLink(*button) : nullptr;
            if (link && link->Action() == model::ActCorrectionKey) {
                platform::MsgBox(QStringLiteral("Non è possibile inserire più di un tasto di correzione all'interno "
                                                "di questo nodo"),
                                 platform::MsgIcon::Exclamation);
                return;
            }
        }
    }
    const auto button = NewButtonIn(*window, QStringLiteral("Global.InsertCheckButton"));
    if (!button)
        return;
    // The dialog supplies the button's whole link set; until it is confirmed the button has none
    // and can simply be taken out again.
    if (!EditVerifyButton(button)) {
        window->RemoveButton(button->Id());
        return;
    }
    PlaceAndSize(*window, *button, kButtonWidth, kButtonHeight);
    CaptionMade(window, *button);
    SelectInserted(window, button);
    SetModified();
}

// A hypertext link on the selected text of a text window: the text is kept
// as ".atx" from then on, which holds the tags.
void InsertTextLink(const std::shared_ptr<model::classMxWindow>& window)
{
    // The tag is put on the viewer's selection, so both a text viewer and selected text are
    // required before the author is asked anything.
    auto* viewer = dynamic_cast<runtime::MxWinText*>(window->Viewer());
    if (!viewer || !viewer->TextSelected()) {
        platform::MsgBox(QStringLiteral("Nessun testo selezionato a cui attribuire il collegamento"),
                         platform::MsgIcon::Exclamation);
        platform::SetScreenPointer(platform::MousePointer::Default);
        return;
    }
    const QString file = window->FileName();
    // "lesson.txt" is to be saved as "lesson.atx", while "LESSON.ATX" already is of the right kind
    // and is saved under its own name.
    const bool convert = common::Utility::GetExtension(file).compare(QLatin1String("atx"), Qt::CaseInsensitive) != 0;
    const QString converted = convert ? common::Utility::ChangeExtension(file, QStringLiteral("atx")) : file;
    // An ".atx" of that name is replaced only when the author agrees; asked
    // before the link is made, so that a refusal leaves nothing behind.
    if (convert && common::Utility::FileExists(converted)
        && platform::MsgBox(QStringLiteral("Il file ") + common::Utility::StripPath(converted)
                                + QStringLiteral(" esiste già. Vuoi sostituirlo?"),
                            platform::MsgIcon::Question, platform::MsgButtons::YesNo)
               != platform::MsgResult::Yes)
        return;
    // The links go into the window's own set; the number that comes back is what ties the tag in
    // the text to them.
    const qint16 number = AddLink(window);
    if (number == 0)
        return;
    const auto settings = common::App().Get<common::classAppEnvirom>();
    // The colour is applied while the text is still selected, ahead of the tag, and only when the
    // settings ask for it.
    if (settings && settings->AutoHtxLinkColor())
        viewer->setFontColor(qint32(settings->HtxLinkColor()));
    viewer->setHtag(number);
    // The rest concerns the change of file name alone. A text that was ".atx" already is finished
    // here, and its document was marked modified by AddLink.
    if (!viewer->Save(convert) || !convert)
        return;
    const auto document = window->Doc();
    // Read before the name changes, because setFileName gives the window another entry in the
    // document's file list.
    const qint16 old = window->FileIndex();
    window->setFileName(converted);
    // Gives back the window's use of the old file. A negative index means there was no entry, and
    // an unchanged index is left alone, since removing it would release the entry the window is
    // using now.
    if (document && document->FileList() && old >= 0 && old != window->FileIndex())
        document->FileList()->RemoveItem(int(old));
    SetModified();
}

void InsertDatabaseLink(const std::shared_ptr<model::classMxWindow>& window)
{
    const qint16 number = AddLink(window);
    if (number == 0)
        return;
    auto* viewer = dynamic_cast<runtime::FormViewer*>(window->Viewer());
    if (!viewer)
        return;
    // The two form kinds keep the record's link in different members. DatabaseLinkNumber chooses
    // by the same test, so a change here has to be made there too.
    if (IsFrt(window->FileName()))
        viewer->setFRT_OrvantoLink(number);
    else
        viewer->setFRL_OrvantoLink(number);
}

void InsertImageLink(const std::shared_ptr<model::classMxWindow>& window)
{
    // Mode 0 is the zoom mode, in which the window takes no buttons.
    if (window->ImageMode() == 0) {
        platform::MsgBox(QStringLiteral("Per inserire i collegamenti all'interno della finestra Immagine è "
                                        "necessario prima impostare la modalità \"Pulsanti\""),
                         platform::MsgIcon::Information);
        return;
    }
    InsertButton(window);
}

int TextLinkNumber(const model::classMxWindow& window)
{
    // The cast gives null both for a missing viewer and for one of another kind, and either yields
    // 0.
    const auto* viewer = qobject_cast<const runtime::MxWinText*>(window.Viewer());
    return viewer ? viewer->htag() : 0;
}

int DatabaseLinkNumber(const model::classMxWindow& window)
{
    const auto* viewer = qobject_cast<const runtime::FormViewer*>(window.Viewer());
    if (!viewer)
        return 0;
    return IsFrt(window.FileName()) ? viewer->FRT_OrvantoLink() : viewer->FRL_OrvantoLink();
}

void InsertLink()
{
    const auto window = SelectedWindow();
    if (!window) {
        platform::MsgBox(kNoWindow, platform::MsgIcon::Information);
        return;
    }
    // False means that the kind takes no links at all. An author who cancels the link editor still
    // gets true here, so no message follows.
    if (!InsertLinkOfKind(window))
        common::Utility::ReportError(QStringLiteral("Global.InsertLink: la finestra non supporta i collegamenti"),
                                     false);
}

void UpdateProductCaption(const std::shared_ptr<model::classMxWindow>& window,
                          const std::shared_ptr<model::classMxButton>& button)
{
    if (!window || !button || !button->Lnk())
        return;
    // The first ordering link decides and ends the search; its product's description replaces
    // whatever caption the button had. Without such a link the caption is not touched.
    for (const auto& link : *button->Lnk()) {
        if (!link || link->Action() != model::ActListProduct)
            continue;
        const model::LinkData<model::ActListProduct> data(*link);
        button->setCaption(
            runtime::Services().productOrder->GetProductDescr(data["company"], data["product"], data["subCode"]));
        NodeObjectViews::ShowButtons(*window, button->Id());
        return;
    }
}

void MatchWindowLinks(const model::MxLinks& oldLinks, const model::MxLinks& newLinks)
{
    if (!oldLinks)
        return;
    const auto document = runtime::Document();
    const auto node = runtime::CurrentNode();
    // The old set as it was: deleting a window below may change the links.
    const model::MxLinkCollection before = *oldLinks;
    // Links are paired by the number of the window they opened, not by their position in the set.
    // If the old link opened window 3 with "a.bmp" and an edited one names window 3 with "b.bmp",
    // window 3 takes over "b.bmp"; if no edited link names window 3, that window is deleted.
    for (const auto& old : before) {
        if (!old || old->Action() != model::ActShowWindow)
            continue;
        const model::LinkData<model::ActShowWindow> oldData(*old);
        const QString number = oldData["window"];
        // Without a window number the link has opened no window yet, so there is nothing to keep
        // in step.
        if (old->Data().isEmpty() || number.isEmpty())
            continue;
        bool matched = false;
        if (newLinks) {
            for (const auto& edited : *newLinks) {
                if (!edited || edited->Action() != model::ActShowWindow
                    || model::LinkData<model::ActShowWindow>(*edited)["window"] != number)
                    continue;
                matched = true;
                const model::LinkData<model::ActShowWindow> editedData(*edited);
                const QString file = editedData["file"];
                // With the same file, window and link data both stay as they are, even if other
                // settings of the link changed.
                if (file != oldData["file"]) {
                    // The window may be missing, for instance without a current node; the link's
                    // data is then still rewritten, but no window is touched.
                    const auto window = node ? node->FindWinById(int(oldData.Number("window"))) : nullptr;
                    if (window && document) {
                        // The old name is given back before the new one is
                        // counted.
                        if (document->FileList() && window->FileIndex() >= 0)
                            document->FileList()->RemoveItem(int(window->FileIndex()));
                        // The link holds the name relative to the document's folder, while the
                        // window wants the full path.
                        window->setFileName(common::Utility::SetBackslash(document->Path(), false) + file);
                    }
                    // The seven fields the link editor writes.
                    edited->setData(model::LinkData<model::ActShowWindow>()
                                        .Set("kind", editedData["kind"])
                                        .Set("window", number)
                                        .Set("file", file)
                                        .Set("sound", editedData["sound"])
                                        .Set("hiding", editedData["hiding"])
                                        .Set("seconds", editedData["seconds"])
                                        .Set("hideOthers", editedData["hideOthers"])
                                        .Data());
                    if (window)
                        runtime::Visual::HideWin(window, false);
                }
                // One edited link per window number is enough; a later one with the same number is
                // not looked at.
                break;
            }
        }
        // Also reached when there is no new set at all: each old link with a window number then
        // takes its window with it.
        if (!matched)
            DeleteNotPrimaryWindow(old);
    }
}

// ---- the settings dialogs

bool EditCheckButtonLink(const std::shared_ptr<model::classMxButton>& button)
{
    EditorDialogOpener* dialogs = EditorDialogs();
    const auto window = SelectedWindow();
    if (!dialogs || !button)
        return false;
    ObjectDialog dialog;
    // The same dialog serves choice keys and text fields; this flag tells it which of them it is
    // editing.
    dialog.ObjCheckButton = true;
    dialog.Link = std::make_shared<model::classMxLink>();
    dialog.Link->setAction(model::ActChkQuestion);
    // A right answer worth one point, not yet corrected.
    dialog.Link->setData(model::LinkData<model::ActChkQuestion>()
                             .Set("question", QString())
                             .Set("answer", QString())
                             .SetFlag("onlyOneTrue", false)
                             .SetFlag("correction", false)
                             .Set("wrongAnswer", model::KeyAnswer::Right)
                             .Set("pointsRight", QStringLiteral("1"))
                             .Set("pointsWrong", QStringLiteral("0"))
                             .Data());
    // The dialog receives the window's buttons because the keys of one question share their answer
    // settings, so confirming one key can change the links of others.
    if (window)
        dialog.Buttons = window->Btn();
    if (!dialogs->ShowObject(dialog) || !dialog.Link)
        return false;
    // The window's buttons come back as the same objects, the shared answer
    // tokens of the question rewritten in their links.
    if (window && window->Btn() && dialog.Buttons && dialog.Buttons != window->Btn())
        *window->Btn() = *dialog.Buttons;
    // The key gets a fresh set with just the dialog's link, replacing any it had. Up to this point
    // the key has not been changed, so a refusal leaves it as it was.
    auto links = std::make_shared<model::MxLinkCollection>();
    links->push_back(dialog.Link);
    button->setLnk(links);
    return true;
}

bool EditTextFieldLink(const std::shared_ptr<model::classMxTextField>& textField)
{
    EditorDialogOpener* dialogs = EditorDialogs();
    if (!dialogs || !textField)
        return false;
    ObjectDialog dialog;
    // Hands over the fields already in the window, so that the dialog can take the others into
    // account. Without a selected window it goes without them.
    if (const auto window = SelectedWindow())
        dialog.CheckIfOnlyOneTextField = window->Txf();
    dialog.ObjCheckButton = false;
    dialog.Link = std::make_shared<model::classMxLink>();
    dialog.Link->setAction(model::ActTxfQuestion);
    dialog.Link->setData(model::LinkData<model::ActTxfQuestion>()
                             .Set("question", QString())
                             .SetFlag("oneWord", false)
                             .SetFlag("correction", false)
                             .Set("rightAnswer", QString())
                             .Set("pointsRight", QStringLiteral("1"))
                             .Set("pointsWrong", QStringLiteral("0"))
                             .Data());
    // The field receives its link only after the confirmation, so on false it is unchanged and
    // InsertTextField can just remove it.
    if (!dialogs->ShowObject(dialog) || !dialog.Link)
        return false;
    textField->setLink(dialog.Link);
    return true;
}

bool EditVerifyButton(const std::shared_ptr<model::classMxButton>& button)
{
    // The service may be absent, as in a program without this dialog; the result is then false and
    // the insert takes its button back.
    const auto& opener = runtime::Services().correctionKeyDialogs;
    if (!opener || !button)
        return false;
    runtime::CorrectionKeyDialog dialog;
    // Starting contents of the dialog's entries, given as text because they are edited as text.
    dialog.txtMaxAnswerFalse = QStringLiteral("0");
    dialog.txtPntMin = QStringLiteral("50");
    dialog.optOnlyThis = 0;
    if (!opener->ShowCorrectionKey(dialog) || !dialog.Links)
        return false;
    // The set built by the dialog is taken over whole, not merged with links the button had.
    button->setLnk(dialog.Links);
    return true;
}

} // namespace editor::Global

namespace editor {

// Opens PlaceClear, which is local to this source, to other callers. The button's size has to be
// set beforehand.
void PlaceInserted(const model::classMxWindow& window, model::classMxButton& button)
{
    Global::PlaceClear(window, button);
}

void PlaceInserted(const model::classMxWindow& window, model::classMxTextField& field)
{
    Global::PlaceClear(window, field);
}

void SelectInserted(const std::shared_ptr<model::classMxWindow>& window,
                    const std::shared_ptr<model::ModelObject>& object)
{
    // While a document plays nothing is selected for editing, so neither the selection nor the
    // grips change.
    if (common::App().PlayMode() || !window)
        return;
    const auto button = std::dynamic_pointer_cast<model::classMxButton>(object);
    // The second cast is tried only when the object is no button, so one of the two pointers stays
    // null.
    const auto field = button ? nullptr : std::dynamic_pointer_cast<model::classMxTextField>(object);
    if (!button && !field)
        return;
    model::EditorSelection& selection = model::Selection();
    // Both members are written, the unused one with null, so a button and a text field are not
    // selected together.
    selection.SelectedButton = button;
    selection.SelectedTextField = field;
    if (model::ModelEditorServices* editor = model::ModelEditor())
        editor->SelectObject(object);
    // The selection stands even without a viewer; only the grips are left out, as they need a
    // control to surround.
    QWidget* control = button ? button->Viewer() : field->Viewer();
    if (!control)
        return;
    // The grips go where a click's release leaves them.
    common::ControlMoveGrid& mover = common::ControlMove();
    mover.setControl(control);
    // A button on an image window sits inside a viewer that can be scrolled, so the mover must
    // know where that viewer stands and how far it is scrolled. The position comes in pixels and
    // is turned into twips; the scroll values are passed on as they are.
    if (auto* image = dynamic_cast<runtime::MxWinImage*>(window->Viewer())) {
        constexpr int kTwips = platform::ScreenMetrics::kTwipsPerPixel;
        mover.setContainerLeft(image->x() * kTwips);
        mover.setContainerTop(image->y() * kTwips);
        mover.setContainerDeltaX(image->HScroll());
        mover.setContainerDeltaY(image->VScroll());
    }
    // The grips are drawn around the control set above, so the control is taken away only
    // afterwards; the mover then has no current control left.
    mover.ShowHandles(true);
    mover.setControl(nullptr);
}

} // namespace editor
