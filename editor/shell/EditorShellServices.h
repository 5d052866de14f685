#pragma once

#include "common/EditorServices.h"

#include <QElapsedTimer>

namespace editor {

// The editor shell's services to the lower layers, over the main window
// frmMain and the editor's Global procedures. The places the order summary
// counts from (MainWindowPlace, ToolPanelHeight, StageFormPlace) keep the
// neutral answers of common::EditorServices.
class EditorShellServices : public common::EditorServices
{
public:
    bool AskSaveChanges() override;
    void EnterEditMode() override;
    void FindTextInNode(bool continueSearch) override;
    int InsertWindow(qint32 winType, const QString& file, bool primary) override;
    void InsertDraggedButton(int number, int x, int y) override;
    void OpenDocument(const QString& file, int node, bool storeNode) override;
    void QuitApplication() override;
    bool SaveOleWindows() override;
    bool SaveTextWindows() override;
    void SetWinPositionMode(bool on) override;
    void UpdateNodeStatus() override;

    void setStatusCaption(StatusPanel panel, const QString& caption) override;
    bool StatusVisible() const override;
    void setStatusVisible(bool visible) override;
    void setStatusLabel(const QString& caption) override;
    void setStatusValue(int percent) override;
    void PopupMenu(Menu menu) override;
    void setMenuEnabled(Menu menu, bool enabled) override;
    void setMenuCaption(Menu menu, const QString& caption) override;
    bool AskSaveRoute(SaveRouteOptions& options) override;
    QSize InnerSize() const override;
    bool SetFocus() override;
    void setBottomBarButton1(bool enabled) override;
    void PlaySound(const QString& file) override;

private:
    // When the loading bar was last painted at once.
    QElapsedTimer m_statusPainted;
};

} // namespace editor
