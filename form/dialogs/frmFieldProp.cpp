/*
 * Lets the user edit the look of a text field, a list or a drop-down list against a live preview.
 * The dialog keeps font and colours in its own members; the setters store them and ApplyLook
 * pushes them to the preview controls, while alignment and scroll bar live in the text preview
 * itself. ShowFieldProp at the end loads a field into the dialog, runs it modally and copies the
 * values back only when it was confirmed with OK and marked as modified. The field itself is not
 * touched while the dialog is open.
 */
#include "form/dialogs/frmFieldProp.h"

#include "form/dialogs/FormObjectDialogs.h"

#include "controls/MxPanel.h"
#include "controls/MxTextField.h"

#include "common/UtilityDialogs.h"
#include "dbforms/classMxObjField.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/BgrColor.h"
#include "platform/ui/Events.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/TwipsLayout.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace form {

namespace {

// Shared by the three preview controls, which lie on top of each other with one shown at a time.
// Like the other positions here, these are in twips.
constexpr int kPreviewTop = 285;
constexpr int kPreviewWidth = 4860;

} // namespace

frmFieldProp::frmFieldProp(QWidget* parent)
    : PropertyDialog(parent)
{
    setObjectName(QStringLiteral("frmFieldProp"));
    setWindowTitle(QStringLiteral("Proprietà - Campo"));
    SetSizeTwips(5520, 5280);
    platform::SetHelpContext(this, 350);

    pnlPanel = Add<mx3d::MxPanel>(QStringLiteral("pnlPanel"), QString(), 60, 60, 5400, 4560);
    pnlPanel->setStyle(mx3d::PnlPanel);
    pnlPanel->setCaption(QString());

    // The frame belongs to the description helper; the three members below are shortcuts to the
    // same controls, not copies.
    m_description = FieldDescription::Make(pnlPanel);
    fmeDescription = m_description.frame;
    txtFieldName = m_description.txtFieldName;
    cboLinkedList = m_description.cboLinkedList;
    SelectTextOnFocus(txtFieldName);

    auto* fraOptions =
        platform::MakeControl<QGroupBox>(pnlPanel, QString(), QStringLiteral("Opzioni"), 120, 1020, 1680, 840);
    cmdFont = platform::MakeControl<QPushButton>(fraOptions, QStringLiteral("cmdFont"), QStringLiteral("Carattere..."),
                                                 150, 330, 1380, 375);
    auto* fraColors =
        platform::MakeControl<QGroupBox>(pnlPanel, QString(), QStringLiteral("Colori"), 1920, 1020, 3360, 840);
    platform::MakeControl<QLabel>(fraColors, QString(), QStringLiteral("Testo:"), 150, 390, 690, 255);
    // The callback reads the label through the member when it runs, by which time the assignment
    // on this line is done. It passes the label's colour on to the preview and marks the change.
    lblForeColor = AddColorLabel(QStringLiteral("lblForeColor"), 840, 345, 780, 315, fraColors, [this] {
        setPreviewForeColor(LabelColor(lblForeColor));
        MarkModified();
    });
    platform::MakeControl<QLabel>(fraColors, QString(), QStringLiteral("Sfondo:"), 1740, 390, 690, 255);
    lblBackColor = AddColorLabel(QStringLiteral("lblBackColor"), 2430, 345, 780, 315, fraColors, [this] {
        setPreviewBackColor(LabelColor(lblBackColor));
        MarkModified();
    });

    fmeAlignment = platform::MakeControl<QGroupBox>(pnlPanel, QStringLiteral("fmeAlignment"),
                                                    QStringLiteral("Allineamento"), 120, 1980, 2520, 900);
    fmeScroolbar = platform::MakeControl<QGroupBox>(pnlPanel, QStringLiteral("fmeScroolbar"),
                                                    QStringLiteral("Barra di scorrimento"), 2760, 1980, 2520, 900);
    auto* alignGroup = new QButtonGroup(this);
    auto* scrollGroup = new QButtonGroup(this);
    const char* const kAlign[] = {"Sinistra", "Destra"};
    const char* const kScroll[] = {"Nessuna", "Verticale"};
    // Index 0 or 1 is at once the row, the button's id and the value given to the preview: the
    // rows stand at 285 and 570, and the second one means right alignment or a vertical scroll
    // bar.
    for (int i = 0; i < 2; ++i) {
        auto* align = platform::MakeControl<QRadioButton>(fmeAlignment, QString(), QString::fromLatin1(kAlign[i]), 150,
                                                          285 + 285 * i, 2200, 255);
        optAlignment.Adopt(i, align);
        alignGroup->addButton(align, i);
        connect(align, &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of choice fires toggled twice, for the button going off and for the one
            // going on; only the latter counts.
            if (!on)
                return;
            mxtPreview->setAlignment(i);
            MarkModified();
        });
        auto* scroll = platform::MakeControl<QRadioButton>(fmeScroolbar, QString(), QString::fromLatin1(kScroll[i]),
                                                           150, 285 + 285 * i, 2200, 255);
        optscrollbar.Adopt(i, scroll);
        scrollGroup->addButton(scroll, i);
        connect(scroll, &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            mxtPreview->setScrollBars(i != 0);
            MarkModified();
        });
    }
    fraPreview =
        platform::MakeControl<QGroupBox>(pnlPanel, QString(), QStringLiteral("Anteprima"), 120, 3000, 5160, 1440);
    mxtPreview = platform::MakeControl<mx3d::MxTextField>(fraPreview, QStringLiteral("mxtPreview"), QString(), 150,
                                                          kPreviewTop, kPreviewWidth, 390);
    // The text preview is for looking at, not for typing; its text follows the title box.
    mxtPreview->setEnabled(false);
    lstPreview = platform::MakeControl<QListWidget>(fraPreview, QStringLiteral("lstPreview"), QString(), 150,
                                                    kPreviewTop, kPreviewWidth, 1020);
    cboPreview = platform::MakeControl<QComboBox>(fraPreview, QStringLiteral("cboPreview"), QString(), 150,
                                                  kPreviewTop, kPreviewWidth, 315);
    // All three start hidden; setFieldType later shows the one that fits the kind.
    for (QWidget* preview : {static_cast<QWidget*>(mxtPreview), static_cast<QWidget*>(lstPreview),
                             static_cast<QWidget*>(cboPreview)})
        preview->hide();

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 2940, 4770, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 4260, 4770, 1140, 375);
    SetConfirmButtons(cmdOk, cmdCancel);

    // Only the text preview shows the title; the list previews keep their sample entries.
    connect(txtFieldName, &QLineEdit::textChanged, this, [this](const QString& text) {
        mxtPreview->setText(text);
        MarkModified();
    });
    connect(cboLinkedList, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Filling the box changes its index too, so the opener sets the avoid flag meanwhile to
        // keep this warning for the user's own choices. An index below 0 means nothing is chosen.
        if (m_avoidEvent || index < 0)
            return;
        platform::MsgBox(QStringLiteral("E' stato impostato il collegamento del campo testo con un'altra lista. Tutti "
                                        "i dati dei precedenti riferimenti a questo campo verranno persi."),
                         platform::MsgIcon::Exclamation);
    });
    connect(cmdFont, &QPushButton::clicked, this, [this] {
        // The font dialog works on a copy, so cancelling leaves the preview as it was.
        // Strikethrough and underline are not part of that copy and are passed through unchanged.
        editor::FontFields font{m_fontName, m_fontSize, m_fontBold, m_fontItalic};
        if (!editor::InputFontFields(dlgCommon, font))
            return;
        setPreviewFont(font.name, font.size, font.bold, font.italic, m_fontStrikethru, m_fontUnderline);
        MarkModified();
    });
    // Checking a button runs its handler, which writes to mxtPreview, so this must come after the
    // preview has been made. The handlers also mark the dialog as modified, which ClearModified
    // takes back below.
    optAlignment(0)->setChecked(true);
    optscrollbar(0)->setChecked(true);
    setFieldType(10);
    ClearModified();
    common::Utility::CenterForm(this);
}

