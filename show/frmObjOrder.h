#pragma once

#include "common/DialogForm.h"
#include "platform/ui/ControlArray.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class QFrame;
class QMouseEvent;
class QRect;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mx3d {
class MxPanel;
} // namespace mx3d

namespace platform {
class ScrollBar;
} // namespace platform

namespace platform::fx {
class FxControl;
class FxLabel;
class FxPicture;
class FxRotText;
class FxShape;
} // namespace platform::fx

namespace model {
class SlideObject;
class classPlyDocument;
} // namespace model

namespace show {

class LabelRows;

// "Ordine di visualizzazione": the objects of the current slide, one label
// row each in display order, which the author reorders by dragging the
// selected row onto another; the selected object alone in a preview; and a
// menu panel of the selected object's property dialogs. It works on the
// slide itself: every move and confirmed change takes effect at once, and
// Modified tells the caller.
class frmObjOrder : public common::DialogForm
{
    Q_OBJECT

public:
    // The template row, twips; rows stand this far apart.
    static constexpr int kRowWidth = 3465;
    static constexpr int kRowHeight = 210;
    static constexpr int kRowGap = 15;
    // The preview box inside the preview frame, twips.
    static constexpr int kBoxLeft = 165;
    static constexpr int kBoxTop = 240;
    static constexpr int kBoxWidth = 3225;
    static constexpr int kBoxHeight = 2565;

    explicit frmObjOrder(std::shared_ptr<model::classPlyDocument> slide, QWidget* parent = nullptr);
    ~frmObjOrder() override;

    // The language of text rows and previews.
    void setCountry(qint32 code);
    qint32 Country() const { return m_country; }
    bool Modified() const { return DialogForm::Modified(); }

    // The row text of an object.
    QString RowText(const model::SlideObject& object) const;
    // Builds the rows again.
    void BuildRows();
    // A press and a click on a row, as the mouse gives them.
    void SelectRow(int row);
    int SelectedRow() const { return m_selected; }
    // The row's look: highlight colours, and whether it drags at a press.
    bool RowHighlighted(int row) const;
    bool RowDragsAtPress(int row) const;
    // Moves the object of row s to stand at row n (a drop of row s on row n).
    void MoveObject(int source, int target);
    // Prepares the row menu for the selected object; entries 0 to 5.
    void PrepareMenu();
    // Runs an entry of the row menu on the selected object.
    void RunEntry(int entry);
    // The menu entry under the mouse, -1 none.
    int MenuItem() const { return m_menuItem; }
    int DragOverCount() const;

    // ---- events
    void lblListItem_MouseDown(int row);
    void lblListItem_Click(int row);
    void lblListItem_DragOver(int row);
    void lblListItem_DragDrop(int row, int source);
    void vsbScrollBar_Change();
    void cmbProperties_Click();
    void lblMenu_MouseMove(int entry);
    void lblMenu_Click(int entry);

    QLabel* Label1;
    mx3d::MxPanel* pnlList;
    QWidget* picScrollContainer;
    QWidget* picScroll;
    platform::ControlArray<QLabel> lblListItem{QStringLiteral("lblListItem")};
    platform::ScrollBar* vsbScrollBar;
    QGroupBox* fmePreview;
    platform::fx::FxPicture* fxiImage;
    platform::fx::FxLabel* fxtText;
    platform::fx::FxRotText* fxrRotatText;
    platform::fx::FxShape* FxsShape;
    QPushButton* cmbProperties;
    QPushButton* CmbOK;
    QPushButton* CmbAnnulla;
    mx3d::MxPanel* pnlObjMenu;
    platform::ControlArray<QLabel> lblMenu{QStringLiteral("lblMenu")};
    QFrame* linMenu;
    QLineEdit* txtFocus;

protected:
    void OnActivate() override;
    void OnUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::shared_ptr<model::SlideObject> Selected() const;
    void HideMenu();
    void SetEntryLook(int entry, bool highlight);
    void ShowPreview();
    void DrawPreview();
    platform::fx::FxControl* FillPreview(model::SlideObject& object, const QRect& box, double factor);

    std::shared_ptr<model::classPlyDocument> m_slide;
    LabelRows* m_rows;
    qint32 m_country = 0;
    int m_selected = -1;
    int m_menuItem = -1;
    bool m_previewPending = false;
};

} // namespace show
