// MxPanel: frame styles, caption and picture layout, persistence.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "controls/MxPanel.h"
#include "controls/OleColor.h"
#include "controls/PropertyBag.h"
#include "tests/controls/ControlsTestSupport.h"
#include "tests/support/ModalWatch.h"

using namespace controls_test;
using mx3d::MxPanel;
using mx3d::PropertyBag;

namespace {

// A panel on a shown form is set through its properties and judged by grabbed pixels, by the
// positions of its inner labels and by what it writes to a property bag. The inner labels are
// found by object name, so renaming them in the panel breaks these tests. Layout distances are
// twips at 15 to the pixel, and the coordinates below rest on the panel's size of 100 by 24
// pixels.
const QRgb kGrey80 = qRgb(0x80, 0x80, 0x80);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

class PanelTest : public FixedPaletteTest
{
protected:
    void SetUp() override
    {
        FixedPaletteTest::SetUp();
        // The form owns the panel and deletes it, so no tear-down is needed. The panel is created
        // before form.show(), because a child added to a form already on screen stays hidden until
        // it is shown itself.
        panel = new MxPanel(&form);
        panel->setGeometry(0, 0, 100, 24);
        form.resize(200, 100);
        form.show();
    }

    QLabel* Label() const { return panel->findChild<QLabel*>(QStringLiteral("LblTesto")); }

    static QPixmap Square(int size)
    {
        QPixmap picture(size, size);
        picture.fill(Qt::red);
        return picture;
    }

