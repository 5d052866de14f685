#pragma once

#include "common/WindowKinds.h"
#include "model/ModelObject.h"
#include "model/SharedRecord.h"
#include "model/classFxBorder.h"
#include "model/classFxEffect.h"
#include "model/classMxEffect.h"
#include "model/classMxLink.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

namespace model {

class classMxButton;
class classMxTextField;
class classOvdDocument;
class classZoom;

using MxButtonCollection = std::vector<std::shared_ptr<classMxButton>>;
using MxButtons = std::shared_ptr<MxButtonCollection>;
using MxTextFieldCollection = std::vector<std::shared_ptr<classMxTextField>>;
using MxTextFields = std::shared_ptr<MxTextFieldCollection>;

// The member set that the eight window kinds share, so that the node, the
// editor and the runtime address any window whatever its kind. Kinds
// (WinType, common/WindowKinds.h): 0 background, 1 picture browser,
// 2 database, 3 image, 4 Internet, 5 movie, 6 OLE object, 7 text.
//
// Every member is here; a kind stores only those its record lists. Records
// and collections that a kind does not own are null (Btn of a text window,
// ZoomProp of a movie), and the operations on them do nothing there. A
// window creates the records and collections of its kind when it is made,
// so one read from a file has them before GetFromFile runs.
class classMxWindow : public ModelObject
{
public:
    // kind: the WinType that Initialize gives; -1 leaves WinType alone.
    explicit classMxWindow(qint32 kind = -1);
    ~classMxWindow() override;

    // A new window of the kind, or null for a code that names no kind.
    static std::shared_ptr<classMxWindow> NewOfKind(qint32 winType);

    // The kind's defaults: its WinType, no file, place and size 0, records
    // reset, empty collections. Primary, Doc, OptLoop, OptToolBar and
    // Modified stay.
    virtual void Initialize();

    qint32 WinType() const { return m_WinType; }
    void setWinType(qint32 value) { m_WinType = value; }
    // Unique within the node, given by the node; 0 or less is refused.
    qint16 Id() const { return m_Id; }
    void setId(int value);
    // Shown in the stage's fixed viewer of its kind.
    bool Primary() const { return m_Primary; }
    void setPrimary(bool value) { m_Primary = value; }
    std::shared_ptr<classOvdDocument> Doc() const { return m_Doc.lock(); }
    void setDoc(const std::weak_ptr<classOvdDocument>& doc) { m_Doc = doc; }

    // Place and size on the stage, in twips; a size below 0 is refused.
    qint16 Left() const { return m_Left; }
    void setLeft(qint16 value) { m_Left = value; }
    qint16 top() const { return m_top; }
    void setTop(qint16 value) { m_top = value; }
    qint16 Width() const { return m_Width; }
    void setWidth(int value);
    qint16 Height() const { return m_Height; }
    void setHeight(int value);

    // The shown file as a full path ("" for none). Setting enters the name
    // relative to the document's folder into its FileList; the old name is
    // the caller's to release.
    QString FileName() const;
    void setFileName(const QString& value);
    // The stored FileList index (-1 none).
    qint16 FileIndex() const { return m_File; }

    // The control that shows the window while it is shown; never stored.
    QWidget* Viewer() const { return m_Viewer; }
    void setViewer(QWidget* viewer) { m_Viewer = viewer; }

    // Members of some kinds (see the kind classes).
    qint32 BackColor() const { return m_BackColor; }
    void setBackColor(qint32 value) { m_BackColor = value; }
    // 0 none, 1 horizontal, 2 vertical, 3 both.
    qint32 ScrollBars() const { return m_ScrollBars; }
    void setScrollBars(qint32 value) { m_ScrollBars = value; }
    // In play mode a click does not bring the window to the front.
    bool OptLock() const { return m_OptLock; }
    void setOptLock(bool value) { m_OptLock = value; }
    bool TranspBackg() const { return m_TranspBackg; }
    void setTranspBackg(bool value) { m_TranspBackg = value; }
    // Image window: 0 zoom mode, 1 buttons mode.
    qint32 ImageMode() const { return m_ImageMode; }
    void setImageMode(qint32 value) { m_ImageMode = value; }
    // Movie window.
    bool AutoPlay() const { return m_AutoPlay; }
    void setAutoPlay(bool value) { m_AutoPlay = value; }
    bool Enabled() const { return m_Enabled; }
    void setEnabled(bool value) { m_Enabled = value; }
    bool OptLoop() const { return m_OptLoop; }
    void setOptLoop(bool value) { m_OptLoop = value; }
    bool OptToolBar() const { return m_OptToolBar; }
    void setOptToolBar(bool value) { m_OptToolBar = value; }
    qint16 Speed() const { return m_Speed; }
    void setSpeed(qint16 value) { m_Speed = value; }
    bool StopSound() const { return m_StopSound; }
    void setStopSound(bool value) { m_StopSound = value; }
    // The movie dialog was last confirmed with changes.
    bool Modified() const { return m_Modified; }

    // The window's records, null where the kind has none: through a window
    // that may change, its own, changed in place by the caller; else the
    // records to read (shared with other windows while they hold a new
    // window's values).
    std::shared_ptr<const classFxBorder> FxBorder() const { return m_FxBorder.Read(); }
    const std::shared_ptr<classFxBorder>& FxBorder() { return m_FxBorder.Own(); }
    std::shared_ptr<const classMxEffect> MxEffect() const { return m_MxEffect.Read(); }
    const std::shared_ptr<classMxEffect>& MxEffect() { return m_MxEffect.Own(); }
    std::shared_ptr<const classFxEffect> FxEffect() const { return m_FxEffect.Read(); }
    const std::shared_ptr<classFxEffect>& FxEffect() { return m_FxEffect.Own(); }
    // The image window's zoom settings; null for the other kinds.
    virtual const std::shared_ptr<classZoom>& ZoomProp() const;

