/*
 * Stands in for the runtime's collaborators so that tests can see what was asked of them. Most
 * methods append a line of text to a call list, with enum values and controls turned into names by
 * the helpers below, and tests compare those lines literally, so their wording and spacing matter.
 * Results come from fixed values or from a script the test fills in, and hooks let a test act in
 * the middle of a call. AddWindowTo() builds real model windows for the same tests.
 */
#include "tests/runtime/RuntimeFakes.h"

#include "common/Utility.h"
#include "common/classRefCntArray.h"
#include "model/classMxButton.h"
#include "model/classMxNode.h"
#include "model/classMxTextField.h"
#include "model/classMxWindow.h"
#include "platform/dao/Query.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace runtimetest {

namespace {

QString MenuName(common::EditorServices::Menu menu)
{
    using Menu = common::EditorServices::Menu;
    // No default case, so a compiler can warn when a menu is added without a name here; a value
    // outside the enumeration falls through to the empty string.
    switch (menu) {
    case Menu::mnuWin: return QStringLiteral("mnuWin");
    case Menu::mnuButton: return QStringLiteral("mnuButton");
    case Menu::mnuWinEditLink: return QStringLiteral("mnuWinEditLink");
    case Menu::mnuOptStorePath: return QStringLiteral("mnuOptStorePath");
    }
    return QString();
}

QString PanelName(common::EditorServices::StatusPanel panel)
{
    using StatusPanel = common::EditorServices::StatusPanel;
    switch (panel) {
    case StatusPanel::pnlStatusNode: return QStringLiteral("pnlStatusNode");
    case StatusPanel::pnlStatusMsg: return QStringLiteral("pnlStatusMsg");
    case StatusPanel::pnlStatusPosition: return QStringLiteral("pnlStatusPosition");
    case StatusPanel::pnlStatusDimension: return QStringLiteral("pnlStatusDimension");
    }
    return QString();
}

QString NameOf(const QWidget* control)
{
    // A missing control gets a visible word, so that a call without one can still be matched in
    // the log.
    return control ? control->objectName() : QStringLiteral("null");
}

} // namespace

void RecordingLinkExecutor::Execute(const model::MxLinks& links, QPoint point)
{
    // The links are stored first because the run recorded below takes them from m_links, as
    // LinkDescr() does later. The hook comes last, so code called from it already finds this run
    // in the list.
    setLinks(links);
    m_x = qint16(point.x());
    m_y = qint16(point.y());
    runs.push_back({m_links, m_x, m_y});
    if (whileRunning)
        whileRunning();
}

QString RecordingLinkExecutor::LinkDescr()
{
    // Describes the first link alone: data "x" gives "Descrizione: x". Without links, or with an
    // empty list, the result is empty.
    return m_links && !m_links->empty() ? QStringLiteral("Descrizione: ") + m_links->front()->Data() : QString();
}

common::Notice RecordingQuestionnaire::AddNode(qint16 number, const std::shared_ptr<model::classMxNode>&)
{
    calls << QStringLiteral("AddNode %1").arg(number);
    // An empty notice means there is nothing to report; the node itself is ignored.
    return {};
}

runtime::Questionnaire::Selected RecordingQuestionnaire::GetVerifyColl(const model::MxLinks& links, bool,
                                                                       const QString&, qint16, const common::Asker&)
{
    calls << QStringLiteral("GetVerifyColl");
    // Hands back the links it was given, unfiltered, and asks no question, so the caller goes on
    // as if all had been selected.
    return {links, {}};
}

QString FakeFormDocument::Path() const
{
    return common::Utility::GetPath(file);
}

bool FakeFormDatabase::Start(const std::shared_ptr<model::classFrxDocument>& document)
{
    // The folder is stripped, so the expected line does not depend on where the test's temporary
    // files are. The document must not be null.
    m_script.calls << QStringLiteral("Start ") + common::Utility::StripPath(document->FileName());
    return m_script.starts;
}

bool FakeFormDatabase::ExecQuery(const platform::dao::Query& query)
{
    m_script.calls << QStringLiteral("ExecQuery ") + query.Table();
    return m_script.queries;
}

// Viewer and database are given the same script, so a test steers both through one object.
FakeFormViewer::FakeFormViewer(FormScript& script, QWidget* parent)
    : FormViewer(parent), m_script(script), m_database(script)
{
}

