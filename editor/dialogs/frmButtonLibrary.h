#pragma once

#include "editor/dialogs/DialogSupport.h"

#include "platform/ui/ControlArray.h"

#include <QString>
#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace common {
class classRefCntArray;
} // namespace common

namespace model {
class classButtonLibrary;
class classMxButton;
} // namespace model

namespace mx3d {
class MxPanel;
} // namespace mx3d

namespace platform {
class ScrollBar;
namespace backdrop {
class Backdrop;
} // namespace backdrop
namespace fx {
class FxShape;
} // namespace fx
} // namespace platform

namespace editor {

// "Libreria di pulsanti": the library's buttons by category (five kinds of
// look, each with five outlines), drawn as live previews in a scrolling
// column. The author adds the button being edited (once per opening),
// deletes a library button, makes one a favourite or takes one: restyling
// the edited button, or inserting it into the window selected in the editor.
// Adding, deleting and favourites take effect whichever button closes it.
class frmButtonLibrary : public PropertyDialog
{
    Q_OBJECT

public:
    // Space between two previews, twips.
    static constexpr int kPreviewGap = 150;

    explicit frmButtonLibrary(QWidget* parent = nullptr);
    ~frmButtonLibrary() override;

    void setLibrary(model::classButtonLibrary* library) { m_library = library; }
    const std::shared_ptr<model::classMxButton>& Button() const { return m_button; }
    void setButton(const std::shared_ptr<model::classMxButton>& button) { m_button = button; }
    void setFileList(const std::shared_ptr<common::classRefCntArray>& list) { m_fileList = list; }
    void setFontList(const std::shared_ptr<common::classRefCntArray>& list) { m_fontList = list; }
    // Without favourites cmdFavorite stays disabled and does nothing.
    void setFavourites(bool value);
    // Without it "&Prendi" with no button handed in closes with OK and
    // changes nothing.
    void setInsertIntoWindow(bool value) { m_insertIntoWindow = value; }

    // What a click on the tree entry of the key does.
    void ClickEntry(const QString& key);
    // What a press of the left button on preview element index does.
    void PressPreview(int index, const QPoint& pixel);
    // The selected preview element, -1 for none.
    int Selected() const { return m_selected; }
    // The library position (from 1) a preview element shows.
    int PositionOf(int index) const;
    // The element that shows library position p (from 1), or null.
    platform::fx::FxShape* PreviewOf(int position) const;

    mx3d::MxPanel* pnlPanel = nullptr;
    QTreeWidget* trvCategories = nullptr;
    QWidget* picScroller = nullptr;
    platform::backdrop::Backdrop* rivContainer = nullptr;
    platform::ControlArray<platform::fx::FxShape> fxsButton{QStringLiteral("fxsButton")};
    platform::fx::FxShape* fxsSelected = nullptr;
    platform::ScrollBar* vsbScroll = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdFavorite = nullptr;
    QPushButton* cmdInport = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnUnload() override;

private:
    void trvCategories_NodeClick(QTreeWidgetItem* item);
    void RebuildPreviews();
    void ClearSelection();
    bool SubEntry(int& category, int& entry) const;
    std::shared_ptr<model::classMxButton> SelectedButton() const;
    QString Folder() const;
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdFavorite_Click();
    void cmdInport_Click();
    bool InsertIntoWindow(const std::shared_ptr<model::classMxButton>& chosen, const QString& upPath,
                          const QString& downPath, const QString& fontName);

    model::classButtonLibrary* m_library = nullptr;
    std::shared_ptr<model::classMxButton> m_button;
    std::shared_ptr<common::classRefCntArray> m_fileList;
    std::shared_ptr<common::classRefCntArray> m_fontList;
    int m_selected = -1;
    bool m_added = false;
    bool m_favourites = true;
    bool m_insertIntoWindow = true;
};

} // namespace editor
