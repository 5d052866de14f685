#pragma once

#include "designer/ObjectDialog.h"

#include <QStringList>
#include <QVector>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QPushButton;
class QSlider;

namespace model {
class classMovement;
} // namespace model

namespace platform::backdrop {
class AnimatedButton;
class Backdrop;
} // namespace platform::backdrop

namespace platform::fx {
class FxLabel;
} // namespace platform::fx

namespace show::dialogs {

// "Proprietà - Animazione": the frame list of an animation (add, remove,
// duplicate, reverse, drag a row onto another), its playing settings and
// its movement, tried out on the animated button rivPreview. The dialog
// works on its own copies of the frame list and the movement record.
//
// Closing the dialog while the movement plays requests the stop first.
class frmAnimationProp : public designer::ObjectDialog
{
    Q_OBJECT

public:
    explicit frmAnimationProp(QWidget* parent = nullptr);
    ~frmAnimationProp() override;

    model::classMovement& MoveEffect() { return *m_moveEffect; }
    void setMoveEffect(const model::classMovement& movement);
    const QStringList& FrameList() const { return m_frames; }
    void setFrameList(const QStringList& frames) { m_frames = frames; }
    void setDocPath(const QString& folder) { m_docPath = folder; }

    // Builds the rows and loads the preview again from the frame list.
    void BuildList();
    // The row of frame n (1 on), or null when its file is missing.
    QLabel* Row(int frame) const;
    int Selected() const { return m_selected; }
    void SelectRow(int frame);
    // A dragged row held over frame n's row (scrolling the list), and its
    // drop there.
    void DragOver(int frame);
    void DropOn(int frame);
    int DragCount() const { return m_dragCount; }
    // Plays the movement as a mode choice does.
    void PlayMovement();
    bool Playing() const { return m_playing; }

    QTabWidget* tabProperties;
    QFrame* MxPanel;
    QWidget* pnlList;
    platform::ScrollBar* vsbList;
    QPushButton* cmdAdd;
    QPushButton* cmdRemove;
    QPushButton* cmdDuplicate;
    QPushButton* cmdReverse;
    QPushButton* cmdTry;
    QCheckBox* chkAutoPlay;
    QCheckBox* chkEnabled;
    QCheckBox* chkRepeat;
    QCheckBox* chkTransparent;
    QLabel* lblTransparentColor;
    QLineEdit* txtFrequency;
    QSlider* sldFrequency;
    QComboBox* cboMovMode;
    QCheckBox* chkStopAtEnd;
    QLineEdit* txtJumpImage;
    platform::ScrollBar* vsbJumpImage;
    QLineEdit* txtMovStep;
    QSlider* sldMovStep;
    QLineEdit* txtFocus;
    platform::backdrop::Backdrop* pgsPreview;
    platform::backdrop::AnimatedButton* rivPreview;
    platform::fx::FxLabel* fxtPreview;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

protected:
    void OnActivate() override;
    void OnUnload() override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildGeneral(QWidget* page);
    void BuildSettings(QWidget* page);
    void BuildMovement(QWidget* page);
    void LoadPreview();
    void StopTrial();
    void ClearSelection();
    void AddFrame();
    void RemoveFrame();
    void DuplicateFrame();
    void ReverseFrames();
    int RowHeight() const;
    int VisibleRows() const;
    int FrameAt(QPoint globalPosition) const;
    void RequestStop();

    std::unique_ptr<model::classMovement> m_moveEffect;
    QStringList m_frames;
    QString m_docPath;
    QVector<QLabel*> m_rows;
    QLabel* m_firstRow = nullptr;
    int m_selected = -1;
    int m_dragCount = 0;
    int m_dragFrom = -1;
    bool m_playing = false;
};

} // namespace show::dialogs
