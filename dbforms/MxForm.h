#pragma once

#include "dbforms/ElementPool.h"

#include "common/classCountry.h"
#include "platform/dao/Query.h"
#include "platform/dao/TableDef.h"

#include <QImage>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QListWidget;

namespace model {
class ModelObject;
class SlideObject;
class classFrxDocument;
class classMxButton;
} // namespace model

namespace mx3d {
class MxTextField;
class PropertyBag;
} // namespace mx3d

namespace platform {
class Error;
class FlexGrid;
namespace backdrop {
class Backdrop;
} // namespace backdrop
namespace dao {
class Recordset;
} // namespace dao
namespace fx {
class FxControl;
class FxLabel;
class FxPicture;
class FxShape;
} // namespace fx
} // namespace platform

namespace dbforms {

class ImageButtonPanel;
class ImageFieldPicture;
class classDataBase;
class classMxObjField;
class classMxObjGrid;
class classMxObjImageField;

// The form viewer: shows one form document, a table form (".frt") or a list
// form (".frl"), over its companion database, in a database window or as
// the file dialog's preview.
//
// Layout runs in two passes (Show). The first draws the static objects on
// FX controls composed by the backdrop PgsBack (background, shapes, texts,
// image fields, the frames of fields and of the grid, buttons) and makes the
// data controls hidden; the second lays the data controls (text fields,
// lists, drop-down lists) into their frames and shows them. Data controls
// and the grid's rows exist only at scale 1; the preview lays the form out
// at 0.9 and reads the composed picture (hDib). Text fields are shown
// disabled, so a record is browsed, searched, deleted and linked here, not
// typed.
//
// Controls come in numbered sets whose elements are never unloaded: Clear
// hides them, and the next form reuses them from element 0. Each element
// carries its binding marks (ElementPool::Marks): the Index of the object
// it draws, and the number of its column Field_n or table Table_n.
//
// Records: a table form shows one record of its table at a time (members
// FRT_), with moves, a search, new and deleted records, pictures kept in the
// record and a grid of all records. A list form shows a chain of lists, each
// a table Table_n whose items belong to the item selected in the list above
// (members FRL_). The record's or item's column "Nodo" holds the Id of a
// link set of the database window, run through the ExecuteLink event.
//
// Everything runs on the GUI thread. Layout, moves and the buttons let
// pending events run; Busy is True meanwhile, and moves, the grid's row
// change, the buttons and the change tracking of text fields do nothing
// while it is. Positions of events are twips of the clicked control.
class MxForm : public QWidget
{
    Q_OBJECT

public:
    // The search state (SearchState).
    enum { SearchEntry = 0, SearchResults = 1, Browsing = 2 };

    explicit MxForm(QWidget* parent = nullptr);
    // Finishes the viewer's database.
    ~MxForm() override;
    MxForm(const MxForm&) = delete;
    MxForm& operator=(const MxForm&) = delete;

    // --- the constituent controls
    platform::backdrop::Backdrop* PgsBack;
    platform::fx::FxPicture* fxiBackg;
    ElementPool<ImageFieldPicture> fxiImage;
    ElementPool<platform::fx::FxShape> fxsShape;
    ElementPool<platform::fx::FxLabel> fxtText;
    ElementPool<platform::fx::FxLabel> fxtTextField;
    ElementPool<mx3d::MxTextField> imtTextField;
    ElementPool<QListWidget> lstListBox;
    ElementPool<QComboBox> cboDropDownList;
    platform::fx::FxLabel* fxtGrid;
    platform::FlexGrid* msgGrid;
    // Element n draws the button whose Id is n.
    ElementPool<platform::fx::FxShape> fxsButton;
    ImageButtonPanel* picImageButtons;

    // --- place and size, twips of the parent
    int Left() const;
    int top() const;
    int Width() const;
    int Height() const;
    void Move(int left, int top, int width, int height);

