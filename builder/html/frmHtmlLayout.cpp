/*
 * Builds the settings dialog of the HTML export and carries its values to and from a
 * classOvd2Html. ShowDialog runs the round trip: Fill loads the fields, the modal loop runs, and
 * CopyBack stores them when the user confirmed. Colours take a shorter path, since a swatch writes
 * its choice straight into the exporter while the form is still open. The same form also hosts the
 * viewers, the text control and the JPEG picture with which the exporter composes pages;
 * MakeRenderers creates these on demand, so a form used just for settings goes without them.
 */
#include "builder/html/frmHtmlLayout.h"

#include "builder/html/JpegPicture.h"
#include "builder/html/classOvd2Html.h"

#include "common/UtilityDialogs.h"
#include "controls/MxCoolButton.h"
#include "platform/backdrop/Backdrop.h"
#include "platform/richtext/ATX32.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScrollBar.h"
#include "runtime/MxSlide.h"
#include "runtime/MxWinImage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <functional>

namespace builder {

namespace {

// The sketch of a frame arrangement: title above; links, background and
// text as the layout places them.
QPixmap LayoutSketch(int layout)
{
    constexpr int kWidth = 96;
    constexpr int kHeight = 72;
    QPixmap sketch(kWidth, kHeight);
    sketch.fill(Qt::white);
    QPainter painter(&sketch);
    painter.setPen(Qt::black);
    const QColor title(255, 255, 192), links(0, 0, 192), text(Qt::white), background(Qt::gray);
    const int titleHeight = 10;
    // Whole-number arithmetic: 96 * 30 / 100 gives 28 pixels for the links, and 72 - 10 leaves 62
    // for the body. The 30 per cent and the halved body mirror the starting values of the two
    // frame size boxes; the sketch does not follow later changes to them.
    const int linksWidth = kWidth * 30 / 100;
    const int body = kHeight - titleHeight;
    painter.fillRect(0, 0, kWidth, titleHeight, title);
    // Layout 1 gives the links the full left column and stacks background over text on the right.
    // Any other number draws the second arrangement, with links over text on the left and the
    // background alone on the right.
    if (layout == 1) {
        painter.fillRect(0, titleHeight, linksWidth, body, links);
        painter.fillRect(linksWidth, titleHeight, kWidth - linksWidth, body / 2, background);
        // The lower part takes body - body / 2, not a second half, so an odd body height would
        // leave no white row at the bottom.
        painter.fillRect(linksWidth, titleHeight + body / 2, kWidth - linksWidth, body - body / 2, text);
    } else {
        painter.fillRect(0, titleHeight, linksWidth, body / 2, links);
        painter.fillRect(0, titleHeight + body / 2, linksWidth, body - body / 2, text);
        painter.fillRect(linksWidth, titleHeight, kWidth - linksWidth, body, background);
    }
    // A one-pixel pen draws a rectangle one pixel wider and higher than its given size; without
    // the - 1 the right and bottom edges would fall off the pixmap.
    painter.drawRect(0, 0, kWidth - 1, kHeight - 1);
    return sketch;
}

// Styles a legend box and returns the same label, so that the call can wrap Add. The colours go
// through a style sheet by their #rrggbb names, and wrapping lets a caption break inside a narrow
// box.
QLabel* LegendLabel(QLabel* label, const QColor& fore, const QColor& back)
{
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background-color: %2; }").arg(fore.name(), back.name()));
    QFont font(QStringLiteral("Small Fonts"));
    font.setPointSize(6);
    label->setFont(font);
    return label;
}

} // namespace

