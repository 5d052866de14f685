#pragma once

#include "model/ModelObject.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class QWidget;

namespace model {

class classMxNodeProperties;
class classMxWindow;
class classOvdDocument;

// One page of a document: its sound, its state, its properties and its
// windows in display order, back to front (a background window first).
//
// Record: sound i16 (FileList index, -1 none), State i32, the properties
// record, window count i32, then per window WinType i32 and its own record.
class classMxNode : public ModelObject
{
public:
    using WindowList = std::vector<std::shared_ptr<classMxWindow>>;

    classMxNode();

    QString ClassName() const override { return QStringLiteral("classMxNode"); }

    // No sound, State 1, properties reset, no windows.
    void Initialize();

    // The node sound as a full path ("" for none); setting stores its
    // position in the document's FileList. Both need Doc.
    QString SndFile() const;
    void setSndFile(const QString& value);
    qint16 SoundIndex() const { return m_Sound; }
    // 1 in use, 0 free slot.
    qint32 State() const { return m_State; }
    void setState(qint32 value) { m_State = value; }
    // Marks of the navigator; not stored.
    bool Visited() const { return m_Visited; }
    void setVisited(bool value) { m_Visited = value; }
    bool Memorized() const { return m_Memorized; }
    void setMemorized(bool value) { m_Memorized = value; }

    const std::shared_ptr<classMxNodeProperties>& Prop() const { return m_Prop; }
    const WindowList& Win() const { return m_Win; }
    // Puts the node's windows in a new order. The order must hold the same
    // windows, each once; anything else is refused (False) and the node
    // keeps its order.
    bool setWin(const WindowList& order);
    std::shared_ptr<classOvdDocument> Doc() const { return m_Doc.lock(); }
    void setDoc(const std::shared_ptr<classOvdDocument>& doc) { m_Doc = doc; }

    // Numbers the window, gives it the node's Doc and its primary mark, and
    // appends it; a background window goes first. False when refused.
    bool AddWindow(const std::shared_ptr<ModelObject>& window, bool primary);
    // 1-based position of the first primary window of the kind, 0 when none.
    int PrimaryPresent(qint32 winType) const;
    void RemoveWindow(int winId);
    // The window hit at a point in twips: the frontmost one on screen, or
    // the frontmost hit when none of them is on screen.
    std::shared_ptr<classMxWindow> ClickedWin(float x, float y) const;
    std::shared_ptr<classMxWindow> FindWinById(int winId) const;
    // The window shown by the control: same name "name(i)" and index (the
    // stage viewer "MxSlide" by name alone).
    std::shared_ptr<classMxWindow> FindWinByViewer(const QWidget* viewer) const;

    // A window kind that names no window class fails the read: reported,
    // then thrown, and the node keeps what it held before.
    void PutInFile(platform::BinaryWriter& file) const;
    void GetFromFile(platform::BinaryReader& file);

private:
    qint16 NewWindowId() const;

    qint32 m_State = 0;
    qint16 m_Sound = 0;
    bool m_Visited = false;
    bool m_Memorized = false;
    std::shared_ptr<classMxNodeProperties> m_Prop;
    WindowList m_Win;
    std::weak_ptr<classOvdDocument> m_Doc;
};

} // namespace model
