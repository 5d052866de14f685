/*
 * Shows the customer data of an order in thirteen text boxes and can store them in a file or fetch
 * them back. The order of kFields ties everything together: the box index, the position in the
 * lists of Fields and setFields, and the line in the data file are the same number. OK and Annulla
 * only close the window with result 1 or 2, without checking the boxes, so whoever opened it takes
 * the data through Fields.
 */
#include "dbforms/frmListCustomer.h"

#include "dbforms/OrderSupport.h"
#include "dbforms/classProdOrder.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classAppEnvirom.h"
#include "controls/MxPanel.h"
#include "platform/core/Error.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/DialogFrame.h"
#include "platform/ui/Prompt.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace dbforms {

namespace {

// One row of the dialog. The caption is UTF-8 because of its accented letters, and its "&" marks
// the shortcut key that leads to the box.
struct FieldSpec
{
    const char* caption;
    const char* name;
    int maxLength; // 0 none
    bool digits;
};

// The thirteen fields in the order of the customer data file; the first
// eight in "Indirizzo cliente", the rest in "Dati fattura".
constexpr FieldSpec kFields[frmListCustomer::kFieldCount] = {
    {"D&itta:", "txtDitta", 0, false},          {"I&ndirizzo:", "txtIndirizzo", 0, false},
    {"Cit&tà:", "txtCitta", 0, false},          {"P&rovincia:", "txtProvincia", 2, false},
    {"CA&P:", "txtCap", 5, true},               {"Tel&efono:", "txtTelefono", 0, false},
    {"Fa&x:", "txtFax", 0, false},              {"E-Mail:", "txtEmail", 0, false},
    {"Partita I&VA:", "txtPartIva", 11, true},  {"Sconto&1(%):", "txtSconto1", 2, true},
    {"Sconto&2(%):", "txtSconto2", 2, true},    {"IV&A(%):", "txtIva", 2, true},
    {"&Pagamento:", "txtPagamento", 0, false},
};
// Boxes 0 to 7 go into the address frame and 8 to 12 into the invoice frame. The frame heights in
// the constructor count on this split of 8 and 5 rows, so a new field means changing them too.
constexpr int kAddressFields = 8;
// Distance between rows in twips; a box is 300 high, which leaves a gap of 30.
constexpr int kRowStep = 330;

} // namespace

