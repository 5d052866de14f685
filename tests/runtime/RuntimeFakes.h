/*
 * Stands in for the runtime's services with subclasses that do no real work: they answer from
 * public members a test sets beforehand and append what they are asked to public lists it reads
 * afterwards. The database fakes share one FormScript, owned by FakeDatabaseForms and passed by
 * reference to each viewer and on to the databases, so their calls land in a single ordered list.
 * The script must therefore outlive the viewers made from it. Flags are recorded as 1 or 0, and an
 * argument that a fake drops cannot be checked through it.
 */
#pragma once

#include "runtime/DatabaseForms.h"
#include "runtime/FormDatabase.h"
#include "runtime/FormViewer.h"
#include "runtime/LinkExecutor.h"
#include "runtime/Navigator.h"
#include "runtime/NodeStart.h"
#include "runtime/PathPlayer.h"
#include "runtime/PlayerWindow.h"
#include "runtime/ProductOrder.h"
#include "runtime/Questionnaire.h"
#include "runtime/Speech.h"

#include "common/EditorServices.h"
#include "model/ModelEditorServices.h"
#include "model/classFrxDocument.h"

#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// Recording fakes of what the runtime reaches through the program's
// services: the runtime's parts a test replaces, the database forms, the
// editor and its control mover. Each keeps what it was asked, as text where
// the order of calls matters.
namespace runtimetest {

// Adds a window of the kind to the node, with its file (a suite path, or ""),
// at a place and size in twips.
std::shared_ptr<model::classMxWindow> AddWindowTo(model::classMxNode& node, qint32 kind, const QString& file,
                                                  bool primary, const QRect& place);

// Recording a jump does not carry it out: CurrNode goes on answering node until the test changes
// it. Code that jumps and then asks where it is still sees the old number.
class RecordingNavigator : public runtime::Navigator
{
public:
    qint16 CurrNode() const override { return node; }
    // Only the target is kept. Both flags are dropped, so two jumps to node 4 that differ in them
    // look the same in jumps.
    void JumpToNode(qint16 target, bool, bool) override { jumps.push_back(target); }

    qint16 node = 1;
    std::vector<qint16> jumps;
};

// Links and the mouse position are plain stored values here: what a setter is given is what the
// getter returns, with no range check or conversion.
class RecordingLinkExecutor : public runtime::LinkExecutor
{
public:
    // One execution with its position split into two coordinates, so that a test can compare
    // links, x and y separately.
    struct Run
    {
        model::MxLinks links;
        qint16 x;
        qint16 y;
    };

    model::MxLinks Links() const override { return m_links; }
    void setLinks(const model::MxLinks& links) override { m_links = links; }
    qint16 MouseX() const override { return m_x; }
    void setMouseX(qint16 twips) override { m_x = twips; }
    qint16 Mousey() const override { return m_y; }
    void setMousey(qint16 twips) override { m_y = twips; }
    void Execute(const model::MxLinks& links, QPoint point) override;
    // "Descrizione: " and the first link's Data.
    QString LinkDescr() override;