    // --- the viewer
    // The language of texts and buttons shown from now on.
    qint32 Country() const { return m_Country.Current(); }
    void setCountry(qint32 code) { m_Country.setCurrent(code); }
    bool Busy() const { return m_Busy; }
    // True: resizing the viewer leaves the backdrop and background alone.
    bool NoResizeContent() const { return m_NoResizeContent; }
    void setNoResizeContent(bool value) { m_NoResizeContent = value; }
    // The viewer's enabled state, set without marking the property changed.
    void setWinEnabled(bool value);
    // The enabled state kept with the host form (ReadProperties,
    // WriteProperties); setting it marks "Enabled" changed.
    bool Enabled() const;
    void setEnabled(bool value);
    void ReadProperties(const mx3d::PropertyBag& bag);
    void WriteProperties(mx3d::PropertyBag& bag) const;
    // The picture the backdrop composed of the form's drawing.
    QImage hDib() const;
    // Switches the backdrop's composition on or off; refresh redraws it now.
    void UpdateBackg(bool bValue, bool bDoRefresh);
    // The viewer's database, made with the viewer.
    const std::shared_ptr<classDataBase>& Database() const { return m_Database; }
    // Closes and opens the database again.
    void ResetDatabase();
    // SearchEntry, SearchResults or Browsing.
    int SearchState() const { return m_SearchState; }

    // --- layout
    // Lays the whole form out: pass 0 (eWorkMode) draws the static objects,
    // drawn again when bReload, and makes the data controls hidden; pass 1
    // shows the data controls. fScaling scales places, sizes, fonts and
    // bands. Status follows each position, ending at 100.
    void Show(std::shared_ptr<model::classFrxDocument> oForm, int eWorkMode, bool bReload, double fScaling);
    // Shows one object; vObjOrder is its z-level (the elements in use plus 1
    // when missing).
    void ShowObj(const std::shared_ptr<model::ModelObject>& oObject, bool bUpdateZLevel, int eWorkMode, bool bReload,
                 double fScaling, std::optional<int> vObjOrder = std::nullopt);
    // Takes the form off the viewer, keeping every element for reuse;
    // bHideBackg also hides the backdrop and the background.
    void Clear(bool bHideBackg);
    // The control that draws the object (a field's frame); null after a
    // report when there is none.
    QWidget* GetObjViewer(const model::ModelObject* oObject);
    // The data control bound to a column (Field_n: text field, else image
    // field) or a list table (Table_n: list, else drop-down list); null when
    // none is.
    QWidget* GetControl(const QString& name) const;

    // --- table forms
    // -1 first, -2 previous, -3 next, -4 last, -5 stay, 0 or more the 0-based
    // position. Saves a changed record first, shows the record and raises
    // RecordMoved.
    void FRT_MoveToRecord(int iRecordPosition);
    void ShowRecord();
    // Copies the data controls into the current record being edited or
    // added (an image column only when its picture was chosen or deleted);
    // always 0.
    int SaveRecord();
    void FRT_AddNewRecord();
    void FRT_RemoveRecord();
    void FRT_ClearRecord();
    void ClearImages();
    // 0 enters the search, 1 runs it, -1 leaves it.
    void FRT_FindRecord(int iCommand);
    // Writes the file's bytes into the column of the record being edited or
    // added: the length, 0 for an empty name (the column emptied) or an empty
    // file, an invalid value for a missing file (the column unchanged), the
    // error number negated on a failure.
    QVariant ReadBLOB(const QString& file, platform::dao::Recordset& recordset, const QString& column);
    // Shows stored picture bytes in image field element iIndex; size 0
    // empties it.
    void ShowImageFieldItem(int iIndex, const QByteArray& sImageData, qint64 lBlobsize);
    void DisplyGrid();
    void HideGrid();
    bool IsGridVisible() const;
    void UpdateGrid();

    // --- list forms
    // Makes the table current, opens the query and fills the table's list,
    // whose first item then shows and fills the lists below it.
    void FRL_OpenTable(const QString& sTable, const platform::dao::Query& sQuery);
    void FRL_MoveToRecord(int iRecordPosition);
    void FRL_UpdateDetail();
    void FRL_ClearRecord();
    // Makes current the list a table name (Table_n) or column names.
    void SetCurrentQuery(const QString& sName);
    // Adds an item to the current list: its key, or -1.
    qint32 FRL_AddItemToList(const QString& sListOfItem);
    bool FRL_UpdateItemToList(const QString& sListOfItem, qint32 lSerial);
    // Deletes an item that no item of another list belongs to.
    bool FRL_DeleteItemToList(qint32 lSerial);
    bool FRL_CheckChildExist(qint32 lSerial);
    // Whether the current list has items (the index is not used).
    bool CheckFatherExist(int index);
    void FRL_AddNewList(const QString& sFieldName);
    void FRL_ChangeLinkedList(qint16 IdNumber, qint16 LinkIdNumber);
    // Whether another list hangs below the list Table_ + sFieldName.
    bool IsTableALeaf(const QString& sFieldName);
    std::optional<platform::dao::TableDef> GetTable() const;
    qint16 GetLink(const QString& name) const;
    // Shows the current list's items where a program lists them for
    // editing; nothing here.
    virtual void DisplayTableIntoGrid() {}

