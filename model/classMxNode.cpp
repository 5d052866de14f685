/*
 * Keeps the windows of one page, finds them by id, control or point, and moves the page to and
 * from its binary record. AddWindow numbers and places a window in the list that the searches then
 * walk. List order is display order, so ClickedWin walks it from the end while the other searches
 * start at the front. The document is held weakly, so the sound methods lock it on each call and
 * report when it is gone. Reading gathers the record in local objects before the node changes.
 */
#include "model/classMxNode.h"
#include "model/Remarks.h"

#include "model/classMxNodeProperties.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"

#include "common/Utility.h"
#include "platform/core/BinaryRecord.h"
#include "platform/core/Error.h"

#include <QRegularExpression>
#include <QWidget>

#include <algorithm>

namespace model {

namespace {

// The smallest window record: its 32-bit kind.
constexpr qint64 kMinimumWindowSize = 4;

// "MxWinImage(2)" -> MxWinImage and 2; a name without index gives -1.
struct ControlName
{
    QString name;
    int index = -1;
};

// The first group is greedy, so only the last bracketed number is split off: "A(1)(2)" gives
// "A(1)" and 2. Digits too large for an int give 0, because toInt returns 0 when it fails.
ControlName SplitControlName(const QString& objectName)
{
    static const QRegularExpression pattern(QStringLiteral("^(.*)\\((\\d+)\\)$"));
    const QRegularExpressionMatch match = pattern.match(objectName);
    if (!match.hasMatch())
        return {objectName, -1};
    return {match.captured(1), match.captured(2).toInt()};
}

} // namespace

classMxNode::classMxNode()
    : m_Prop(std::make_shared<classMxNodeProperties>())
{
}

// The visited and memorized marks and the document stay as they are. The properties are reset in
// place, so a pointer taken from Prop() earlier sees the reset values.
void classMxNode::Initialize()
{
    m_Sound = -1;
    m_State = 1;
    if (!m_Prop)
        m_Prop = std::make_shared<classMxNodeProperties>();
    m_Prop->Initialize();
    m_Win.clear();
}

QString classMxNode::SndFile() const
{
    const auto doc = Doc();
    if (!doc) {
        ReportInternal(QStringLiteral("classMxNode.SndFile: oggetto Doc non assegnato"));
        return QString();
    }
    if (m_Sound == -1)
        return QString();
    return doc->Path() + QLatin1Char('\\') + doc->FileList()->GetItem(m_Sound);
}

void classMxNode::setSndFile(const QString& value)
{
    const auto doc = Doc();
    if (!doc) {
        ReportInternal(QStringLiteral("classMxNode.SndFile: oggetto Doc non assegnato"));
        return;
    }
    // The old name is released by the caller.
    m_Sound = static_cast<qint16>(doc->FileList()->AddItem(common::Utility::MakeRelativeName(doc->Path(), value)));
}

// Starts from the highest id in use and does not look for gaps: with ids 1, 2 and 5 it passes 5 to
// NextId. An empty node passes 0. AddWindow takes a result of 0 as a refusal.
qint16 classMxNode::NewWindowId() const
{
    int highest = 0;
    for (const auto& window : m_Win)
        highest = std::max<int>(highest, window->Id());
    return NextId(highest, QStringLiteral("classMxNode.NewWindowId"));
}

bool classMxNode::AddWindow(const std::shared_ptr<ModelObject>& object, bool primary)
{
    auto window = std::dynamic_pointer_cast<classMxWindow>(object);
    if (!window) {
        ReportInternal(QStringLiteral("classMxNode.AddWindow: oggetto non valido"));
        return false;
    }
    // The id is settled before the window is touched, so a refused window keeps its old id,
    // document and primary mark.
    const qint16 id = NewWindowId();
    if (id == 0)
        return false;
    window->setId(id);
    window->setDoc(m_Doc);
    window->setPrimary(primary);
    // The list runs back to front, so a background must go before the windows it lies behind. In
    // an empty list push_back already puts it first.
    if (window->WinType() == model::classMxWinBackg::kWinType && !m_Win.empty())
        m_Win.insert(m_Win.begin(), window);
    else
        m_Win.push_back(window);
    return true;
}

int classMxNode::PrimaryPresent(qint32 winType) const
{
    // The result is the index plus one, so a match at index 0 gives 1 and cannot be mistaken for
    // the 0 of a failed search.
    for (size_t i = 0; i < m_Win.size(); ++i)
        if (m_Win[i]->WinType() == winType && m_Win[i]->Primary())
            return static_cast<int>(i) + 1;
    return 0;
}

bool classMxNode::setWin(const WindowList& order)
{
    if (order.size() != m_Win.size())
        return false;
    // Windows are compared by pointer. The size test alone is not enough: for a node holding A and
    // B, the order A, A has the right size but counts A twice and is refused.
    for (const auto& window : m_Win)
        if (std::count(order.begin(), order.end(), window) != 1)
            return false;
    m_Win = order;
    return true;
}

// The remaining windows keep their ids and order. Only the node's share of the window is dropped,
// so the object lives on while someone else holds it.
void classMxNode::RemoveWindow(int winId)
{
    const auto it = std::find_if(m_Win.begin(), m_Win.end(),
                                 [winId](const auto& window) { return window->Id() == winId; });
    if (it == m_Win.end()) {
        ReportInternal(QStringLiteral("classMxNode.RemoveWindow: finestra non trovata nel nodo"));
        return;
    }
    m_Win.erase(it);
}

std::shared_ptr<classMxWindow> classMxNode::ClickedWin(float x, float y) const
{
    std::shared_ptr<classMxWindow> candidate;
    for (auto it = m_Win.rbegin(); it != m_Win.rend(); ++it) {
        const auto& window = *it;
        // Left and top edges count as inside, while the right and bottom edges stop one unit
        // short: with Left 100 and Width 50, an x of 100 hits and 149 misses.
        const bool hit = x >= window->Left() && y >= window->top()
            && x < window->Left() + window->Width() - 1 && y < window->top() + window->Height() - 1;
        if (!hit)
            continue;
        candidate = window;
        const QWidget* viewer = window->Viewer();
        // A shown background does not end the walk. isHidden tells only whether the widget itself
        // is hidden, so a viewer inside a hidden parent still ends it.
        if (window->WinType() != model::classMxWinBackg::kWinType && viewer && !viewer->isHidden())
            break;
    }
    return candidate;
}

std::shared_ptr<classMxWindow> classMxNode::FindWinById(int winId) const
{
    for (const auto& window : m_Win)
        if (window->Id() == winId)
            return window;
    return nullptr;
}

// Compares object names, not widget pointers, so another control with the same name finds the
// window too. "MxWinImage(2)" does not match "MxWinImage(3)", but "MxSlide" matches "MxSlide(1)".
// Windows without a viewer are passed over.
std::shared_ptr<classMxWindow> classMxNode::FindWinByViewer(const QWidget* viewer) const
{
    if (!viewer)
        return nullptr;
    const ControlName wanted = SplitControlName(viewer->objectName());
    const bool byNameOnly = wanted.name == QLatin1String("MxSlide");
    for (const auto& window : m_Win) {
        const QWidget* shown = window->Viewer();
        if (!shown)
            continue;
        const ControlName name = SplitControlName(shown->objectName());
        if (name.name == wanted.name && (byNameOnly || name.index == wanted.index))
            return window;
    }
    return nullptr;
}

void classMxNode::PutInFile(platform::BinaryWriter& file) const
{
    file.WriteInt16(m_Sound);
    file.WriteInt32(m_State);
    m_Prop->PutInFile(file);
    file.WriteInt32(static_cast<qint32>(m_Win.size()));
    for (const auto& window : m_Win) {
        // The kind goes ahead of the window's own record because GetFromFile needs it to choose
        // the class to create.
        file.WriteInt32(window->WinType());
        window->PutInFile(file);
    }
}

void classMxNode::GetFromFile(platform::BinaryReader& file)
{
    // Read into new objects; the node takes them only once the whole record
    // was read, so that a failed read leaves it as it was.
    const qint16 sound = file.ReadInt16();
    const qint32 state = file.ReadInt32();
    // The copy shares the start-link collection with the node's properties. That does no harm to
    // them, since reading puts a new collection in the copy instead of filling the shared one.
    classMxNodeProperties prop = *m_Prop;
    prop.GetFromFile(file);
    WindowList windows;
    const qint32 count = file.ReadInt32();
    if (count > 0) {
        // Each window takes at least the 4 bytes of its kind, so a count of 1000 stands for 4000
        // bytes or more. A count of zero or below skips the block and gives a node without
        // windows.
        file.CheckCount(count, kMinimumWindowSize);
        for (qint32 i = 0; i < count; ++i) {
            const qint32 winType = file.ReadInt32();
            auto window = classMxWindow::NewOfKind(winType);
            if (!window) {
                // The records do not give their length: reading on would
                // take the rest of this window for the next node.
                const QString message = QStringLiteral("classMxNode.GetFromFile: tipo di finestra non riconosciuto");
                ReportInternal(message);
                throw platform::Error(platform::ErrorNumber::BadFileFormat,
                                      QStringLiteral("tipo di finestra non riconosciuto"),
                                      QStringLiteral("classMxNode.GetFromFile"));
            }
            window->setWinType(winType);
            // The document is set before the window reads its record, so it is already there
            // during the read.
            window->setDoc(m_Doc);
            window->GetFromFile(file);
            windows.push_back(std::move(window));
        }
    }
    // Nothing is read from here on. The properties are assigned into the existing object, so
    // pointers handed out by Prop() still point to the node's current properties.
    m_Sound = sound;
    m_State = state;
    *m_Prop = prop;
    m_Win = std::move(windows);
}

} // namespace model