// Rearranges the dialog for one kind of field. It may be called repeatedly, as the constructor and
// the opener both do, so the positions are set from fixed values and never from the current ones.
// A value that is neither text field nor list is treated as a drop-down list.
void frmFieldProp::setFieldType(qint32 value)
{
    m_fieldType = value;
    const bool text = value == dbforms::classMxObjField::KindTextField;
    const bool list = value == dbforms::classMxObjField::KindList;
    const QString kind = text ? QStringLiteral(" testo") : list ? QStringLiteral(" lista") : QStringLiteral(" lista a discesa");
    setWindowTitle(QStringLiteral("Proprietà - Campo") + kind);
    platform::SetHelpContext(this, text ? 350 : list ? 360 : 370);
    fmeAlignment->setVisible(text);
    fmeScroolbar->setVisible(text);
    // A list's preview takes the room of a text field's choices, and the
    // dialog is that much shorter.
    const int room = text ? 0 : 960;
    platform::PlaceTwips(fraPreview, 120, 3000 - room, 5160, 1440);
    platform::PlaceTwips(pnlPanel, 60, 60, 5400, 4560 - room);
    platform::PlaceTwips(cmdOk, 2940, 4770 - room, 1140, 375);
    platform::PlaceTwips(cmdCancel, 4260, 4770 - room, 1140, 375);
    SetSizeTwips(5520, 5280 - room);
    common::Utility::CenterForm(this);
    // The old preview is hidden before the pointer moves on; otherwise two of them would lie over
    // each other after a change of kind.
    if (m_preview)
        m_preview->hide();
    if (text) {
        m_preview = mxtPreview;
    } else {
        QStringList items;
        for (int n = 1; n <= 4; ++n)
            items << QStringLiteral("Voce %1").arg(n);
        if (list) {
            // The list is cleared first, so a repeated call still leaves four entries, Voce 1 to
            // Voce 4.
            lstPreview->clear();
            lstPreview->addItems(items);
            lstPreview->setCurrentRow(0);
            m_preview = lstPreview;
        } else {
            cboPreview->clear();
            cboPreview->addItems(items);
            cboPreview->setCurrentIndex(0);
            m_preview = cboPreview;
        }
    }
    // The look is applied before the control is shown, which also gives the drop-down its height
    // for the current font.
    ApplyLook();
    m_preview->show();
}