    // --- links
    // The link Id in "Nodo" of the current record, or of the current list's
    // current item; -1 when there is none or it cannot be read. Writing
    // stores it in the record (a list form's in the last list's item);
    // platform::Error reaches the caller when there is no record.
    qint16 FRT_OrvantoLink() const;
    void setFRT_OrvantoLink(qint16 id);
    qint16 FRL_OrvantoLink() const;
    void setFRL_OrvantoLink(qint16 id);
    // Whether a record of the main table names the link Id; also True when
    // that cannot be told, so that nothing is dropped on a failure.
    bool FRT_FindLinkIndex(qint16 id);
    bool FRL_FindLinkIndex(qint16 id);

signals:
    void Status(int iPercentage);
    void RecordMoved(int iRecordNumber, int iTotalRecord);
    // Button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
    void MouseUp(int Button, int Shift, double X, double Y);
    // Declared for the hosts; never raised.
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseDown(int Button, int Shift, double X, double Y);
    void ExecuteLink(int iLink);
    void PropertyChanged(const QString& name);

protected:
    // Hooks of a program's own build of the viewer (the form designer's):
    // in design the background first sizes the viewer to itself; text fields
    // prepared for data entry stay enabled.
    virtual bool SizesToBackgroundInDesign() const { return false; }
    virtual bool KeepsTextFieldsEnabled() const { return false; }
    // Records are typed into: the shown record of a table form stays open
    // for editing, and a list's double click runs no link.
    virtual bool EditsRecords() const { return false; }
    // Before a list moves, adds an item or another list becomes current:
    // a program that edits records writes the changed one here.
    virtual void SaveBeforeListMove() {}
    // The user chose the item with this text in a list or drop-down list.
    virtual void ListItemClicked(const QString&) {}
    // Image field element index was clicked.
    virtual void ImageFieldClicked(int) {}
    // A form button a program answers itself; true when it did.
    virtual bool DesignButtonCommand(const model::classMxButton&) { return false; }
    // A new record of a table form was started and shows empty.
    virtual void RecordAdded() {}
    // Whether the grid lists the records under its title row: a program
    // that lays the form out for design shows the titles alone there.
    virtual bool GridShowsRecords() const { return true; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Busy for a scope, given back its earlier value at the end (if the
    // viewer is still there).
    class BusyScope
    {
    public:
        explicit BusyScope(MxForm* form);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        QPointer<MxForm> m_form;
        bool m_previous;
    };
    // A cascade of list refills: each table is filled once in it.
    class CascadeScope
    {
    public:
        explicit CascadeScope(MxForm* form);
        ~CascadeScope();
        CascadeScope(const CascadeScope&) = delete;
        CascadeScope& operator=(const CascadeScope&) = delete;

    private:
        QPointer<MxForm> m_form;
    };
    // --- elements (MxForm.cpp)
    void BuildConstituents();
    template <class W>
    W* LoadControl(ElementPool<W>& pool, int index);
    template <class W>
    int TakeElement(ElementPool<W>& pool, int objectIndex);
    template <class W>
    QWidget* FindInUse(const ElementPool<W>& pool, int objectIndex) const;
    void DrawInFrame(platform::fx::FxControl& control, const model::SlideObject& object, double s,
                     bool bUpdateZLevel, int order);
    void SetObjectPicture(platform::fx::FxControl& control, const QString& name, bool ofText);
    QString FormFolder() const;
    void ConnectMouse(platform::fx::FxControl* control);
    void ForwardMouse(bool down, int button, int shift, double x, double y);

    // --- drawing (MxForm.cpp)
    void DrawBackground(model::ModelObject& object);
    void DrawImageField(const classMxObjImageField& field, bool bUpdateZLevel, double s, int order);
    void DrawShape(const model::ModelObject& object, bool bUpdateZLevel, double s, int order);
    void DrawText(const model::ModelObject& object, bool bUpdateZLevel, double s, int order);
    void ShowField(const classMxObjField& field, bool bUpdateZLevel, int eWorkMode, bool bReload, double s,
                   int order);
    QWidget* LoadDataControl(qint32 kind, int index);
    void StyleDataControl(QWidget* control, const classMxObjField& field);
    void DrawGrid(const classMxObjGrid& grid, bool bUpdateZLevel, double s);
    void StyleGrid(const classMxObjGrid& grid);
    // At another scale than 1 (the preview) the grid's table is no control
    // of its own: its title row, the text fields' names, is drawn on its
    // frame in the grid's look.
    void DrawGridTitles(const classMxObjGrid& grid, double s);
    void ShowButton(const std::shared_ptr<model::classMxButton>& button, bool bUpdateZLevel, double s, int order);

    // --- table records (MxFormRecords.cpp)
    std::shared_ptr<platform::dao::Recordset> CurrentRecordset() const;
    void BeginRecord(platform::dao::Recordset& recordset);
    void StartOnEmpty(platform::dao::Recordset& recordset);
    void SavePending(platform::dao::Recordset& recordset, bool moveToAdded);
    void CancelPending(platform::dao::Recordset& recordset);
    void KeepOpen(platform::dao::Recordset& recordset);
    static int MoveWithin(platform::dao::Recordset& recordset, int iRecordPosition);
    void MoveFailed(const platform::Error& error, platform::dao::Recordset& recordset, bool zeroBased);
    void RecoverNoCurrentRecord(platform::dao::Recordset& recordset, bool zeroBased);
    std::shared_ptr<platform::dao::Recordset> EditableRecordset(const QString& refusal);
    void RefillGridIfVisible();
    void ClearImageField(ImageFieldPicture& field);
    void EmptyControl(QWidget* control);
    void ShowColumn(QWidget* control, platform::dao::Recordset& recordset, int index);
    bool PassedOver(const QString& column) const;
    // The columns of the records that data controls show (but "Nodo",
    // "Desc" and a list's key), by position, with their controls.
    std::vector<std::pair<int, QWidget*>> BoundColumns(const platform::dao::Recordset& recordset) const;
    std::vector<int> SearchFields() const;
    void TextFieldChanged();
    void TextFieldKey(int index, qint16& keyAscii);
    void AddImage();
    void DeleteImage();

    // --- lists (MxFormLists.cpp)
    void ListClick(QWidget* list, bool userClick);
    void FillList(QWidget* control, platform::dao::Recordset& recordset, const QString& keyColumn);
    void EmptyList(const QString& table);
    void ClearDetails(const QString& table);
    void ClearBelow(const QString& table);
    QString ParentColumn(const QString& table) const;
    void RefillList(const QString& table);
    std::optional<platform::dao::Query> ParentCondition(const QString& table, const QString& parentColumn) const;
    QStringList ListTables() const;

    // --- buttons (MxFormButtons.cpp)
    std::shared_ptr<model::classMxButton> ButtonOf(int elementIndex) const;
    void ButtonDown(int elementIndex, int button, int shift, double x, double y);
    void ButtonUp(int elementIndex);
    void ButtonMove(int elementIndex);
    void RunButton(const model::classMxButton& button);
    void ListDoubleClick(QListWidget* list);
    static qint16 LinkOf(const platform::dao::Recordset* recordset);
    void WriteLink(qint16 id);
    bool FindLinkIndex(qint16 id);

    std::shared_ptr<classDataBase> m_Database;
    common::classCountry m_Country;
    bool m_Busy = false;
    int m_SearchState = SearchEntry;
    // The shown buttons under their keys (the Id and "Button").
    std::vector<std::pair<QString, std::shared_ptr<model::classMxButton>>> m_Buttons;
    bool m_CheckWasPressed = false;
    bool m_NoResizeContent = false;
    bool m_FirstClick = false;
    bool m_EnabledProperty = true;
    // The folder of the form last shown: the form's file names are relative
    // to it.
    QString m_FormFolder;
    // The grid's cell sizes (twips, -1 for the grid's own), applied to the
    // rows and columns that filling makes.
    int m_GridColWidth = -1;
    int m_GridRowHeight = -1;
    int m_CascadeDepth = 0;
    QSet<QString> m_CascadeTables;
};

} // namespace dbforms
