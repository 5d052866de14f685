#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

// The style dialogs of buttons and text fields. As with the other property
// dialogs, the model fills an exchange named after the dialog's controls,
// the opener shows the dialog modally and answers true when it was
// confirmed (its Tag is "Ok") and its own Modified is True, leaving the
// controls' values in the exchange. The editor installs the real dialogs
// (ModelServices); programs without editing dialogs have them disabled.
namespace model {

class classMxButton;

// frmMxButton ("Proprietà - Stile pulsanti").
struct MxButtonDialog
{
    qint32 Country = 0; // set: the language whose caption part comes first
    // Set: the edited button. The dialog works on a copy of it made with
    // Initialize(button, false), which shares the button's links, with file
    // and font lists of its own, the same DocPath, the pictures and font
    // entered again into its own lists and its Viewer the preview fxsButton.
    // Get: that copy with the user's changes.
    std::shared_ptr<classMxButton> Button;
    bool tab5Visible = true;        // set: tabProperties' tab 5, hidden for a check button
    bool chkUpImageStyle = false;   // get: the released state has a picture
    bool chkDownImageStyle = false; // get: the pressed state has a picture
    QString cmdUpImageTag;          // get: full suite path of the chosen pictures
    QString cmdDownImageTag;
    QString fxsButtonFontName;      // get: the preview's font ("Arial" when the copy has none)
};

// frmMxTextField ("Proprietà - Stile campo testo"): the preview imtPreview,
// the colour labels and the options, both ways.
struct MxTextFieldDialog
{
    struct Preview
    {
        bool FontBold = false;
        bool FontItalic = false;
        QString FontName;
        qint16 FontSize = 10;
        qint32 ForeColor = 0;
        qint32 BackColor = 0xFFFFFF;
        int Alignment = 0;
        bool ScrollBars = false;
        QString Text;
    } imtPreview;
    qint32 lblForeColor = 0;
    qint32 lblBackColor = 0xFFFFFF;
    int optAlign = 0;                 // the selected option, 0 "Sinistra" or 1 "Destra"
    int optScrollBar = 0;             // 0 "Nessuna" or 1 "Verticale"
    bool optScrollBarEnabled = true;  // both options
    int chkTransparent = 0;           // 0 or 1
    bool chkTransparentEnabled = false;
};

class ButtonDialogOpener
{
public:
    virtual ~ButtonDialogOpener() = default;

    virtual bool ShowMxButton(MxButtonDialog& dialog) = 0;
    virtual bool ShowMxTextField(MxTextFieldDialog& dialog) = 0;
};

// The opener of the running program (ModelServices), or null where these
// dialogs are empty operations.
ButtonDialogOpener* ButtonDialogs();

} // namespace model