// Stores all six font values and redraws once. It does not mark the dialog as modified; the font
// button's handler does that itself.
void frmFieldProp::setPreviewFont(const QString& name, int size, bool bold, bool italic, bool strikethru,
                                  bool underline)
{
    // A name that is empty or only spaces falls back to Arial; any other name is kept exactly as
    // given, outer spaces included.
    m_fontName = name.trimmed().isEmpty() ? QStringLiteral("Arial") : name;
    m_fontSize = size;
    m_fontBold = bold;
    m_fontItalic = italic;
    m_fontStrikethru = strikethru;
    m_fontUnderline = underline;
    ApplyLook();
}

void frmFieldProp::setPreviewForeColor(qint32 colour)
{
    m_foreColor = colour;
    ApplyLook();
}

void frmFieldProp::setPreviewBackColor(qint32 colour)
{
    m_backColor = colour;
    ApplyLook();
}

// Gives the height of the preview now in use, converted from pixels to twips, or 0 before a kind
// has been set. The opener compares two of these values to find how far a new font changed a
// drop-down list.
int frmFieldProp::PreviewHeight() const
{
    return m_preview ? platform::ScreenMetrics::PixelsToTwips(m_preview->height()) : 0;
}

// Dresses all three previews, not just the visible one, so a change of kind needs no extra work.
// The text preview takes the values through its own properties; the two list controls need a font
// and a palette.
void frmFieldProp::ApplyLook()
{
    mxtPreview->setFontName(m_fontName);
    mxtPreview->setFontSize(qint16(m_fontSize));
    mxtPreview->setFontBold(m_fontBold);
    mxtPreview->setFontItalic(m_fontItalic);
    mxtPreview->setFontStrikethru(m_fontStrikethru);
    mxtPreview->setFontUnderline(m_fontUnderline);
    mxtPreview->setForeColor(quint32(m_foreColor));
    mxtPreview->setBackColor(quint32(m_backColor));

    QFont font(m_fontName);
    // A point size must be above zero for QFont, so a size of 0 or less is drawn as 1; the stored
    // size keeps its value.
    font.setPointSize(qMax(1, m_fontSize));
    font.setBold(m_fontBold);
    font.setItalic(m_fontItalic);
    font.setStrikeOut(m_fontStrikethru);
    font.setUnderline(m_fontUnderline);
    for (QWidget* list : {static_cast<QWidget*>(lstPreview), static_cast<QWidget*>(cboPreview)}) {
        list->setFont(font);
        QPalette palette = list->palette();
        // Text and Base colour the entries, ButtonText and Button the face of the closed
        // drop-down, so both pairs get the same two colours.
        palette.setColor(QPalette::Text, platform::ColorFromBgr(quint32(m_foreColor)));
        palette.setColor(QPalette::ButtonText, platform::ColorFromBgr(quint32(m_foreColor)));
        palette.setColor(QPalette::Base, platform::ColorFromBgr(quint32(m_backColor)));
        palette.setColor(QPalette::Button, platform::ColorFromBgr(quint32(m_backColor)));
        list->setPalette(palette);
    }
    // A drop-down list is one line of its font high.
    cboPreview->resize(cboPreview->width(), cboPreview->sizeHint().height());
}