    std::vector<Run> runs;
    // Runs inside Execute, as the links would.
    std::function<void()> whileRunning;

private:
    model::MxLinks m_links;
    qint16 m_x = 0;
    qint16 m_y = 0;
};

class RecordingNodeStart : public runtime::NodeStart
{
public:
    // The node is dropped and the preview flag kept: the size of sounds tells how many starts were
    // asked for, and each entry whether that one was a preview.
    void PlayNodeSound(const std::shared_ptr<model::classMxNode>&, bool preview) override
    {
        sounds.push_back(preview);
    }
    std::vector<bool> sounds;
};

class RecordingPathPlayer : public runtime::PathPlayer
{
public:
    bool Playing() const override { return playing; }
    // Records the force flag but leaves playing as it was. A test in which the route must really
    // end has to clear playing itself, or Playing goes on answering true.
    void StopAutoRoute(bool force) override { stops.push_back(force); }
    bool playing = false;
    std::vector<bool> stops;
};

// Requests are kept as text in one list, so the order between settings and readings can be
// checked. setPit(5) followed by OpenSpeak leaves "Pit 5", "OpenSpeak".
class RecordingSpeech : public runtime::Speech
{
public:
    void setPit(qint16 pitch) override { calls << QStringLiteral("Pit %1").arg(pitch); }
    void setRate(qint16 rate) override { calls << QStringLiteral("Rate %1").arg(rate); }
    runtime::ServiceResult OpenSpeak() override
    {
        calls << QStringLiteral("OpenSpeak");
        return reached;
    }
    // The fields are not looked at, so the entry shows that a reading was asked for but not of
    // which text.
    common::Notice PlayFromTextField(const model::MxTextFields&) override
    {
        calls << QStringLiteral("PlayFromTextField");
        return told;
    }
    common::Notice PlayFromFile(const QString& file) override
    {
        calls << QStringLiteral("PlayFromFile ") + file;
        return told;
    }
    void Reset() override { calls << QStringLiteral("Reset"); }
    QStringList calls;
    // What OpenSpeak and the readings give back.
    runtime::ServiceResult reached;
    common::Notice told;
};

// The engine is borrowed: the test sets the pointer, keeps the object alive and deletes it if need
// be. Until then MxsSound answers null.
class RecordingPlayerWindow : public runtime::PlayerWindow
{
public:
    runtime::MxSound* MxsSound() override { return engine; }
    runtime::MxSound* engine = nullptr;
};

// Reports are neither built nor written. The three report methods note the request and give back a
// default Notice, so a caller cannot be shown a failing report through this fake.
class RecordingQuestionnaire : public runtime::Questionnaire
{
public:
    void Inizialize() override { calls << QStringLiteral("Inizialize"); }
    common::Notice AddNode(qint16 number, const std::shared_ptr<model::classMxNode>&) override;
    Selected GetVerifyColl(const model::MxLinks& links, bool, const QString&, qint16, const common::Asker&) override;
    common::Notice PrintReport() override
    {
        calls << QStringLiteral("PrintReport");
        return {};
    }
    common::Notice SaveReport(const QString& folder) override
    {
        calls << QStringLiteral("SaveReport ") + folder;
        return {};
    }
    common::Notice ShowReport(qint16 node) override
    {
        calls << QStringLiteral("ShowReport %1").arg(node);
        return {};
    }
    // The time is left out of the entry, so a comparison of the whole list does not depend on the
    // clock.
    void setStartTime(float) override { calls << QStringLiteral("StartTime"); }
    void UpdateTextFields(const std::shared_ptr<model::classMxNode>&) override
    {
        calls << QStringLiteral("UpdateTextFields");
    }
    QStringList calls;
};

// The order, print and product dialogs all give back the same told, so a test that needs different
// answers must change it between calls.
class RecordingProductOrder : public runtime::ProductOrder
{
public:
    void HideOrder() override { calls << QStringLiteral("HideOrder"); }
    void LoadDatabase() override { calls << QStringLiteral("LoadDatabase"); }
    common::Notice ShowOrderDialog(bool modal, bool save) override
    {
        // ShowOrderDialog(true, false) is kept as "ShowOrderDialog 1 0": modal first, then save.
        calls << QStringLiteral("ShowOrderDialog %1 %2").arg(modal).arg(save);
        return told;
    }
    common::Notice ShowPrintDialog() override
    {
        calls << QStringLiteral("ShowPrintDialog");
        return told;
    }
    common::Notice ShowProductDialog(const QString& company, const QString& product, const QString& sub) override
    {
        calls << QStringLiteral("ShowProductDialog ") + company + QLatin1Char('|') + product + QLatin1Char('|') + sub;
        return told;
    }
    // What each dialog gives back.
    common::Notice told;
    // The descriptions of the catalogue, by "company|product|sub-code".
    QString GetProductDescr(const QString& company, const QString& product, const QString& sub) override
    {
        // Looking up a description leaves no entry in calls. The key must match exactly,
        // separators included: A, B and C are found under "A|B|C". An unknown key gives a null
        // QString.
        return descriptions.value(company + QLatin1Char('|') + product + QLatin1Char('|') + sub);
    }
    QStringList calls;
    QMap<QString, QString> descriptions;
};

// ---- database forms

// A form document that reads nothing: its objects are given.
class FakeFormDocument : public model::classFrxDocument
{
public:
    // Empties the objects but keeps the file name. Doc returns a reference to the same container,
    // so a caller still holding it sees it emptied too.
    void Clear(bool) override { objects.clear(); }
    QString FileName() const override { return file; }
    void setFileName(const QString& value) override { file = value; }
    QString Path() const override;
    // Only answers loads: no file is opened and objects stays as the test filled it, whether the
    // answer is true or false.
    bool Load() override { return loads; }
    void Save(bool) override {}
    const Objects& Doc() const override { return objects; }
    // Stays false even after setModified(true), so code that saves only changed documents finds
    // nothing to save here.
    bool Modified() const override { return false; }
    void setModified(bool) override {}
    // Files and fonts share one pointer, null until the test sets it. An entry added through one
    // list shows up in the other.
    const std::shared_ptr<common::classRefCntArray>& FileList() const override { return lists; }
    const std::shared_ptr<common::classRefCntArray>& FontList() const override { return lists; }