// Builds the three tabs with usable starting values, so the form is consistent even before Fill.
// Handlers that mark the form as modified are mostly connected after the starting values are set,
// and ClearModified near the end drops whatever was marked on the way.
frmHtmlLayout::frmHtmlLayout(QWidget* parent)
    : PropertyDialog(parent)
{
    setObjectName(QStringLiteral("frmHtmlLayout"));
    setWindowTitle(QStringLiteral("Impostazioni esportazione"));
    RemoveCloseBox();
    // Sizes and positions are in twips, 1440 to the inch: at 96 dpi 15 twips make a pixel, so the
    // form is 460 by 372 pixels.
    SetSizeTwips(6900, 5580);

    tabProperty = Add<QTabWidget>(QStringLiteral("tabProperty"), QString(), 120, 120, 6660, 4710);
    QWidget* tabs[3];
    const char* const captions[] = {"Generale", "Disposizione", "Colori"};
    for (int i = 0; i < 3; ++i) {
        // Made without a parent because addTab hands the page to the tab widget, which then owns
        // it. The pages must exist before the controls below are placed on them.
        tabs[i] = new QWidget;
        tabProperty->addTab(tabs[i], QString::fromUtf8(captions[i]));
    }

    // "Generale".
    auto* fraTitle = Add<QGroupBox>(QStringLiteral("fraTitle"), QStringLiteral("Titolo del documento:"), 120, 120,
                                    6300, 735, tabs[0]);
    txtHtmlTitle = Add<QLineEdit>(QStringLiteral("txtHtmlTitle"), QString(), 180, 300, 5940, 315, fraTitle);
    editor::BoxGuard::Install(txtHtmlTitle, 50, false);
    auto* fraSize = Add<QGroupBox>(QStringLiteral("fraSize"), QStringLiteral("Dimensione sfondi"), 120, 975, 6300,
                                   1695, tabs[0]);
    Add<QLabel>(QString(), QStringLiteral("Larghezza delle immagini [pixel]:"), 180, 345, 4200, 255, fraSize);
    // The last argument is filled in by AddNumber: it receives the scroll bar made beside the box,
    // which Fill later needs.
    txtHtmlBackgWidth = AddNumber(QStringLiteral("HtmlBackgWidth"), fraSize, 4500, 300, 1, 10000, 1, 640,
                                  vsbHtmlBackgWidth);
    Add<QLabel>(QString(), QStringLiteral("Altezza delle immagini [pixel]:"), 180, 825, 4200, 255, fraSize);
    txtHtmlBackgHeight = AddNumber(QStringLiteral("HtmlBackgHeight"), fraSize, 4500, 780, 1, 10000, 1, 480,
                                   vsbHtmlBackgHeight);
    Add<QLabel>(QString(), QStringLiteral("Qualità (inv. prop. alla compressione):"), 180, 1305, 4200, 255, fraSize);
    txtHtmlJpegQuality = AddNumber(QStringLiteral("HtmlJpegQuality"), fraSize, 4500, 1260, 10, 100, 10, 100,
                                   vsbHtmlJpegQuality);
    auto* fraOptions = Add<QGroupBox>(QStringLiteral("fraOptions"), QStringLiteral("Opzioni"), 120, 2790, 6300, 1095,
                                      tabs[0]);
    chkHtmlExportSound = Add<QCheckBox>(QStringLiteral("chkHtmlExportSound"),
                                        QStringLiteral("Esporta anche i suoni (colonna sonora)"), 180, 330, 5940, 255,
                                        fraOptions);
    chkHtmlExportMovie = Add<QCheckBox>(QStringLiteral("chkHtmlExportMovie"),
                                        QStringLiteral("Esporta anche le finestre video"), 180, 690, 5940, 255,
                                        fraOptions);

    // "Disposizione".
    auto* lblChoose = Add<QLabel>(QString(),
                                  QStringLiteral("Scegli la disposizione degli elementi della pagina HTML che verranno "
                                                 "usati per visualizzare le schermate del documento:"),
                                  120, 120, 6300, 495, tabs[1]);
    lblChoose->setWordWrap(true);
    // Makes one layout button with its sketch and caption, and returns it for the member. The
    // array of pages is captured by copy, which copies the three pointers, not the widgets.
    const auto layoutButton = [this, tabs](const QString& name, const QString& caption, int left, int layout) {
        auto* button = Add<mx3d::MxCoolButton>(name, QString(), left, 720, 1530, 1170, tabs[1]);
        button->setStyle(mx3d::UpDownButton);
        button->setBackStyle(mx3d::Opaque);
        button->setPicture(LayoutSketch(layout));
        Add<QLabel>(QString(), caption, left, 1935, 1530, 255, tabs[1])->setAlignment(Qt::AlignCenter);
        return button;
    };
    mxcLayout1 = layoutButton(QStringLiteral("mxcLayout1"), QStringLiteral("Struttura 1"), 240, 1);
    mxcLayout2 = layoutButton(QStringLiteral("mxcLayout2"), QStringLiteral("Struttura 2"), 2040, 2);
    mxcLayout2->setBackColor(0x00C0C0C0);
    // Set before the handlers are connected. Structure 1 is the starting choice, and the two
    // buttons are meant to hold opposite values from here on.
    mxcLayout1->setValue(true);
    // The second button takes the opposite of the first, so a click on the first also releases or
    // presses its partner.
    connect(mxcLayout1, &mx3d::MxCoolButton::Click, this, [this] {
        mxcLayout2->setValue(!mxcLayout1->Value());
        MarkModified();
    });
    // Here the first button follows the second. Equal values mean the second has just changed and
    // the first has not followed: with 1 down and 2 newly pressed both are true, the form is
    // marked and 1 goes up. Further moves find them different and mark nothing, so merely passing
    // over the button is no change. CopyBack reads the first button, which is why it must be kept
    // in step.
    connect(mxcLayout2, &mx3d::MxCoolButton::MouseMove, this, [this](qint16&, qint16&, float&, float&) {
        if (mxcLayout1->Value() == mxcLayout2->Value())
            MarkModified();
        mxcLayout1->setValue(!mxcLayout2->Value());
    });

    Add<QLabel>(QString(), QStringLiteral("Legenda:"), 4020, 720, 1500, 255, tabs[1]);
    Picture2 = Add<QLabel>(QStringLiteral("Picture2"), QString(), 4020, 1020, 1200, 1080, tabs[1]);
    Picture2->setStyleSheet(QStringLiteral("QLabel { background-color: white; border: 1px solid black; }"));
    // The legend repeats structure 1 in 1200 by 1080 twips: 360 for the links is 30 per cent of
    // the width, and 210 + 435 + 435 fills the height.
    LegendLabel(Add<QLabel>(QStringLiteral("lblLegendTitle"), QStringLiteral("Titolo"), 0, 0, 1200, 210, Picture2),
                Qt::black, QColor(255, 255, 0));
    // The soft hyphen shows only where the word is broken, which lets it wrap in this narrow
    // column.
    LegendLabel(Add<QLabel>(QStringLiteral("lblLegendLinks"), QStringLiteral("Colle\u00ADgam."), 0, 210, 360, 870,
                            Picture2),
                Qt::white, QColor(0, 0, 192));
    LegendLabel(Add<QLabel>(QStringLiteral("lblLegendBackg"), QStringLiteral("Sfondi"), 360, 210, 840, 435, Picture2),
                Qt::white, Qt::gray);
    LegendLabel(Add<QLabel>(QStringLiteral("lblLegendText"), QStringLiteral("Testi"), 360, 645, 840, 435, Picture2),
                Qt::black, Qt::white);

    auto* fraFrames = Add<QGroupBox>(QStringLiteral("fraFrames"), QStringLiteral("Dimensioni riquadri (%)"), 120,
                                     2430, 6300, 1215, tabs[1]);
    Add<QLabel>(QString(), QStringLiteral("Larghezza riquadro Collegamenti:"), 180, 345, 4200, 255, fraFrames);
    txtBluWidth = AddNumber(QStringLiteral("BluWidth"), fraFrames, 4500, 300, 10, 100, 1, 30, vsbBluWidth);
    Add<QLabel>(QString(), QStringLiteral("Altezza riquadro Testi:"), 180, 825, 4200, 255, fraFrames);
    txtWhiteWidth = AddNumber(QStringLiteral("WhiteWidth"), fraFrames, 4500, 780, 10, 100, 1, 50, vsbWhiteWidth);

    // "Colori".
    auto* fraTitleColors = Add<QGroupBox>(QStringLiteral("fraTitleColors"), QStringLiteral("Riquadro del titolo"),
                                          120, 120, 6300, 1095, tabs[2]);
    lblTitleBackColor = AddSwatch(QStringLiteral("lblTitleBackColor"), QStringLiteral("Sfondo del titolo:"),
                                  fraTitleColors, 300, &classOvd2Html::setTitleBackColor);
    lblTitleFontColor = AddSwatch(QStringLiteral("lblTitleFontColor"), QStringLiteral("Testo del titolo:"),
                                  fraTitleColors, 660, &classOvd2Html::setTitleFontColor);
    auto* fraLinkColors = Add<QGroupBox>(QStringLiteral("fraLinkColors"),
                                         QStringLiteral("Riquadro dei collegamenti"), 120, 1335, 6300, 1455, tabs[2]);
    lblLinkBackColor = AddSwatch(QStringLiteral("lblLinkBackColor"), QStringLiteral("Sfondo dei collegamenti:"),
                                 fraLinkColors, 300, &classOvd2Html::setLinkBackColor);
    lblLinkNotVisitedColor = AddSwatch(QStringLiteral("lblLinkNotVisitedColor"),
                                       QStringLiteral("Collegamenti non ancora visitati:"), fraLinkColors, 660,
                                       &classOvd2Html::setLinkNotVisitedColor);
    lblLinkVisitedColor = AddSwatch(QStringLiteral("lblLinkVisitedColor"), QStringLiteral("Collegamenti già vistati:"),
                                    fraLinkColors, 1020, &classOvd2Html::setLinkVisitedColor);
    // Colours are numbers with red in the lowest byte: 0x00C00000 is blue 192, the same blue as
    // QColor(0, 0, 192) in the sketch.
    setLabelColor(lblTitleBackColor, 0x00C0FFFF);
    setLabelColor(lblTitleFontColor, 0x00000000);
    setLabelColor(lblLinkBackColor, 0x00C00000);
    setLabelColor(lblLinkNotVisitedColor, 0x0080FFFF);
    setLabelColor(lblLinkVisitedColor, 0x000000FF);

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 4200, 4980, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 5640, 4980, 1140, 375);
    cmdOk->setDefault(true);
    SetConfirmButtons(cmdOk, cmdCancel);

    // toggled also fires when code sets the box, as Fill does; that is one reason why Fill ends
    // with ClearModified.
    for (QCheckBox* check : {chkHtmlExportSound, chkHtmlExportMovie})
        connect(check, &QCheckBox::toggled, this, [this] { MarkModified(); });
    // textEdited fires for typing alone, so setting the title from code does not mark the form.
    connect(txtHtmlTitle, &QLineEdit::textEdited, this, [this] { MarkModified(); });

    tabProperty->setCurrentIndex(0);
    ClearModified();
    common::Utility::CenterForm(this);
}

