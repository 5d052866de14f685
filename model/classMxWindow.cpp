/*
 * Holds what the window kinds have in common: default state, buttons, text fields, links and the
 * shown file's name. A kind calls CreateOwned to say what it owns, and a collection left null
 * turns the operations on it into no-ops. Names are kept as indexes into the document's FileList,
 * so FileName, setFileName, AddButton and AddTextField need Doc to be set first and report when it
 * is missing. ReadButtons and ReadTextFields build their collection aside and swap it in once it
 * is complete.
 */
#include "model/classMxWindow.h"
#include "model/Remarks.h"

#include "model/classFxBorder.h"
#include "model/classFxEffect.h"
#include "model/classMxEffect.h"
#include "model/classOvdDocument.h"
#include "model/classZoom.h"
#include "model/classMxButton.h"
#include "model/classMxTextField.h"

#include "common/Utility.h"
#include "common/classRefCntArray.h"
#include "platform/core/BinaryRecord.h"
#include "platform/core/Error.h"

#include <algorithm>

namespace model {

namespace {

// Left <= x < Left + Width - 1, the same for y.
template<typename Item>
bool Hit(const Item& item, float x, float y)
{
    // With Left 100 and Width 50, x hits from 100 up to but not including 149; an item of Width 0
    // or 1 can't be hit at all.
    return x >= item.Left() && y >= item.top() && x < item.Left() + item.Width() - 1
        && y < item.top() + item.Height() - 1;
}

// Runs through the whole collection without an early exit, so where items overlap the one stored
// later replaces the earlier hit. Null comes back both for a missing collection and for a point
// outside the items.
template<typename Collection>
auto LastHit(const Collection* items, float x, float y) -> typename Collection::value_type
{
    typename Collection::value_type hit;
    if (!items)
        return hit;
    for (const auto& item : *items)
        if (Hit(*item, x, y))
            hit = item;
    return hit;
}

// Starts from the highest Id in use, not from the first gap: Ids 1, 2 and 5 pass 5 to NextId, an
// empty collection passes 0. Callers take a result of 0 as a refusal and add nothing.
template<typename Collection>
qint16 NextItemId(const Collection& items, const QString& member)
{
    int highest = 0;
    for (const auto& item : items)
        highest = std::max<int>(highest, item->Id());
    return NextId(highest, member);
}

// False means a null collection as well as an Id not found. The search stops at the first match,
// so a second item with the same Id stays.
template<typename Collection>
bool RemoveFirstWithId(Collection* items, int id)
{
    if (!items)
        return false;
    const auto it = std::find_if(items->begin(), items->end(), [id](const auto& item) { return item->Id() == id; });
    if (it == items->end())
        return false;
    items->erase(it);
    return true;
}

// docPath is the document's folder, when the caller has it: the buttons of
// a window then share one copy of the text.
void AttachButton(classMxButton& button, const classOvdDocument& doc, const QString& docPath)
{
    button.setNames(doc.FileList(), doc.FontList(), docPath);
}

// For a single button; a loop over many should get the path once and use the overload above.
void AttachButton(classMxButton& button, const classOvdDocument& doc)
{
    AttachButton(button, doc, doc.Path());
}

// The smallest button record: its fixed fields, two gradients, the shortest
// effect record and an empty caption.
constexpr qint64 kMinimumButtonRecord = 150;
// The smallest text-field record: fixed fields, border and an empty link.
constexpr qint64 kMinimumTextFieldRecord = 76;

} // namespace

// For kind -1 WinType starts at 0 while m_Kind stays -1, and that is what makes Initialize leave a
// WinType set later alone.
classMxWindow::classMxWindow(qint32 kind)
    : m_Kind(kind)
    , m_WinType(kind < 0 ? 0 : kind)
{
}
classMxWindow::~classMxWindow() = default;

// Records and collections not asked for stay as they are, missing or null, and that marks them as
// not owned. Links only get a flag here; Lnk or a read makes the collection.
void classMxWindow::CreateOwned(const Owns& owns)
{
    if (owns.fxBorder)
        m_FxBorder.Reset(SharedRecord<classFxBorder>::Blank);
    if (owns.mxEffect)
        m_MxEffect.Reset(SharedRecord<classMxEffect>::Blank);
    if (owns.fxEffect)
        m_FxEffect.Reset(SharedRecord<classFxEffect>::Blank);
    if (owns.buttons)
        m_Btn = std::make_shared<MxButtonCollection>();
    if (owns.textFields)
        m_Txf = std::make_shared<MxTextFieldCollection>();
    m_OwnsLinks = owns.links;
}

const std::shared_ptr<classZoom>& classMxWindow::ZoomProp() const
{
    // Returned by reference, so the null pointer has to outlive the call.
    static const std::shared_ptr<classZoom> none;
    return none;
}

// Creates the collection inside a const method, for which m_Lnk is mutable. A kind without links
// still gets null. Code that must not create one tests m_Lnk directly, as RemoveLink and
// FindLnkById do.
const MxLinks& classMxWindow::Lnk() const
{
    if (!m_Lnk && m_OwnsLinks)
        m_Lnk = std::make_shared<MxLinkCollection>();
    return m_Lnk;
}

void classMxWindow::Initialize()
{
    // m_Kind is below 0 for a window made without a kind, whose WinType is kept.
    if (m_Kind >= 0)
        m_WinType = m_Kind;
    m_File = -1;
    // Set directly, since setId refuses 0.
    m_Id = 0;
    m_Left = m_top = m_Width = m_Height = 0;
    m_BackColor = 0xFFFFFF;
    m_ScrollBars = 0;
    m_OptLock = true;
    m_TranspBackg = false;
    m_ImageMode = 0;
    m_AutoPlay = true;
    m_Enabled = true;
    m_Speed = 0;
    m_StopSound = false;
    // OptLoop, OptToolBar and Modified keep their values.
    m_FxBorder.Change([](classFxBorder& b) { b.Initialize(); });
    m_MxEffect.Change([](classMxEffect& e) { e.Initialize(); });
    m_FxEffect.Change([](classFxEffect& e) { e.Initialize(); });
    // Replaced rather than cleared: whoever holds the old collection keeps its buttons. A null one
    // stays null, so the kind doesn't gain a collection it doesn't own.
    if (m_Btn)
        m_Btn = std::make_shared<MxButtonCollection>();
    if (m_Txf)
        m_Txf = std::make_shared<MxTextFieldCollection>();
    if (m_Lnk) // a collection handed out stays its holders'
        m_Lnk = std::make_shared<MxLinkCollection>();
}

// A refused value is reported and the old Id stays.
void classMxWindow::setId(int value)
{
    if (value <= 0) {
        ReportInternal(QStringLiteral("classMxWindow.Id: valore non ammesso"));
        return;
    }
    m_Id = static_cast<qint16>(value);
}

// Zero is allowed; a negative value is reported and leaves the old width in place.
void classMxWindow::setWidth(int value)
{
    if (value < 0) {
        ReportInternal(QStringLiteral("classMxWindow.Width: valore non corretto"));
        return;
    }
    m_Width = static_cast<qint16>(value);
}

void classMxWindow::setHeight(int value)
{
    if (value < 0) {
        ReportInternal(QStringLiteral("classMxWindow.Height: valore non corretto"));
        return;
    }
    m_Height = static_cast<qint16>(value);
}

// The document is looked up before the index, so a window without a document reports even when it
// shows no file. WinType only picks the wording of that message.
QString classMxWindow::FileName() const
{
    const auto doc = Doc();
    if (!doc) {
        ReportInternal(m_WinType == common::kWinTypeBrowser
                           ? QStringLiteral("classMxBrowser.Path: oggetto Doc non assegnato")
                           : QStringLiteral("classMxWindow.FileName: oggetto Doc non assegnato"));
        return QString();
    }
    if (m_File == -1)
        return QString();
    return doc->Path() + QLatin1Char('\\') + doc->FileList()->GetItem(m_File);
}

void classMxWindow::setFileName(const QString& value)
{
    const auto doc = Doc();
    if (!doc) {
        ReportInternal(m_WinType == common::kWinTypeBrowser
                           ? QStringLiteral("classMxBrowser.Path: oggetto Doc non assegnato")
                           : QStringLiteral("classMxWindow.FileName: oggetto Doc non assegnato"));
        return;
    }
    QString relative;
    // WinType, not the class of the object, decides how the value is cut down. A blank folder
    // leaves the name empty, and it is still passed to AddItem.
    if (m_WinType == common::kWinTypeBrowser) {
        // The browser keeps a folder: its relative path and its last name.
        if (!common::Utility::TrimBlanks(value).isEmpty())
            relative = common::Utility::SetBackslash(common::Utility::GetRelFilepath(doc->Path(), value), false)
                + common::Utility::GetLastFolderName(value);
    } else {
        relative = common::Utility::MakeRelativeName(doc->Path(), value);
    }
    m_File = static_cast<qint16>(doc->FileList()->AddItem(relative));
}

// The number is fetched before the button is touched, so when none is available the button keeps
// its Id and lists and isn't added. A null button, or a kind without buttons, is passed over in
// silence.
void classMxWindow::AddButton(const std::shared_ptr<classMxButton>& button)
{
    if (!m_Btn || !button)
        return;
    const auto doc = Doc();
    if (!doc) {
        ReportInternal(AddButtonSource() + QStringLiteral(".AddButton: oggetto Doc non assegnato"));
        return;
    }
    const qint16 id = NextItemId(*m_Btn, ClassName() + QStringLiteral(".AddButton"));
    if (id == 0)
        return;
    AttachButton(*button, *doc);
    button->setId(id);
    m_Btn->push_back(button);
}

// A kind without buttons is silent, but an Id missing from an existing collection is reported.
void classMxWindow::RemoveButton(int id)
{
    if (!m_Btn)
        return;
    if (!RemoveFirstWithId(m_Btn.get(), id))
        ReportInternal(ClassName() + QStringLiteral(".RemoveButton: pulsante non trovato nella finestra"));
}

std::shared_ptr<classMxButton> classMxWindow::ClickedBtn(float x, float y) const
{
    return LastHit(m_Btn.get(), x, y);
}

void classMxWindow::AddLink(const std::shared_ptr<classMxLink>& link, bool newNumber)
{
    // Lnk is called for its side effect too: it makes the collection on first use, so m_Lnk can be
    // used directly below.
    if (!Lnk() || !link)
        return;
    // Without a new number the link keeps its Id, even one already present; that is how several
    // links form a group that FindLnkById returns together.
    if (newNumber) {
        const qint16 id = NewLinkId(*m_Lnk, ClassName() + QStringLiteral(".AddLink"));
        if (id == 0)
            return;
        link->setId(id);
    }
    m_Lnk->push_back(link);
}

// Unlike RemoveButton, says nothing when no link matches.
void classMxWindow::RemoveLink(int id)
{
    if (!m_Lnk)
        return;
    m_Lnk->erase(std::remove_if(m_Lnk->begin(), m_Lnk->end(), [id](const auto& link) { return link->Id() == id; }),
                 m_Lnk->end());
}

// The collection is new but the links in it are the window's own: changing a link changes the
// window, while adding to or erasing from the result does not.
MxLinks classMxWindow::FindLnkById(int id) const
{
    auto found = std::make_shared<MxLinkCollection>();
    if (m_Lnk)
        std::copy_if(m_Lnk->begin(), m_Lnk->end(), std::back_inserter(*found),
                     [id](const auto& link) { return link->Id() == id; });
    return found;
}

// m_Btn is assigned at the very end, so an exception on the way leaves the old buttons. A count of
// 0 or less gives an empty collection, not null.
void classMxWindow::ReadButtons(platform::BinaryReader& file)
{
    auto buttons = std::make_shared<MxButtonCollection>();
    const qint32 count = file.ReadInt32();
    if (count > 0) {
        // Checked before reserve, so that a damaged count isn't turned into a huge allocation. Ten
        // buttons stand for at least 1500 bytes.
        file.CheckCount(count, kMinimumButtonRecord);
        buttons->reserve(static_cast<size_t>(count));
        const auto doc = Doc();
        // Fetched once for the whole loop; without a document the buttons are read but get no
        // lists.
        const QString docPath = doc ? doc->Path() : QString();
        for (qint32 i = 0; i < count; ++i) {
            // A button reads its record first and then gets the lists.
            auto button = std::make_shared<classMxButton>();
            button->ReadNew(file, buttons->empty() ? nullptr : buttons->back().get());
            if (doc)
                AttachButton(*button, *doc, docPath);
            buttons->push_back(std::move(button));
        }
    }
    m_Btn = std::move(buttons);
}

// A missing collection is written as count 0, so the record keeps its layout.
void classMxWindow::WriteButtons(platform::BinaryWriter& file) const
{
    file.WriteInt32(m_Btn ? static_cast<qint32>(m_Btn->size()) : 0);
    if (m_Btn)
        for (const auto& button : *m_Btn)
            button->PutInFile(file);
}

void classMxWindow::AddTextField(const std::shared_ptr<classMxTextField>& field)
{
    if (!m_Txf || !field)
        return;
    const auto doc = Doc();
    if (!doc) {
        ReportInternal(ClassName() + QStringLiteral(".AddTextField: oggetto Doc non assegnato"));
        return;
    }
    // As in AddButton, a refused number leaves the field unchanged and outside the window.
    const qint16 id = NextItemId(*m_Txf, ClassName() + QStringLiteral(".AddTextField"));
    if (id == 0)
        return;
    field->setFontList(doc->FontList());
    field->setId(id);
    m_Txf->push_back(field);
}

void classMxWindow::RemoveTextField(int id)
{
    if (!m_Txf)
        return;
    if (!RemoveFirstWithId(m_Txf.get(), id))
        ReportInternal(ClassName() + QStringLiteral(".RemoveTextField: campo testo non trovato nella finestra"));
}

std::shared_ptr<classMxTextField> classMxWindow::ClickedTxf(float x, float y) const
{
    return LastHit(m_Txf.get(), x, y);
}

// Same scheme as ReadButtons, with the order inside the loop reversed: here the list is set before
// the record is read. Ten fields stand for at least 760 bytes.
void classMxWindow::ReadTextFields(platform::BinaryReader& file)
{
    auto fields = std::make_shared<MxTextFieldCollection>();
    const qint32 count = file.ReadInt32();
    if (count > 0) {
        file.CheckCount(count, kMinimumTextFieldRecord);
        fields->reserve(static_cast<size_t>(count));
        const auto doc = Doc();
        for (qint32 i = 0; i < count; ++i) {
            // A text field needs the font list while it reads.
            auto field = std::make_shared<classMxTextField>();
            if (doc)
                field->setFontList(doc->FontList());
            field->ReadNew(file);
            fields->push_back(std::move(field));
        }
    }
    m_Txf = std::move(fields);
}

// Count first, then the fields in stored order, which ReadTextFields relies on.
void classMxWindow::WriteTextFields(platform::BinaryWriter& file) const
{
    file.WriteInt32(m_Txf ? static_cast<qint32>(m_Txf->size()) : 0);
    if (m_Txf)
        for (const auto& field : *m_Txf)
            field->PutInFile(file);
}


} // namespace model
