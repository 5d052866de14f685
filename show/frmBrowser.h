#pragma once

#include "platform/ui/ControlArray.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QDrag;
class QLabel;
class QMimeData;
class QScrollBar;

namespace mx3d {
class MxCoolButton;
class MxPanel;
} // namespace mx3d

namespace show {

// "Inserimento veloce": the pictures of a folder five at a time, as
// thumbnails decoded at the size they show, each with its file's name under
// it. A thumbnail dragged onto the editing surface goes there as an image (a
// file drop). A tool window over the main window, with its title and close
// button but without minimise and maximise buttons and without a task-bar
// entry, first placed at the right of the work area; shown without being
// modal.
class frmBrowser : public QWidget
{
    Q_OBJECT

public:
    // The picture extensions the browser lists, compared in lower case.
    static const QStringList& PictureExtensions();
    static constexpr int kShown = 5;

    // Takes the program's current folder and shows its first pictures.
    explicit frmBrowser(QWidget* owner);
    ~frmBrowser() override;

    mx3d::MxCoolButton* cmbApri;
    mx3d::MxPanel* pnlStatus;
    mx3d::MxPanel* ImgCnt;
    // The strip that names thumbnail k's file, under its picture.
    platform::ControlArray<mx3d::MxPanel> Diapo{QStringLiteral("Diapo")};
    platform::ControlArray<QLabel> imgPrev{QStringLiteral("imgPrev")};
    QScrollBar* VScroll;

    const QString& Folder() const { return m_folder; }
    // The folder's pictures in their order (by name, without regard to case).
    const QStringList& Pictures() const { return m_pictures; }

    // Lists a folder's pictures and shows them from the first.
    void ReadFolder(const QString& folder);
    // Shows the thumbnails from the scroll bar's value on.
    void ShowThumbnails();
    // "Cambia cartella".
    void cmbApri_Click();
    // The status line and counter for thumbnail k under the mouse.
    void ShowDetails(int k);
    // The folder's path in the status line, as the system writes it.
    void ShowFolderStatus();

    // What dragging thumbnail k carries: the picture as a file.
    QMimeData* DragData(int k) const;
    // Runs a drag that has been set up; tests deliver the drop themselves.
    using DragRunner = std::function<void(QDrag& drag)>;
    static DragRunner setDragRunner(DragRunner runner);

    // The browser of the running program, made and shown at first use.
    static frmBrowser& Show(QWidget* owner);
    static frmBrowser* Loaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void PlaceBeside(QWidget* owner);
    void SetCounter(int number);
    void SetStatus(const QString& text);
    void StartDrag(int k);

    QString m_folder;
    QStringList m_pictures;
    QPoint m_pressAt;
    int m_pressed = -1;
};

} // namespace show