// Defined here, where JpegPicture is a complete type, as destroying m_picture requires.
frmHtmlLayout::~frmHtmlLayout() = default;

// Couples a number box with a scroll bar at its right edge and returns the box; the bar comes back
// through the reference. The bar's changes are written into the box, and the box is registered
// with a check that gets both.
QLineEdit* frmHtmlLayout::AddNumber(const QString& name, QWidget* frame, int left, int top, int lowest, int highest,
                                    int step, int start, platform::ScrollBar*& bar)
{
    auto* box = Add<QLineEdit>(QStringLiteral("txt") + name, QString(), left, top, 720, 315, frame);
    editor::BoxGuard::Install(box, 3, false);
    bar = AddVScrollBar(QStringLiteral("vsb") + name, left + 720, top, 255, 315, frame);
    // Moving up raises the value.
    bar->setMin(highest);
    // The range is deliberately upside down: for the picture width the top end is 10000 and the
    // bottom end 1.
    bar->setMax(lowest);
    bar->setSmallChange(step);
    bar->setLargeChange(step);
    // Set before Change is connected, so the starting value does not mark the form as modified.
    bar->setValue(start);
    platform::ScrollBar* scroll = bar;
    connect(scroll, &platform::ScrollBar::Change, this, [this, box, scroll] {
        box->setText(QString::number(scroll->Value()));
        MarkModified();
    });
    // No handler was connected when the bar got its value, so the first text is written by hand.
    box->setText(QString::number(scroll->Value()));
    AddNumberBox(box, [box, scroll] { return editor::CheckNumberBox(box, scroll); });
    return box;
}