void frmFieldProp::OnActivate()
{
    // The base class does its own work first; the pointer is then put back to the default in case
    // a busy one was left from opening the dialog.
    PropertyDialog::OnActivate();
    platform::SetScreenPointer(platform::MousePointer::Default);
}

// ---- the opener -------------------------------------------------------------------

bool FormObjectDialogs::ShowFieldProp(dbforms::classMxObjField& field, int formKind)
{
    const qint32 kind = field.ObjType();
    const bool text = kind == dbforms::classMxObjField::KindTextField;
    // A guarded pointer is used because the dialog could be destroyed while it runs; it then reads
    // as null instead of dangling.
    QPointer<frmFieldProp> form = new frmFieldProp;
    // Only a text field in a form of kind 1 is linked to a list, so other cases keep the title
    // box. The avoid flag spans the whole filling, including the stand-by entry.
    if (formKind == 1 && text) {
        form->setAvoidEvent(true);
        form->Description().ShowLists(field);
        // A field without lists still gets one entry, numbered 0, so that the box is never empty.
        if (form->cboLinkedList->count() == 0) {
            form->cboLinkedList->addItem(QStringLiteral("Prima Lista"), 0);
            form->cboLinkedList->setCurrentIndex(0);
        }
        form->setAvoidEvent(false);
    }
    // The kind is set before the values, since it picks the preview control that is measured
    // further down.
    form->setFieldType(kind);
    form->txtFieldName->setText(field.FieldName());
    form->setPreviewFont(field.FontName(), field.FontSize(), field.FontBold(), field.FontItalic(),
                         field.FontStrikethru(), field.FontUnderline());
    form->setPreviewForeColor(field.FontColor());
    // The label and the preview hold the colour separately, and setting one does not update the
    // other, so both are set from the field.
    frmFieldProp::setLabelColor(form->lblForeColor, field.FontColor());
    form->setPreviewBackColor(field.BackColor());
    frmFieldProp::setLabelColor(form->lblBackColor, field.BackColor());
    if (text) {
        form->mxtPreview->setText(field.FieldName());
        // Any alignment other than 1 is shown as left.
        if (QRadioButton* align = form->optAlignment(field.Alignment() == 1 ? 1 : 0))
            align->setChecked(true);
        form->optscrollbar(field.ScrollBar() ? 1 : 0)->setChecked(true);
    }
    // Measured after the field's font has been applied, so that the later difference reflects only
    // what the user changed.
    const int heightBefore = form->PreviewHeight();

    platform::RunModal(form);
    platform::DoEvents();
    // If the dialog is gone there is nothing left to read or unload, and the field stays as it
    // was.
    if (!form)
        return false;
    // Pressing OK is not enough: without a marked change the caller gets false, the same as after
    // cancelling.
    const bool confirmed = common::Utility::DialogOk(form) && form->Modified();
    if (confirmed) {
        form->Description().TakeList(field);
        field.setFieldName(form->txtFieldName->text());
        field.setFontName(form->PreviewFontName());
        field.setFontColor(form->PreviewForeColor());
        field.setBackColor(form->PreviewBackColor());
        field.setFontBold(form->PreviewFontBold());
        field.setFontItalic(form->PreviewFontItalic());
        field.setFontSize(form->PreviewFontSize());
        field.setFontStrikethru(form->PreviewFontStrikethru());
        field.setFontUnderline(form->PreviewFontUnderline());
        if (text) {
            // Both values are read from the preview, which the radio button handlers have kept up
            // to date.
            field.setAlignment(form->mxtPreview->Alignment());
            field.setScrollBar(form->mxtPreview->ScrollBars());
        }
        // Only the difference is added, so a height of the field's own survives: with a field at
        // 400 and a preview going from 315 to 390, the new height is 475. Lists and text fields
        // keep their height whatever the font.
        if (kind == dbforms::classMxObjField::KindDropDownList)
            field.setHeight(qint16(field.Height() + form->PreviewHeight() - heightBefore));
    }
    // The dialog is unloaded last, because the values above are read from its controls.
    form->Unload();
    return confirmed;
}

} // namespace form
