#pragma once

#include "common/DialogForm.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

namespace model {
class SlideObject;
class classPlyDocument;
} // namespace model

namespace show {

// "Ordine di visualizzazione": the objects of the current slide, one row
// each in display order, which the author reorders by dragging rows; the
// selected object alone in a preview; and the menu of the selected object's
// property dialogs. It works on the slide itself: every move and confirmed
// change takes effect at once, and Modified tells the caller.
class frmObjOrder : public common::DialogForm
{
    Q_OBJECT

public:
    explicit frmObjOrder(std::shared_ptr<model::classPlyDocument> slide, QWidget* parent = nullptr);
    ~frmObjOrder() override;

    // The language of text rows and previews.
    void setCountry(qint32 code);
    bool Modified() const { return DialogForm::Modified(); }

    // The row text of an object.
    QString RowText(const model::SlideObject& object) const;
    // Builds the rows again.
    void BuildRows();
    // Selects a row (from 1) as a press on it does, and shows its preview.
    void SelectRow(int row);
    int SelectedRow() const { return m_selected; }
    // Moves the object of row s to stand at row n (a drop of row s on row n).
    void MoveObject(int source, int target);
    // Prepares the row menu for the selected object; entries 0 to 5.
    void PrepareMenu();
    // Runs an entry of the row menu on the selected object.
    void RunEntry(int entry);

    QLabel* Label1;
    QListWidget* pnlList;
    QGroupBox* fmePreview;
    QLabel* imgPreview;
    QPushButton* cmbProperties;
    QPushButton* CmbOK;
    QPushButton* CmbAnnulla;
    QMenu* pnlObjMenu;
    std::array<QAction*, 6> lblMenu{};

protected:
    void OnActivate() override;
    void OnUnload() override;

private:
    std::shared_ptr<model::SlideObject> Selected() const;
    void ShowPreview();
    void DrawPreview();
    void RowsMoved(int from, int to);

    std::shared_ptr<model::classPlyDocument> m_slide;
    qint32 m_country = 0;
    int m_selected = -1;
    bool m_building = false;
    bool m_previewPending = false;
};

} // namespace show