// Adds a caption and a colour label whose choice is passed to the given setter of the exporter.
QLabel* frmHtmlLayout::AddSwatch(const QString& name, const QString& caption, QWidget* frame, int top,
                                 void (classOvd2Html::*setter)(qint32))
{
    Add<QLabel>(QString(), caption, 180, top + 30, 3900, 255, frame);
    // The closure holds a plain function, not the member pointer itself.
    const std::function<void(classOvd2Html&, qint32)> apply = setter;
    return AddColorLabel(name, 4500, top, 975, 315, frame, [this, apply, name] {
        // A chosen colour counts at once.
        const auto* label = findChild<QLabel*>(name);
        // The label is looked up by name because the closure is created before AddColorLabel
        // returns it; the name must therefore stay unique in the form. Without an exporter the
        // choice is just marked. With one it is stored now, so cancelling the dialog does not take
        // it back.
        if (m_exporter && label)
            apply(*m_exporter, LabelColor(label));
        MarkModified();
    });
}

// Shows the exporter's values and leaves the form unmodified. The document's file name serves just
// for a missing title.
void frmHtmlLayout::Fill(const classOvd2Html& exporter, const QString& mainDocFile)
{
    QString title = exporter.DocTitle();
    if (title.trimmed().isEmpty()) {
        const QString name = common::Utility::StripPath(mainDocFile);
        // Cuts four characters, a dot and a three-letter extension: "corso.ovd" becomes "corso".
        // The lower bound of 0 turns a name shorter than that into an empty title.
        title = name.left(std::max<qsizetype>(0, name.size() - 4));
    }
    txtHtmlTitle->setText(title);
    // Bar first, then box, here and for the other numbers: the bar's handler writes the bar's own
    // value into the box, and the line after it puts the exporter's exact number there.
    vsbHtmlBackgWidth->setValue(exporter.BackgWidth());
    txtHtmlBackgWidth->setText(QString::number(exporter.BackgWidth()));
    vsbHtmlBackgHeight->setValue(exporter.BackgHeight());
    txtHtmlBackgHeight->setText(QString::number(exporter.BackgHeight()));
    vsbHtmlJpegQuality->setValue(exporter.JPegQuality());
    txtHtmlJpegQuality->setText(QString::number(exporter.JPegQuality()));
    chkHtmlExportSound->setChecked(exporter.ExportSound());
    chkHtmlExportMovie->setChecked(exporter.ExportMovie());
    mxcLayout1->setValue(exporter.Layout() == 1);
    // Every layout other than 1 appears as structure 2, and CopyBack then returns it as 2.
    mxcLayout2->setValue(exporter.Layout() != 1);
    vsbBluWidth->setValue(exporter.LinkFrameSize());
    txtBluWidth->setText(QString::number(exporter.LinkFrameSize()));
    vsbWhiteWidth->setValue(exporter.TextFrameSize());
    txtWhiteWidth->setText(QString::number(exporter.TextFrameSize()));
    setLabelColor(lblTitleBackColor, exporter.TitleBackColor());
    setLabelColor(lblTitleFontColor, exporter.TitleFontColor());
    setLabelColor(lblLinkBackColor, exporter.LinkBackColor());
    setLabelColor(lblLinkNotVisitedColor, exporter.LinkNotVisitedColor());
    setLabelColor(lblLinkVisitedColor, exporter.LinkVisitedColor());
    // Last, since the bars and check boxes set above may have marked the form.
    ClearModified();
}