frmListCustomer::frmListCustomer(QWidget* parent) : DialogForm(parent)
{
    setWindowTitle(QStringLiteral("Nuovo ordine - Dati del cliente"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // As wide as its title needs: the frames and boxes take the room.
    const int wider = std::max(0, platform::TitleBarWidth(*this) * platform::ScreenMetrics::kTwipsPerPixel - 4440);
    SetSizeTwips(4440 + wider, 5730);

    auto* panel = Add<mx3d::MxPanel>(QStringLiteral("pnlCustomer"), QString(), 60, 60, 4320 + wider, 5070);
    panel->setStyle(mx3d::PnlPanel);
    panel->setCaption(QString());
    // The height holds the first row at 240, seven steps to the last one and 390 for that row and
    // the margin: 240 + 2310 + 390 = 2940.
    auto* address = Add<QGroupBox>(QStringLiteral("fraAddress"), QStringLiteral("Indirizzo cliente"), 60, 60,
                                   4200 + wider, 240 + 7 * kRowStep + 390, panel);
    // height() is in pixels, hence the factor 15 to get back to twips. The frame starts at 60 +
    // 2940 + 60 = 3060 and, being 1950 high, ends at 5010, just inside the panel's 5070.
    auto* invoice = Add<QGroupBox>(QStringLiteral("fraInvoice"), QStringLiteral("Dati fattura"), 60,
                                   60 + address->height() * 15 + 60, 4200 + wider, 240 + 4 * kRowStep + 390, panel);
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldSpec& spec = kFields[i];
        QGroupBox* frame = i < kAddressFields ? address : invoice;
        // Rows count anew in the second frame: field 9 is its row 1, at 240 + 330 = 570.
        const int top = 240 + (i < kAddressFields ? i : i - kAddressFields) * kRowStep;
        auto* label = Add<QLabel>(QString(), QString::fromUtf8(spec.caption), 120, top + 30, 1140, 255, frame);
        QLineEdit* box = Add<QLineEdit>(QString::fromLatin1(spec.name), QString(), 1320, top, 2760 + wider, 300, frame);
        // Without the buddy the caption's shortcut key would have no box to move the focus to.
        label->setBuddy(box);
        if (spec.maxLength > 0)
            box->setMaxLength(spec.maxLength);
        if (spec.digits)
            KeepDigits(box);
        SelectTextOnFocus(box);
        txtField[size_t(i)] = box;
    }

    const auto pictureButton = [this](const QString& name, QStyle::StandardPixmap picture, const QString& tip,
                                      int left) {
        auto* button = Add<QToolButton>(name, QString(), left, 5205, 495, 420);
        button->setIcon(style()->standardIcon(picture));
        button->setToolTip(tip);
        return button;
    };
    cmdReset = pictureButton(QStringLiteral("cmdReset"), QStyle::SP_BrowserReload,
                             QStringLiteral("Resetta tutti gli ordini"), 60);
    cmdLoad = pictureButton(QStringLiteral("cmdLoad"), QStyle::SP_DialogOpenButton,
                            QStringLiteral("Richiama dati cliente"), 600);
    cmdSave = pictureButton(QStringLiteral("cmdSave"), QStyle::SP_DialogSaveButton,
                            QStringLiteral("Memorizza dati cliente"), 1140);
    // Both buttons shift by the extra width and so keep to the right edge, while the picture
    // buttons stay at the left.
    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("OK"), 2160 + wider, 5228, 1080, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("Annulla"), 3300 + wider, 5228, 1080, 375);
    cmdOk->setDefault(true);
    setCancelButton(cmdCancel);

    connect(cmdReset, &QToolButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdLoad, &QToolButton::clicked, this, [this] { cmdLoad_Click(); });
    connect(cmdSave, &QToolButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { common::Utility::DialogClose(this, 1); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { common::Utility::DialogClose(this, 2); });

    common::Utility::CenterForm(this);
}

// Empty boxes give empty strings, so that every value keeps its position in the list and its line
// in the file.
QStringList frmListCustomer::Fields() const
{
    QStringList fields;
    for (const QLineEdit* box : txtField)
        fields << box->text();
    return fields;
}

// A shorter list leaves the remaining boxes as they are, and surplus entries are ignored. A text
// longer than its box allows is cut, for instance a province to two characters.
void frmListCustomer::setFields(const QStringList& fields)
{
    for (int i = 0; i < kFieldCount && i < fields.size(); ++i)
        txtField[size_t(i)]->setText(fields.at(i));
}

// Saving and loading both take the path from here, so they cannot drift apart.
QString frmListCustomer::DataFile()
{
    return classProdOrder::OrderFolder() + QStringLiteral("\\Cliente.dat");
}

void frmListCustomer::cmdSave_Click()
{
    // The folder has to exist before the file can be written. A folder that cannot be made and a
    // failed write end in the same message, and the dialog stays open with its data.
    bool written = common::Utility::CreatePath(classProdOrder::OrderFolder());
    try {
        if (written)
            WriteAnsiLines(DataFile(), Fields());
    } catch (const platform::Error&) {
        written = false;
    }
    if (!written) {
        platform::MsgBox(QStringLiteral("Errore di scrittura."), platform::MsgIcon::Exclamation);
        return;
    }
    platform::MsgBox(QStringLiteral("Dati memorizzati correttamente."), platform::MsgIcon::Information);
}

void frmListCustomer::cmdLoad_Click()
{
    // All thirteen lines or nothing: a short or unreadable file changes no field.
    QStringList lines;
    try {
        lines = ReadAnsiLines(DataFile());
    } catch (const platform::Error&) {
        // Dropping what was read sends an unreadable file down the same path as a short one.
        lines.clear();
    }
    if (lines.size() < kFieldCount) {
        platform::MsgBox(
            QStringLiteral("Errore di lettura: i dati del cliente potrebbero non essere ancora stati memorizzati."),
            platform::MsgIcon::Exclamation);
        return;
    }
    // Lines after the thirteenth are left out; a file of 12 lines never gets here.
    setFields(lines.mid(0, kFieldCount));
}

// Only the stored order number goes back to 0, and only after a Yes. Order files and the boxes of
// this dialog are not touched, and without the settings object nothing happens.
void frmListCustomer::cmdReset_Click()
{
    if (platform::MsgBox(QStringLiteral("Sei sicuro di voler azzerare tutti gli ordini?"), platform::MsgIcon::Question,
                         platform::MsgButtons::YesNo)
        != platform::MsgResult::Yes)
        return;
    if (const auto settings = common::App().Get<common::classAppEnvirom>())
        settings->setLastOrder(0);
}

} // namespace dbforms
