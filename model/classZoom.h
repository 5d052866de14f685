#pragma once

#include "model/ModelObject.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtGlobal>

namespace model {

// How an image window in zoom mode lets the user look at its picture: the
// initial zoom, the mouse operations allowed (0 none, 1 zoom, 2 move,
// 3 both), how zooming works (0 area selection, 1 manual click, 2 automatic
// click, 3 magnifier) and how moving works (0 manual, 1 automatic).
//
// Record (24 bytes): ActionMode i32, MoveMode i32, ZoomMode i32, Active
// Bool16, Factor i16, GlassesHeight i16, GlassesWidth i16, GlassesFactor
// i16, MoveStep i16. Read without range checks.
class classZoom : public ModelObject
{
public:
    QString ClassName() const override { return QStringLiteral("classZoom"); }

    // The defaults; WinImage and Modified stay as they are.
    void Initialize();

    qint16 Factor() const { return m_Factor; }
    void setFactor(int value); // initial zoom in percent, 1 to 1000
    qint16 GlassesFactor() const { return m_GlassesFactor; }
    void setGlassesFactor(int value) { m_GlassesFactor = static_cast<qint16>(value); }
    qint16 GlassesHeight() const { return m_GlassesHeight; }
    void setGlassesHeight(int value) { m_GlassesHeight = static_cast<qint16>(value); }
    qint16 GlassesWidth() const { return m_GlassesWidth; }
    void setGlassesWidth(int value) { m_GlassesWidth = static_cast<qint16>(value); }
    qint16 MoveStep() const { return m_MoveStep; }
    void setMoveStep(int value) { m_MoveStep = static_cast<qint16>(value); }
    // The picture is shown at the initial zoom (else fitted to the window).
    bool Active() const { return m_Active; }
    void setActive(bool value) { m_Active = value; }
    // The image window viewer that the dialog drives while it is open.
    void setWinImage(QObject* viewer) { m_WinImage = viewer; }
    qint32 ActionMode() const { return m_ActionMode; }
    void setActionMode(qint32 value) { m_ActionMode = value; }
    qint32 MoveMode() const { return m_MoveMode; }
    void setMoveMode(qint32 value) { m_MoveMode = value; }
    qint32 ZoomMode() const { return m_ZoomMode; }
    void setZoomMode(qint32 value) { m_ZoomMode = value; }

    bool Modified() const { return m_Modified; }
    void ShowDialog();

    void PutInFile(platform::BinaryWriter& file) const;
    void GetFromFile(platform::BinaryReader& file);

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO&& io);

    bool m_Active = false;
    qint16 m_Factor = 0;
    qint32 m_ActionMode = 0;
    qint32 m_ZoomMode = 0;
    qint32 m_MoveMode = 0;
    qint16 m_GlassesWidth = 0;
    qint16 m_GlassesHeight = 0;
    qint16 m_GlassesFactor = 0;
    qint16 m_MoveStep = 0;
    QPointer<QObject> m_WinImage;
    bool m_Modified = false;
};

} // namespace model
