#pragma once

#include "model/ModelObject.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace model {

class classOvdDocument;

// The member set that the eight window kinds share, so that the node, the
// editor and the runtime address any window whatever its kind. Kinds
// (WinType): 0 background, 1 picture browser, 2 database, 3 image,
// 4 Internet, 5 movie, 6 OLE object, 7 text.
class classMxWindow : public ModelObject
{
public:
    using Creator = std::function<std::shared_ptr<classMxWindow>()>;

    // A new window of the kind, or null for a code that names no kind.
    static std::shared_ptr<classMxWindow> NewOfKind(qint32 winType);
    // Which class a kind code creates; each window class installs its own.
    static void SetKindCreator(qint32 winType, Creator creator);

    qint32 WinType() const { return m_WinType; }
    void setWinType(qint32 value) { m_WinType = value; }
    // Unique within the node, given by the node.
    qint16 Id() const { return m_Id; }
    void setId(qint16 value) { m_Id = value; }
    // Shown in the stage's fixed viewer of its kind.
    bool Primary() const { return m_Primary; }
    void setPrimary(bool value) { m_Primary = value; }
    std::shared_ptr<classOvdDocument> Doc() const { return m_Doc.lock(); }
    void setDoc(const std::weak_ptr<classOvdDocument>& doc) { m_Doc = doc; }

    // Place and size on the stage, in twips.
    qint16 Left() const { return m_Left; }
    void setLeft(qint16 value) { m_Left = value; }
    qint16 top() const { return m_top; }
    void setTop(qint16 value) { m_top = value; }
    qint16 Width() const { return m_Width; }
    void setWidth(qint16 value) { m_Width = value; }
    qint16 Height() const { return m_Height; }
    void setHeight(qint16 value) { m_Height = value; }

    // The control that shows the window while it is shown; never stored.
    QWidget* Viewer() const { return m_Viewer; }
    void setViewer(QWidget* viewer) { m_Viewer = viewer; }

    // The window's own record (without WinType, which the node writes).
    virtual void PutInFile(platform::BinaryWriter& file) const = 0;
    virtual void GetFromFile(platform::BinaryReader& file) = 0;

private:
    qint32 m_WinType = 0;
    qint16 m_Id = 0;
    bool m_Primary = false;
    std::weak_ptr<classOvdDocument> m_Doc;
    qint16 m_Left = 0;
    qint16 m_top = 0;
    qint16 m_Width = 0;
    qint16 m_Height = 0;
    QPointer<QWidget> m_Viewer;
};

// Installs the creators of the window classes; called once, before the
// first window is created by kind.
void InstallWindowKinds();

} // namespace model
