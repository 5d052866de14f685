#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <memory>
#include <utility>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;

namespace mx3d {
class MxPanel;
} // namespace mx3d

namespace platform {
class CommonDialog;
} // namespace platform

namespace platform::ipc {
class LinkClient;
class LinkExecuteRequest;
class LinkServer;
} // namespace platform::ipc

namespace text {

class ToolBar;
class frmBuilder;

// The editor's main window: the menus, the tool bar and the format bar
// stacked at the top (picToolBars), the document window frmBuilder in the
// client area, and the status bar with its cells. It serves the link
// "Brevano Text|BrevanoText" to the authoring program and holds the client
// (lblDDE) that gives a text back.
//
// Menu entries are QActions named after the menu objects (a whole menu's
// QAction is its menuAction); tool-bar buttons are found by their position.
class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    // Heights in twips of the two bars and of the status bar.
    static constexpr int kBarHeight = 420;
    static constexpr int kStatusBarHeight = 360;

    // The window's load: bars made flat, the find settings cleared, the font
    // lists filled, the document window loaded without a document, the
    // settings read, the menus set and the link served.
    frmMain();
    ~frmMain() override;

    // The document window, null while it is unloaded.
    frmBuilder* Builder() const;
    // The document window, loaded when it is not.
    frmBuilder* LoadBuilder();
    // Closes the document window with the save prompt; False when the
    // user cancelled it. Without a document window: True.
    bool UnloadBuilder();

    // Shows the commands that need a document only while one is open.
    void SetMenu();
    // Shows a font in the name box as the installed list spells it (found
    // whatever the case); a font the list lacks shows under its own name.
    void ShowFontName(const QString& name);
    // With no text open the name box shows the font a new text starts with.
    void ShowDefaultFontName();
    // Stacks the shown bars and lays the window out again.
    void SetUpToolBars();
    // Lays the window out again after the ruler's bar came or went.
    void LayOutRuler();
    // The background colour (0x00BBGGRR) of the document window and its text.
    void ApplyBackColor(quint32 colour);
    // A menu entry, a separator or a whole menu by its name ("mfsave").
    QAction* Menu(const QString& name) const;

    // Stops serving the link; requests are no longer heard.
    void StopServing();
    // Unloads the window at the end of the quit sequence.
    void Unload();

    // The link requests of the authoring program, as the window serves them.
    void Form_LinkExecute(platform::ipc::LinkExecuteRequest& request);
    bool Form_LinkActivate();
    void Form_LinkError(int linkError);

    // ---- menus
    QMenu* mfile;
    QAction *mfnew, *mfoa, *mfb3, *mfsave, *mfsaa, *mfb1, *mfprints, *mfprint, *mfb2, *mfOrvanto, *mfexit;
    QMenu* medit;
    QAction *meundo, *mb0, *mecopy, *mecut, *mepaste, *meclear, *meb1, *meSearch, *meSearchAgain;
    QMenu* mVisualizza;
    QAction *mofile, *meb4, *mToolbar, *mFormatBar, *mToolTab, *mToolStato, *meb6, *mPageParts;
    QMenu* mInserisci;
    QAction *mInter, *medate, *mfppic, *meText, *mfpoo, *mfEquat;
    QMenu* mcharacter;
    QAction *mcfonts, *mpborder;
    QMenu* mcAlignement;
    QAction *mcAlignLeft, *mcAlignCenter, *mcAlignRight, *mcAlignJustified;
    QAction *mcb0, *mcshadow, *mcunderline, *mcb1, *mcenlarge, *mcreduce, *meswitchC, *mcb2, *mccleara;
    QMenu* mhelp;
    QAction *mhContents, *mhSearch, *meb5, *mneWWW, *meMailTo, *me6, *mhabout;

    // ---- bars
    QWidget* picToolBars;
    mx3d::MxPanel* mxpToolBar;
    ToolBar* tlbToolBar;
    QFrame* fmeToolBar;
    mx3d::MxPanel* mxpFormatBar;
    QComboBox* CboFontName;
    QComboBox* CboFontDim;
    ToolBar* tlbFormatBar;
    QFrame* fmeFormatBar;
    platform::CommonDialog* dlgDialog;
    QLabel* lblDDE;
    QFrame* LinBar;

    // ---- status bar
    QFrame* pnlStatusBar;
    mx3d::MxPanel* MxpPanel1;
    QLabel *LblPag, *LblSez;
    mx3d::MxPanel* MxpPanel2;
    QLabel *LblRi, *LblCc, *LblSel, *LblLinea;
    mx3d::MxPanel* MxpDescr;
    QWidget* PicPuls;
    ToolBar* tlbBottomBar;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the window (frmMainBars.cpp).
    void MakeMenus();
    void MakeToolBars();
    void MakeStatusBar();
    // A cell of the status bar and its labels, each with the widest text it
    // shows (empty for a label that only moves along).
    struct StatusCell
    {
        QWidget* panel;
        QList<std::pair<QLabel*, QString>> labels;
    };
    void FitStatusCells(const QList<StatusCell>& cells, QWidget* after);
    void ConnectCommands();
    void Serve();

    // The window's events.
    void Form_Activate();
    void Form_Resize();
    void pnlStatusBar_Resize();
    void LayOut();
    void ShowDescription(QObject* watched);

    // The commands (frmMainCommands.cpp).
    void mfnew_Click();
    void mfoa_Click();
    void mfsave_Click();
    void mfsaa_Click();
    void mfprints_Click();
    void mfprint_Click();
    void mfOrvanto_Click();
    void mfexit_Click();
    void meundo_Click();
    void meclear_Click();
    void meSearch_Click();
    void meSearchAgain_Click();
    void mofile_Click();
    void ToggleBar(QAction* entry);
    void mPageParts_Click();
    void mInter_Click();
    void medate_Click();
    void mfppic_Click();
    void meText_Click();
    void mfpoo_Click();
    void mfEquat_Click();
    void mcharacter_Show();
    void mcfonts_Click();
    void mpborder_Click();
    void mcAlign_Click(int alignment);
    void mcshadow_Click();
    void mcunderline_Click();
    void meswitchC_Click();
    void mccleara_Click();
    void mhContents_Click();
    void mhSearch_Click();
    void mneWWW_Click();
    void meMailTo_Click();
    void mhabout_Click();
    void tlbToolBar_ButtonClick(int position);
    void tlbFormatBar_ButtonClick(int position);
    void CboFontName_Click();
    void CboFontDim_Click();
    void OpenHelp(int command);

    QPointer<frmBuilder> m_builder;
    QWidget* m_client = nullptr; // the area the document window fills
    std::unique_ptr<platform::ipc::LinkServer> m_server;
    platform::ipc::LinkClient* m_link = nullptr; // lblDDE's link
    bool m_unloading = false;
    bool m_serving = false; // a link request is being served
    bool m_findRepeat = false; // "Tro&va successivo" is searching again
};

} // namespace text