// Writes every field into the exporter; ShowDialog calls it after a confirmed run. Numbers are
// taken from the boxes, not from the bars.
void frmHtmlLayout::CopyBack(classOvd2Html& exporter) const
{
    // Text that is no number, or empty, gives 0, and larger values are held to 16 bits before the
    // cast: "40000" becomes 32767 instead of wrapping to a negative number. The ranges of the bars
    // are not applied here.
    const auto number = [](const QLineEdit* box) { return qint16(qBound(-32768, box->text().trimmed().toInt(), 32767)); };
    exporter.setDocTitle(txtHtmlTitle->text());
    exporter.setBackgWidth(number(txtHtmlBackgWidth));
    exporter.setBackgHeight(number(txtHtmlBackgHeight));
    exporter.setJPegQuality(number(txtHtmlJpegQuality));
    exporter.setExportSound(chkHtmlExportSound->isChecked());
    exporter.setExportMovie(chkHtmlExportMovie->isChecked());
    exporter.setLayout(mxcLayout1->Value() ? 1 : 2);
    exporter.setLinkFrameSize(number(txtBluWidth));
    exporter.setTextFrameSize(number(txtWhiteWidth));
    exporter.setTitleBackColor(LabelColor(lblTitleBackColor));
    exporter.setTitleFontColor(LabelColor(lblTitleFontColor));
    exporter.setLinkBackColor(LabelColor(lblLinkBackColor));
    exporter.setLinkNotVisitedColor(LabelColor(lblLinkNotVisitedColor));
    exporter.setLinkVisitedColor(LabelColor(lblLinkVisitedColor));
}