    QString file;
    bool loads = true;
    Objects objects;
    std::shared_ptr<common::classRefCntArray> lists;
};

// What every fake database and form viewer of a test answer, and the calls
// they were asked, in order.
struct FormScript
{
    bool starts = true;
    QString table = QStringLiteral("Clienti");
    QStringList tables = {QStringLiteral("Clienti"), QStringLiteral("Table_1")};
    bool queries = true;
    // Link Ids that some record still names.
    QList<qint16> namedLinks;
    // One value behind both the FRT and the FRL current link; it starts at -1 and changes with
    // either setter.
    qint16 currentLink = -1;
    QStringList calls;
};

// Keeps a reference to the script, not a copy: a change the test makes after construction is seen
// by the next call.
class FakeFormDatabase : public runtime::FormDatabase
{
public:
    explicit FakeFormDatabase(FormScript& script) : m_script(script) {}
    bool Start(const std::shared_ptr<model::classFrxDocument>& document) override;
    QString Table() const override { return m_script.table; }
    // The comparison is case-sensitive: with the default tables "Clienti" is found and "clienti"
    // is not.
    bool HasTable(const QString& name) const override { return m_script.tables.contains(name); }
    // Only notes the change. Table goes on answering the script's table, so a test that wants the
    // new name back must set it there.
    void setCurrTable(const QString& table) override { m_script.calls << QStringLiteral("CurrTable ") + table; }
    bool ExecQuery(const platform::dao::Query& query) override;

private:
    FormScript& m_script;
};

// The viewer and its database write to the same script, so a table change made on the database
// appears in its place among the viewer's own calls.
class FakeFormViewer : public runtime::FormViewer
{
    Q_OBJECT

public:
    FakeFormViewer(FormScript& script, QWidget* parent);

    runtime::FormDatabase& Database() override { return m_database; }
    void ResetDatabase() override { m_script.calls << QStringLiteral("ResetDatabase"); }
    void UpdateBackg(bool on, bool) override { m_script.calls << QStringLiteral("UpdateBackg %1").arg(on); }
    void Clear(bool) override { m_script.calls << QStringLiteral("Clear"); }
    void setCountry(qint32) override {}
    void Show(const std::shared_ptr<model::classFrxDocument>&, int workMode, bool reload, double scaling) override
    {
        // Work mode 2, reload true and scaling 1.0 are kept as "Show 2 1 1", for a whole double is
        // written without decimals.
        m_script.calls << QStringLiteral("Show %1 %2 %3").arg(workMode).arg(reload).arg(scaling);
    }
    void FRT_MoveToRecord(int record) override { m_script.calls << QStringLiteral("FRT_MoveToRecord %1").arg(record); }
    void FRL_OpenTable(const QString& table, const platform::dao::Query&) override
    {
        m_script.calls << QStringLiteral("FRL_OpenTable ") + table;
    }
    // Both searches look in namedLinks, so a test cannot have a link found by one and missed by
    // the other.
    bool FRT_FindLinkIndex(qint16 id) override { return m_script.namedLinks.contains(id); }
    bool FRL_FindLinkIndex(qint16 id) override { return m_script.namedLinks.contains(id); }
    qint16 FRT_OrvantoLink() const override { return m_script.currentLink; }
    qint16 FRL_OrvantoLink() const override { return m_script.currentLink; }
    // Besides being recorded, the id becomes the current link for both getters: after
    // setFRT_OrvantoLink(7), FRL_OrvantoLink answers 7 too. Only the text in calls tells which
    // setter was used.
    void setFRT_OrvantoLink(qint16 id) override
    {
        m_script.calls << QStringLiteral("FRT_OrvantoLink %1").arg(id);
        m_script.currentLink = id;
    }
    void setFRL_OrvantoLink(qint16 id) override
    {
        m_script.calls << QStringLiteral("FRL_OrvantoLink %1").arg(id);
        m_script.currentLink = id;
    }
    QImage hDib() const override { return QImage(); }
    // Acts on the real widget and records nothing, so the result is read from the widget's own
    // enabled state.
    void setWinEnabled(bool enabled) override { setEnabled(enabled); }

private:
    FormScript& m_script;
    FakeFormDatabase m_database;
};

class FakeDatabaseForms : public runtime::DatabaseForms
{
public:
    // Each call makes a new viewer on the one script, so calls of several viewers mix in the same
    // list. The pointer is not kept here, and this object does not delete the viewer.
    runtime::FormViewer* CreateFormViewer(QWidget* parent) override { return new FakeFormViewer(script, parent); }
    QString Unavailable() const override { return QString(); }
    bool DbEditableQueries() const override { return editable; }
    // Takes effect at once for DbEditableQueries and is also noted in the script, so its order
    // among the viewers' calls can be checked.
    void setDbEditableQueries(bool value) override
    {
        editable = value;
        script.calls << QStringLiteral("DbEditableQueries %1").arg(value);
    }

