#pragma once

#include "model/classMxLink.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <memory>

// The property dialogs that model records open from ShowDialog. The model
// fills an exchange named after the dialog's controls, the opener shows the
// dialog modally and, when the dialog was confirmed (its Tag is "Ok") and its
// own Modified is True, leaves the controls' values in the exchange and
// answers true. The editor installs the real dialogs (ModelServices); the
// player has dialogs disabled, and ShowDialog is then an empty operation.
namespace model {

// frmGradient ("Sfumatura").
struct GradientDialog
{
    qint32 lblStartColor = 0; // back colours: the start and end colours, both ways
    qint32 lblEndColor = 0;
    int vsbSteps = 16;        // set: the steps, 2 to 256
    QString txtSteps;         // read back: the steps as typed
    int cboStyle = 0;         // the style, 0 to 19, both ways
};

// frmFxBorder ("Proprietà - Bordo"). The preview label fxiPreview shows the
// border colour and the four band colours given here.
struct FxBorderDialog
{
    int vsbBorderWidth = 0;   // set, 0 to 255
    QString txtBorderWidth;   // read back
    qint32 lblBorderColor = 0;
    int cboInnerStyle = 0;    // 0 "Nessuno", 1 "Bassorilievo", 2 "Altorilievo"
    int cboOuterStyle = 0;
    int cboInnerGrad = 0;     // 0 "Nessuna", 1 "Singola", 2 "Doppia"
    int cboOuterGrad = 0;
    int vsbInnerWidth = 1;    // set, 1 to 30
    int vsbOuterWidth = 1;
    QString txtInnerWidth;    // read back
    QString txtOuterWidth;
    qint32 lblInnerColor1 = 0;
    qint32 lblInnerColor2 = 0;
    qint32 lblOuterColor1 = 0;
    qint32 lblOuterColor2 = 0;
};

// What the effect dialog's preview picture carries both ways: every setting
// beyond the main list and sliders.
struct FxEffectPreview
{
    int MEffect = 0, MGrain = 5, MDelay = 10;
    int DMode = 0, DEffect1 = 0, DEffect2 = 0, DEffect3 = 0;
    int TEffect = 0, TGrain = 1, TDelay = 0, TStyle = 0;
    qint32 TGColor1 = 0, TGColor2 = 0;
    int TGSteps = 16, TGStyle = 0;
    bool WandEnabled = false;
    int WandWidth = 1;
    qint32 WandColor = 255;
};

// frmFxEffect ("Proprietà - Effetti"), with frmFxEffectMore behind "Alt&ri...".
struct FxEffectDialog
{
    bool cmdMoreEnabled = false;    // set: "Alt&ri..." offered
    bool TEffectEnabled = false;    // set: the text-effect settings offered
    bool EffectMoreEnabled = false; // both ways: the further settings are in use
    int lstEffectType = 0;          // the main effect, 0 to 113, both ways
    QString txtDelay, txtGrain;     // set: run time and step size as text
    int sldDelay = 0, sldGrain = 0; // read back: run time and step size
    FxEffectPreview fxiPreview;     // both ways when EffectMoreEnabled
};

// frmMxEffect ("Effetto su finestra"). A click on its preview plays
// classMxEffect::PlayPreview with the values shown.
struct MxEffectDialog
{
    QString txtGrain;      // Time as text, both ways
    int lstEffectType = 0; // Mode, 0 to 30, both ways
};

// frmZoom ("Zoom"). While it is shown, a change of the initial zoom sets the
// viewer's ZoomActive and ZoomFactor at once.
struct ZoomDialog
{
    QPointer<QObject> WinImage; // the image window viewer, or none
    int optActionMode = 0;      // the checked option, 0 to 3
    int optMoveMode = 0;        // 0 or 1
    int OptZoomMode = 0;        // 0 to 3
    bool chkActive = false;
    int vsbFactor = 100;        // 0 to 1000
    int vsbHeight = 50;         // 20 to 200
    int vsbWidth = 60;          // 20 to 200
    int vsbGlassesFactor = 200; // 10 to 1000
    int vsbMoveStep = 1;        // 1 to 10
};

// frmLink, the link editor: edits a set of links.
struct LinkDialog
{
    bool IsStartLink = false; // the links are a node's start links
    MxLinks links;            // SetLinks before, GetLinks after
};

// frmNodeProperties ("Impostazioni del nodo"). Check boxes are 0 or 1.
// txtPassword is a masked entry.
struct NodePropertiesDialog
{
    int CurrentNode = 0;
    int chkSection = 0;
    int chkStopSound = 0;
    int chkPassword = 0;
    bool passwordEnabled = true; // chkPassword and txtPassword; never for node 1
    QString txtPassword;
    MxLinks StartLink;           // set: the node's own link objects; get: the dialog's set
    QString txtLink;             // description of the start links
    int chkCanBeFound = 0;
    QString txtDescription;      // at most 70 characters
};

class DialogOpener
{
public:
    virtual ~DialogOpener() = default;

    // Each answers true when the dialog was confirmed with changes.
    virtual bool ShowGradient(GradientDialog& dialog) = 0;
    virtual bool ShowFxBorder(FxBorderDialog& dialog) = 0;
    virtual bool ShowFxEffect(FxEffectDialog& dialog) = 0;
    virtual bool ShowMxEffect(MxEffectDialog& dialog) = 0;
    virtual bool ShowZoom(ZoomDialog& dialog) = 0;
    virtual bool ShowLink(LinkDialog& dialog) = 0;
    virtual bool ShowNodeProperties(NodePropertiesDialog& dialog) = 0;
};

// The opener of the running program (ModelServices), or null where editing
// dialogs are empty operations.
DialogOpener* Dialogs();

} // namespace model