    QWidget form;
    MxPanel* panel = nullptr;
};

struct FrameCase
{
    int style;
    // The top colour also serves the left edge, and the bottom colour the right one.
    QRgb top, bottom;
    bool inner;
};

TEST_F(PanelTest, FrameOfEachStyle)
{
    const FrameCase cases[] = {
        {mx3d::PnlLabel, kGrey80, kWhite, false},
        {mx3d::PnlBar, kWhite, kGrey80, false},
        {mx3d::PnlPanel, kWhite, kBlack, true},
    };
    for (const FrameCase& c : cases) {
        panel->setStyle(c.style);
        const QImage shown = Shown(panel);
        // Top and left stop one pixel short; bottom and right run full length.
        EXPECT_EQ(Pixel(shown, 0, 0), c.top) << c.style;
        EXPECT_EQ(Pixel(shown, 98, 0), c.top) << c.style;
        EXPECT_EQ(Pixel(shown, 0, 22), c.top) << c.style;
        // The last column is 99 and the last row 23. The corners (99, 0) and (0, 23) take the
        // bottom colour, which is why the other two lines end at x 98 and y 22.
        EXPECT_EQ(Pixel(shown, 99, 0), c.bottom) << c.style;
        EXPECT_EQ(Pixel(shown, 0, 23), c.bottom) << c.style;
        EXPECT_EQ(Pixel(shown, 99, 23), c.bottom) << c.style;
        // Inner edges of the double frame.
        const QRgb inner = c.inner ? kGrey80 : kFace;
        EXPECT_EQ(Pixel(shown, 98, 1), inner) << c.style;
        EXPECT_EQ(Pixel(shown, 98, 21), inner) << c.style;
        EXPECT_EQ(Pixel(shown, 1, 22), inner) << c.style;
        EXPECT_EQ(Pixel(shown, 97, 22), inner) << c.style;
        EXPECT_EQ(Pixel(shown, 2, 2), kFace) << c.style;
    }
    // A style outside the list is kept but changes nothing shown.
    const QImage before = Shown(panel);
    // The panel still has the double frame of the last case, and 7 must leave that one on screen.
    panel->setStyle(7);
    EXPECT_EQ(panel->Style(), 7);
    EXPECT_EQ(Shown(panel), before);
}

TEST_F(PanelTest, NewPanelCaptionAt45TwipsCentred)
{
    // A panel the program never gave a caption shows none; one dropped on a
    // form in a designer has the default.
    EXPECT_EQ(panel->Caption(), QString());
    panel->InitProperties();
    EXPECT_EQ(panel->Caption(), QStringLiteral("MxPanel"));
    // 45 twips are 3 pixels.
    EXPECT_EQ(Label()->x(), 3);
    // An odd height difference leaves half a pixel, and rounding either way passes.
    EXPECT_NEAR(Label()->y(), (24 - Label()->height()) / 2.0, 0.5);
    EXPECT_EQ(Label()->palette().color(QPalette::WindowText).rgb(), kButtonText);
}

TEST_F(PanelTest, CaptionKeepsItsFirstLine)
{
    panel->setCaption(QStringLiteral("Nodo 3\r\nseconda riga"));
    // The cut is made at the line feed, so the carriage return before it stays. The bag gets the
    // cut text too.
    EXPECT_EQ(panel->Caption(), QStringLiteral("Nodo 3\r"));
    PropertyBag bag;
    panel->WriteProperties(bag);
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Caption")).toString(), QStringLiteral("Nodo 3\r"));
}

TEST_F(PanelTest, CutCaptionReadInFullInItsTooltip)
{
    const QString longCaption = QStringLiteral("Un messaggio molto lungo che non entra nella cella");
    panel->setCaption(longCaption);
    // The caption must really be too wide, otherwise an empty tooltip would be right and the next
    // check would mean nothing.
    ASSERT_GT(Label()->width(), panel->width());
    EXPECT_EQ(Label()->toolTip(), longCaption);
    panel->resize(Label()->width() + 60, 24);
    EXPECT_EQ(Label()->toolTip(), QString());
}

TEST_F(PanelTest, PictureMovesTheCaption)
{
    panel->setPicture(Square(16)); // 240 twips
    EXPECT_EQ(Label()->x(), 24) << "360 twips";
    auto* image = panel->findChild<QLabel*>(QStringLiteral("ImgImmagine"));
    EXPECT_EQ(image->pos(), QPoint(5, 4)) << "75 twips, centred";

    panel->setAlignment(mx3d::PnlCenter);
    // Picture and caption are centred as one block, picture first. A 40 pixel caption beside the
    // 16 pixel picture leaves (100 - 40 - 16) / 2 = 22 on each side, so it starts at 38; without
    // the picture it would start at 30.
    const double centred = (100.0 - Label()->width() - 16) / 2 + 16;
    EXPECT_NEAR(Label()->x(), centred, 0.5);

    panel->setPicture(QPixmap());
    EXPECT_NEAR(Label()->x(), (100.0 - Label()->width()) / 2, 0.5);
    panel->setAlignment(mx3d::PnlLeft);
    EXPECT_EQ(Label()->x(), 3);
}

TEST_F(PanelTest, FontBoldKeepsACentredCaptionCentred)
{
    panel->setCaption(QStringLiteral("Record 12 di 340"));
    panel->setAlignment(mx3d::PnlCenter);
    const int plainWidth = Label()->width();
    panel->setFontBold(true);
    EXPECT_TRUE(panel->FontBold());
    // Makes sure bold widened the label. A width growing from 80 to 90 must move the start from 10
    // to 5, so a label left where it was fails below.
    ASSERT_GT(Label()->width(), plainWidth);
    EXPECT_NEAR(Label()->x(), (100.0 - Label()->width()) / 2, 0.5);
}

TEST_F(PanelTest, BackColorDrawnAndReadByOthers)
{
    panel->setBackColor(0x00336699);
    // Red is the low byte, so 0x00336699 is red 0x99, green 0x66 and blue 0x33. The point (10, 2)
    // lies inside even the double frame.
    EXPECT_EQ(Pixel(Shown(panel), 10, 2), qRgb(0x99, 0x66, 0x33));
    EXPECT_EQ(panel->property("BackColor").toUInt(), 0x00336699u);
}

TEST_F(PanelTest, PropertiesRoundTripDefaultsLeftOut)
{
    // A panel without a caption keeps it empty when read back; one dropped
    // on a form in a designer has only defaults.
    PropertyBag empty;
    panel->WriteProperties(empty);
    EXPECT_EQ(empty.Names(), QStringList({"Caption"}));
    MxPanel reread(&form);
    // The default caption is put in first, so the empty one from the bag has to replace it.
    reread.InitProperties();
    reread.ReadProperties(empty);
    EXPECT_EQ(reread.Caption(), QString());
    PropertyBag untouched;
    panel->InitProperties();
    panel->WriteProperties(untouched);
    EXPECT_EQ(untouched.Count(), 0);

    panel->setCaption(QStringLiteral("Stato"));
    panel->setStyle(mx3d::PnlPanel);
    panel->setAlignment(mx3d::PnlCenter);
    panel->setPicture(Square(8));
    panel->setFontBold(true);
    panel->setForeColor(0x000000FF);
    PropertyBag bag;
    panel->WriteProperties(bag);
    // The lists are compared in order, so the order of the names is fixed too. BackColor still has
    // its default and is absent, which is why the loaded panel ends with kButtonFace.
    EXPECT_EQ(bag.Names(), QStringList({"Caption", "Style", "Alignment", "Picture", "FontBold", "ForeColor"}));
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Style")).typeId(), QMetaType::Int);
    // True is held as a 16-bit -1.
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("FontBold")).value<qint16>(), -1);

    MxPanel loaded(&form);
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.Caption(), QStringLiteral("Stato"));
    EXPECT_EQ(loaded.Style(), mx3d::PnlPanel);
    EXPECT_EQ(loaded.Alignment(), mx3d::PnlCenter);
    EXPECT_EQ(loaded.Picture().size(), QSize(8, 8));
    EXPECT_TRUE(loaded.FontBold());
    EXPECT_EQ(loaded.ForeColor(), 0x000000FFu);
    EXPECT_EQ(loaded.BackColor(), mx3d::kButtonFace);
}

TEST_F(PanelTest, AboutBoxReturnsWhenClosed)
{
    QString shownText;
    testsupport::ExpectDirectModal expected; // the library runs its own modal loop
    // About() blocks in its own event loop, so this must be queued before the call and runs once
    // that loop turns. The text is gathered before the click, as the click ends the box.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        for (auto* label : box->findChildren<QLabel*>())
            shownText += label->text();
        box->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    });
    panel->About();
    EXPECT_TRUE(shownText.contains(QStringLiteral("Brevano 3D Library")));
    EXPECT_TRUE(shownText.contains(QStringLiteral("9.0")));
}

} // namespace