    // Buttons (background, browser, image), text fields (background) and
    // links (database, text), in stored order.
    const MxButtons& Btn() const { return m_Btn; }
    const MxTextFields& Txf() const { return m_Txf; }
    // A kind's empty links are made when first asked for.
    const MxLinks& Lnk() const;

    // Gives the button the document's lists and folder and the next free
    // number, and appends it.
    void AddButton(const std::shared_ptr<classMxButton>& button);
    // Removes the first button with that Id (the browser: by position from 1).
    virtual void RemoveButton(int id);
    void AddTextField(const std::shared_ptr<classMxTextField>& field);
    void RemoveTextField(int id);
    // The item under a point in twips of the window; the last hit wins.
    std::shared_ptr<classMxButton> ClickedBtn(float x, float y) const;
    std::shared_ptr<classMxTextField> ClickedTxf(float x, float y) const;
    // With newNumber the link first gets the next free link number.
    void AddLink(const std::shared_ptr<classMxLink>& link, bool newNumber);
    // Removes every link with that Id.
    void RemoveLink(int id);
    // A new collection of the links with that Id, in stored order; never null.
    MxLinks FindLnkById(int id) const;

    // The movie window's settings dialog; elsewhere nothing.
    virtual void ShowDialog() {}

    // The window's own record (without WinType, which the node writes).
    virtual void PutInFile(platform::BinaryWriter& file) const = 0;
    virtual void GetFromFile(platform::BinaryReader& file) = 0;

    // The smallest record of a window kind in a file; a window count read
    // from a file is checked with it.
    static constexpr qint64 kMinimumRecordSize = 4;

protected:
    // Creates the records and collections that the kind owns.
    struct Owns
    {
        bool fxBorder = false, mxEffect = false, fxEffect = false;
        bool buttons = false, textFields = false, links = false;
    };
    void CreateOwned(const Owns& owns);
    // The class name the messages of AddButton use.
    virtual QString AddButtonSource() const { return ClassName(); }

    // The thirteen fields that the OLE and the text window share, in order.
    template<typename Self, typename IO>
    static void RichTextFields(Self& self, IO& io);

    // The collections in a record: a 32-bit count, then the items.
    template<typename IO>
    void Buttons(IO& io);
    template<typename IO>
    void Buttons(IO& io) const;
    template<typename IO>
    void TextFields(IO& io);
    template<typename IO>
    void TextFields(IO& io) const;
    template<typename IO>
    void Links(IO& io);
    template<typename IO>
    void Links(IO& io) const;

    void ReadButtons(platform::BinaryReader& file);
    void WriteButtons(platform::BinaryWriter& file) const;
    void ReadTextFields(platform::BinaryReader& file);
    void WriteTextFields(platform::BinaryWriter& file) const;

    // Small fields together, so that no padding comes between them.
    const qint32 m_Kind;
    qint32 m_WinType = 0;
    qint32 m_BackColor = 0xFFFFFF;
    qint32 m_ScrollBars = 0;
    qint32 m_ImageMode = 0;
    qint16 m_Id = 0;
    qint16 m_Left = 0;
    qint16 m_top = 0;
    qint16 m_Width = 0;
    qint16 m_Height = 0;
    qint16 m_File = -1;
    qint16 m_Speed = 0;
    bool m_Primary = false;
    bool m_OptLock = true;
    bool m_TranspBackg = false;
    bool m_AutoPlay = true;
    bool m_Enabled = true;
    bool m_OptLoop = false;
    bool m_OptToolBar = false;
    bool m_StopSound = false;
    bool m_Modified = false;
    bool m_OwnsLinks = false; // the kind's links, null until asked for or read

    std::weak_ptr<classOvdDocument> m_Doc;
    QPointer<QWidget> m_Viewer;
    SharedRecord<classFxBorder> m_FxBorder{SharedRecord<classFxBorder>::Missing};
    SharedRecord<classMxEffect> m_MxEffect{SharedRecord<classMxEffect>::Missing};
    SharedRecord<classFxEffect> m_FxEffect{SharedRecord<classFxEffect>::Missing};
    MxButtons m_Btn;
    MxTextFields m_Txf;
    mutable MxLinks m_Lnk;
};

template<typename Self, typename IO>
void classMxWindow::RichTextFields(Self& self, IO& io)
{
    io.Int32(self.m_BackColor);
    io.Record(self.m_FxBorder);
    io.Int16(self.m_File);
    io.Int16(self.m_Height);
    io.Int16(self.m_Id);
    io.Record(self.m_MxEffect);
    io.Int16(self.m_Left);
    io.Bool16(self.m_OptLock);
    io.Bool16(self.m_Primary);
    io.Int32(self.m_ScrollBars);
    io.Int16(self.m_top);
    io.Bool16(self.m_TranspBackg);
    io.Int16(self.m_Width);
}

template<typename IO>
void classMxWindow::Buttons(IO& io) { ReadButtons(io.File()); }
template<typename IO>
void classMxWindow::Buttons(IO& io) const { WriteButtons(io.File()); }
template<typename IO>
void classMxWindow::TextFields(IO& io) { ReadTextFields(io.File()); }
template<typename IO>
void classMxWindow::TextFields(IO& io) const { WriteTextFields(io.File()); }
template<typename IO>
void classMxWindow::Links(IO& io)
{
    // No links read into a collection never asked for: none is made.
    MxLinks read = ReadLinks(io.File());
    if (m_Lnk || !read->empty())
        m_Lnk = std::move(read);
}
template<typename IO>
void classMxWindow::Links(IO& io) const { WriteLinks(m_Lnk.get(), io.File()); }

} // namespace model