void RecordingEditor::setStatusCaption(StatusPanel panel, const QString& caption)
{
    // Gives lines such as "pnlStatusNode 3": panel name, one space, caption.
    calls << PanelName(panel) + QLatin1Char(' ') + caption;
}

void RecordingEditor::setStatusVisible(bool visible)
{
    statusVisible = visible;
    // A bool is written as a number, so showing the bar logs "pnlStatus 1" and hiding it
    // "pnlStatus 0".
    calls << QStringLiteral("pnlStatus %1").arg(visible);
}

void RecordingEditor::PopupMenu(Menu menu)
{
    calls << QStringLiteral("PopupMenu ") + MenuName(menu);
}

void RecordingEditor::setMenuEnabled(Menu menu, bool enabled)
{
    calls << MenuName(menu) + QStringLiteral(" enabled %1").arg(enabled);
}

void RecordingModelEditor::SelectWindow(const std::shared_ptr<model::classMxWindow>& window)
{
    calls << (window ? QStringLiteral("SelectWindow %1").arg(window->Id()) : QStringLiteral("SelectWindow none"));
}

void RecordingModelEditor::SelectObject(const std::shared_ptr<model::ModelObject>& object)
{
    // A null object fails both casts and ends up as "none", as does an object that is neither a
    // button nor a text field.
    if (const auto button = std::dynamic_pointer_cast<model::classMxButton>(object))
        calls << QStringLiteral("SelectObject button %1").arg(button->Id());
    else if (const auto field = std::dynamic_pointer_cast<model::classMxTextField>(object))
        calls << QStringLiteral("SelectObject field %1").arg(field->Id());
    else
        calls << QStringLiteral("SelectObject none");
}

void RecordingModelEditor::DeleteNotPrimaryWindow(const std::shared_ptr<model::classMxLink>& link)
{
    calls << QStringLiteral("DeleteNotPrimaryWindow %1").arg(link->Id());
}

void RecordingMover::ProcessMouseDown(int button, int shift, double x, double y)
{
    // The control is named first, "null" if there is none: button 1, shift 0 at (5, 7) then gives
    // "ProcessMouseDown null 1 0 5 7".
    calls << QStringLiteral("ProcessMouseDown %1 %2 %3 %4 %5").arg(NameOf(control)).arg(button).arg(shift).arg(x).arg(y);
}

void RecordingMover::ProcessMouseMove(int button, int shift, double x, double y, int& left, int& top, int& width,
                                      int& height)
{
    calls << QStringLiteral("ProcessMouseMove %1 %2 %3 %4").arg(button).arg(shift).arg(x).arg(y);
    // The same rectangle is returned whatever the mouse did. Its four values differ, so a caller
    // that mixes up left, top, width and height is noticed.
    left = 1;
    top = 2;
    width = 30;
    height = 40;
}

void RecordingMover::ProcessMouseUp(int button, int shift, double x, double y)
{
    calls << QStringLiteral("ProcessMouseUp %1 %2 %3 %4").arg(button).arg(shift).arg(x).arg(y);
}

void RecordingMover::ProcessKeyDown(int key, int shift)
{
    calls << QStringLiteral("ProcessKeyDown %1 %2 %3").arg(NameOf(control)).arg(key).arg(shift);
    // Codes 37 to 40 are the arrow keys. Whichever is pressed, the control moves 10 to the right:
    // key 38 takes it from (5, 5) to (15, 5). Other keys, or no control, are logged but leave
    // modified as it was.
    const bool arrow = key >= 37 && key <= 40;
    if (control && arrow) {
        control->move(control->x() + 10, control->y());
        modified = true;
    }
}

std::shared_ptr<model::classMxWindow> AddWindowTo(model::classMxNode& node, qint32 kind, const QString& file,
                                                  bool primary, const QRect& place)
{
    auto window = model::classMxWindow::NewOfKind(kind);
    window->Initialize();
    // A failed expectation marks the test as failed but does not stop here; the window is still
    // filled in and returned.
    EXPECT_TRUE(node.AddWindow(window, primary));
    // An empty name is not set, so the window keeps what Initialize() gave it.
    if (!file.isEmpty())
        window->setFileName(file);
    // Left and top are narrowed to 16 bits, so places must stay within -32768 to 32767; width and
    // height are passed on as they are.
    window->setLeft(qint16(place.x()));
    window->setTop(qint16(place.y()));
    window->setWidth(place.width());
    window->setHeight(place.height());
    return window;
}

} // namespace runtimetest