    FormScript script;
    bool editable = false;
};

// ---- the editor

class RecordingEditor : public common::NullEditorServices
{
public:
    void EnterEditMode() override { calls << QStringLiteral("EnterEditMode"); }
    void InsertDraggedButton(int number, int x, int y) override
    {
        calls << QStringLiteral("InsertDraggedButton %1 %2 %3").arg(number).arg(x).arg(y);
    }
    // The request is only noted; the test process goes on running.
    void QuitApplication() override { calls << QStringLiteral("QuitApplication"); }
    void SetWinPositionMode(bool on) override { calls << QStringLiteral("SetWinPositionMode %1").arg(on); }
    void setStatusCaption(StatusPanel panel, const QString& caption) override;
    bool StatusVisible() const override { return statusVisible; }
    void setStatusVisible(bool visible) override;
    // Entries for the status label, status value and bottom bar button begin with a control's name
    // instead of the method's: setStatusValue(40) is kept as "staStatus 40". Expected lists must
    // use these names.
    void setStatusLabel(const QString& caption) override { calls << QStringLiteral("lblStatus ") + caption; }
    void setStatusValue(int percent) override { calls << QStringLiteral("staStatus %1").arg(percent); }
    void PopupMenu(Menu menu) override;
    void setMenuEnabled(Menu menu, bool enabled) override;
    QSize InnerSize() const override { return innerSize; }
    void setBottomBarButton1(bool enabled) override { calls << QStringLiteral("tlbBottomBar %1").arg(enabled); }

    QStringList calls;
    bool statusVisible = false;
    QSize innerSize{12000, 9000};
};

// Matching links and describing a link leave no entry, so a test cannot tell from calls whether
// they were asked for.
class RecordingModelEditor : public model::ModelEditorServices
{
public:
    void MatchWindowLinks(const model::MxLinks&, const model::MxLinks&) override {}
    QString LinkDescr(const model::MxLinks&) override { return QString(); }
    void SelectWindow(const std::shared_ptr<model::classMxWindow>& window) override;
    void SelectObject(const std::shared_ptr<model::ModelObject>& object) override;
    void DeleteNotPrimaryWindow(const std::shared_ptr<model::classMxLink>& link) override;

    QStringList calls;
};

// A control mover that keeps its state and records each call; an arrow key
// moves the control by 150 twips to the right.
class RecordingMover : public common::ControlMoveGrid
{
public:
    // Grid settings are dropped, so nothing snaps to a grid and a test cannot read them back.
    void setGridX(qint16) override {}
    void setGridY(qint16) override {}
    void setGridOn(bool) override {}
    QWidget* Control() const override { return control; }
    // Borrowed: the mover does not own the widget, and the pointer must be cleared or replaced
    // before the widget is deleted if it is used again.
    void setControl(QWidget* value) override { control = value; }
    int SizeMode() const override { return sizeMode; }
    void setSizeMode(int mode) override { sizeMode = mode; }
    bool Locked() const override { return locked; }
    void setLocked(bool value) override { locked = value; }
    void setKeepAspectRatio(bool keep) override { keepAspectRatio = keep; }
    void setMinWidth(int twips) override { minWidth = twips; }
    void setMinHeight(int) override {}
    void setMaxWidth(int) override {}
    void setMaxHeight(int) override {}
    void setRoomLeft(int) override {}
    void setRoomTop(int) override {}
    // Only the size of the room is kept. Its left and top setters do nothing, so room starts at 0,
    // 0 unless a test changes it directly.
    void setRoomWidth(int twips) override { room.setWidth(twips); }
    void setRoomHeight(int twips) override { room.setHeight(twips); }
    void setContainerLeft(int) override {}
    void setContainerTop(int) override {}
    void setContainerDeltaX(int) override {}
    void setContainerDeltaY(int) override {}
    bool Modified() const override { return modified; }
    // Places every control at the origin of the form, whatever its parents, so form coordinates
    // equal the control's own.
    void AbsFormCoord(QWidget*, int& left, int& top) override { left = top = 0; }
    void ProcessMouseDown(int button, int shift, double x, double y) override;
    void ProcessMouseMove(int button, int shift, double x, double y, int& left, int& top, int& width,
                          int& height) override;
    void ProcessMouseUp(int button, int shift, double x, double y) override;
    void ProcessKeyDown(int key, int shift) override;
    void ShowHandles(bool show) override { calls << QStringLiteral("ShowHandles %1").arg(show); }

    QWidget* control = nullptr;
    int sizeMode = -1;
    bool locked = false;
    bool keepAspectRatio = false;
    int minWidth = 0;
    QRect room;
    bool modified = false;
    QStringList calls;
};

} // namespace runtimetest