// Returns true when the user confirmed. On false the title, numbers, options and layout of the
// exporter are untouched, but colours already picked remain.
bool frmHtmlLayout::ShowDialog(classOvd2Html& exporter, const QString& mainDocFile)
{
    // The guarded pointer becomes null if the form is destroyed during the modal loop; the test
    // after RunModal then ends the call without touching it.
    QPointer<frmHtmlLayout> form = new frmHtmlLayout;
    form->Fill(exporter, mainDocFile);
    form->setExporter(&exporter);
    platform::RunModal(form);
    if (!form)
        return false;
    // Read while the form still exists: the answer and the fields must be taken before Unload.
    const bool confirmed = common::Utility::DialogOk(form);
    if (confirmed)
        form->CopyBack(exporter);
    form->Unload();
    return confirmed;
}

// Creates the controls that compose pictures and convert texts, once per form. It has to run
// before mxsSlide, mxwImage, mxmImage or atxText are used.
void frmHtmlLayout::MakeRenderers()
{
    // mxsSlide stands for the whole set, so it must not be created anywhere without the others.
    if (mxsSlide)
        return;
    // Outside the tabs, never shown.
    mxsSlide = new runtime::MxSlide(this);
    mxsSlide->setObjectName(QStringLiteral("mxsSlide"));
    mxsSlide->setVisible(false);
    // Each node's picture is read once: composed in the memory of the one
    // before, kept out of the stages' cache.
    mxsSlide->pgsBack->setKeepsPictures(false);
    mxwImage = new runtime::MxWinImage(this);
    mxwImage->setObjectName(QStringLiteral("mxwImage"));
    mxwImage->setVisible(false);
    // The picture is no child widget: m_picture owns it and mxmImage merely points to it, so it
    // must not be deleted through mxmImage. The other three are children of the form and go with
    // it.
    m_picture = std::make_unique<JpegPicture>();
    mxmImage = m_picture.get();
    atxText = new platform::richtext::ATX32(this);
    atxText->setObjectName(QStringLiteral("atxText"));
    atxText->setVisible(false);
}

} // namespace builder
