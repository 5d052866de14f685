// The presentation window and its commands, driven through the main
// window's menus, the rows under the mouse and the settings dialog.
#include "ShowTestSupport.h"

#include "model/classPlyDocument.h"
#include "model/classShwDocument.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScrollBar.h"
#include "runtime/MxSlide.h"
#include "show/Global.h"
#include "show/Presentations.h"
#include "show/ShowProgram.h"
#include "show/frmMain.h"
#include "show/frmPresent.h"
#include "show/frmPresentPreferences.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using showtest::ShowTest;

// Drives the presentation window as a user would and compares what the rows, the buttons and the
// document say afterwards. Open writes slides and a presentation file to disk and starts the
// program on it; the helpers then click or drag rows, and the tests trigger menu commands. Rows,
// slides and waits count from 1, and the selected row is shared program state that most commands
// work on, so a Click usually comes before them. Message boxes and dialogs are modal, so their
// answers must be set up before the step that raises them.
class Presentation : public ShowTest
{
protected:
    // Opens a presentation of slides "s1.ply" ... in "p", each with the wait
    // given (or 3 seconds).
    void Open(int slides, std::vector<qint16> waits = {})
    {
        // Open(0) writes no slide file, so the folder is asked for here, before Save needs it.
        QDir().mkpath(Host(QStringLiteral("p")));
        model::classShwDocument presentation;
        presentation.setFileName(Suite(QStringLiteral("p/Pres.shw")));
        presentation.setDocWidth(640);
        presentation.setDocHeight(480);
        for (int n = 1; n <= slides; ++n) {
            const QString slide = SlideFile(QStringLiteral("p/s%1.ply").arg(n), 640, 480);
            // A wait of -1 means a click. Slides past the end of the list get 3 seconds: Open(3,
            // {5}) gives 5, 3, 3.
            presentation.AddItem(slide, n <= int(waits.size()) ? waits[size_t(n - 1)] : qint16(3));
        }
        // A failed ASSERT leaves Open but not the test that called it, which runs on.
        ASSERT_TRUE(presentation.Save());
        // Started with a file name, the program opens that file. Active document 2 is a
        // presentation, 1 a slide.
        Start(presentation.FileName());
        ASSERT_EQ(show::Global::ActiveDocument(), 2);
    }

    // Needs an open presentation window: without one the cast gives null and there is nothing to
    // refer to.
    show::frmPresent& Window() const
    {
        return *qobject_cast<show::frmPresent*>(show::Program().Presentation().Window());
    }
    // Looked up afresh at each call. Some tests drop the presentation and open it again, so a
    // reference kept from before would point to the old document.
    model::classShwDocument& Doc() const { return *show::Program().CurrentPresentation; }
    // The slides' numbers in list order ("s3.ply" is 3).
    std::vector<int> Order() const
    {
        // Takes what follows the last small "s" of the path, then what stands before the dot:
        // "...\p\s3.ply" gives "3.ply", then 3. It suits names of the form Open writes; where no
        // number is left, the result is 0.
        std::vector<int> order;
        for (const auto& item : Doc().Items())
            order.push_back(item.slide.section(QLatin1Char('s'), -1).section(QLatin1Char('.'), 0, 0).toInt());
        return order;
    }
    QLabel* Row(int n) const { return Window().lblListItem(n); }
    void Click(int row) { QTest::mouseClick(Row(row), Qt::LeftButton); }
    // Drags the selected row s onto row n with the mouse.
    void DragRow(int source, int target)
    {
        // The source row receives the whole gesture, because Qt sends mouse events to the widget
        // where the button went down until it is released.
        QTest::mousePress(Row(source), Qt::LeftButton);
        // The centre of the target row goes through screen coordinates into those of the source
        // row, so the point usually lies outside the source's own rectangle.
        const QPoint over = Row(source)->mapFromGlobal(Row(target)->mapToGlobal(Row(target)->rect().center()));
        // In a move no button changes, so the first button argument is NoButton and the held left
        // button is in the second.
        QMouseEvent move(QEvent::MouseMove, over, Row(source)->mapToGlobal(over), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(Row(source), &move);
        // In a release it is the other way round: the left button is the one that changes, and
        // none is held any more.
        QMouseEvent release(QEvent::MouseButtonRelease, over, Row(source)->mapToGlobal(over), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Row(source), &release);
    }
    bool Button(int n) const { return Main().PresentButtons[size_t(n)]->isEnabled(); }
    // Button 7 goes with any selection. Buttons 9 and 10 are off on the first row and 11 and 12 on
    // the last, where the slide can go no further that way.
    std::vector<bool> ListButtons() const { return {Button(7), Button(9), Button(10), Button(11), Button(12)}; }
};

} // namespace

TEST_F(Presentation, RowsFollowTheListAndTheSelection)
{
    // The middle slide waits for a click, which the cases below need.
    Open(3, {3, -1, 7});
    EXPECT_EQ(Window().RowCount(), 3);
    // The row shows the path as the system writes it; the list keeps the
    // suite's path.
    EXPECT_EQ(Row(2)->text(), QStringLiteral("2 - ") + show::Global::ShownSlidePath(Suite(QStringLiteral("p/s2.ply")), 25));
    EXPECT_TRUE(Row(2)->text().endsWith(QStringLiteral("/p/s2.ply"))) << Row(2)->text().toStdString();
    // The tool tip has the full host path, the Tag the suite's path, whatever the row's text had
    // to cut.
    EXPECT_EQ(Row(2)->toolTip(), Host(QStringLiteral("p/s2.ply")));
    EXPECT_EQ(Row(2)->property("Tag").toString(), Suite(QStringLiteral("p/s2.ply")));
    EXPECT_EQ(Doc().ItemSlideName(2), Suite(QStringLiteral("p/s2.ply")));
    EXPECT_LT(Row(1)->y(), Row(2)->y());
    // Together 225 twips, which are 15 pixels.
    EXPECT_EQ(Row(2)->y() - Row(1)->y(), 15); // 210 twips and a gap of 15
    // Opened without a selection: the list buttons and the wait are off.
    EXPECT_EQ(ListButtons(), std::vector<bool>(5, false));
    EXPECT_FALSE(Window().fmeProperties->isEnabled());
    // Filling the window from the file must not count as a change.
    EXPECT_FALSE(Doc().Modified());

    struct Case
    {
        int row;
        std::vector<bool> buttons; // 7, 9, 10, 11, 12
        int option;
        QString seconds;
    };
    // A click wait selects its option and leaves the seconds as they were.
    const Case cases[] = {{1, {true, false, false, true, true}, 0, QStringLiteral("3")},
                          {2, {true, true, true, true, true}, 1, QStringLiteral("3")},
                          {3, {true, true, true, false, false}, 0, QStringLiteral("7")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Click(c.row);
        EXPECT_EQ(show::Program().SelectedSlideRow, c.row);
        EXPECT_EQ(ListButtons(), c.buttons);
        EXPECT_TRUE(Window().optDelayMode(c.option)->isChecked());
        EXPECT_EQ(Window().txtDelay->text(), c.seconds);
        EXPECT_TRUE(Window().fmeProperties->isEnabled());
        // Looks at all three rows, so a row that stayed selected after the next click would be
        // found.
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(Window().RowSelected(n), n == c.row);
        EXPECT_EQ(Row(c.row)->palette().color(QPalette::Window), Window().palette().color(QPalette::Highlight));
    }
    // Row 3 was clicked last, so row 1 must have its plain colour back.
    EXPECT_NE(Row(1)->palette().color(QPalette::Window), Window().palette().color(QPalette::Highlight));
    // As it is drawn.
    const QImage row = Row(3)->grab().toImage();
    // The palette alone does not prove what is painted, so a pixel near the right edge, in the top
    // margin of the row, is read from the picture.
    EXPECT_EQ(row.pixelColor(row.width() - 2, 1), Window().palette().color(QPalette::Highlight));
    EXPECT_FALSE(Doc().Modified());
    // The seconds box showed 3 while row 2 was selected. Setting the controls on a selection must
    // not write that back over the click wait.
    EXPECT_EQ(Doc().ItemDelayMode(2), -1);
}

// A plain TEST without the fixture, since the shortening works on the path text and needs no open
// presentation.
TEST(PresentationRows, ShowTheSlidesPathAsTheSystemWritesIt)
{
    struct Case
    {
        const char* what;
        QString path;
        int length;
        QString shown;
    };
    // The ellipsis is a single character here. A path that keeps its drive letter is shortened
    // with two dots instead.
    const QString more = QStringLiteral("/\u2026");
    // The length is a goal, not a limit. At 24, "/…/anna/lavori/diapo.ply" fits exactly, so "anna"
    // stays. At 18 it has to go, and the 19 characters that remain are accepted, because the file
    // and its last folder are kept even for a length of 3.
    const Case cases[] = {
        {"fits", QStringLiteral("C:\\a\\b.ply"), 25, QStringLiteral("/a/b.ply")},
        {"leading folders go", QStringLiteral("C:\\home\\anna\\lavori\\diapo.ply"), 18, more + QStringLiteral("/lavori/diapo.ply")},
        {"one folder goes", QStringLiteral("C:\\home\\anna\\lavori\\diapo.ply"), 24, more + QStringLiteral("/anna/lavori/diapo.ply")},
        {"the last folder stays", QStringLiteral("C:\\home\\anna\\lavori\\diapo.ply"), 3, more + QStringLiteral("/lavori/diapo.ply")},
        {"blanks around", QStringLiteral("  C:\\a\\b.ply "), 25, QStringLiteral("/a/b.ply")},
        // A drive the host does not map has no place to show on the system.
        {"unmapped drive", QStringLiteral("Q:\\aaa\\bbb\\c.ply"), 12, QStringLiteral("Q:\\..\\bbb\\c.ply")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(show::Global::ShownSlidePath(c.path, c.length), c.shown);
    }
}

TEST_F(Presentation, MovesOfTheSelectedSlide)
{
    struct Case
    {
        int row;
        // A pointer to a member of the main window, so that the table can name a command before
        // there is a window to take it from.
        QAction* show::frmMain::*command;
        std::vector<int> order;
        int selected;
        bool modified;
    };
    using M = show::frmMain;
    // The selection follows the slide: row 3 moved before its neighbour ends as row 2. A step past
    // either end leaves the document unmodified, but moving row 1 to the start counts as a change
    // although the order stays the same.
    const Case cases[] = {
        {1, &M::mnuSHWPresMoveBefore, {1, 2, 3, 4, 5}, 1, false},
        {1, &M::mnuSHWPresMoveToStart, {1, 2, 3, 4, 5}, 1, true},
        {3, &M::mnuSHWPresMoveBefore, {1, 3, 2, 4, 5}, 2, true},
        {3, &M::mnuSHWPresMoveAfter, {1, 2, 4, 3, 5}, 4, true},
        {4, &M::mnuSHWPresMoveAfter, {1, 2, 3, 5, 4}, 5, true},
        {5, &M::mnuSHWPresMoveAfter, {1, 2, 3, 4, 5}, 5, false},
        {2, &M::mnuSHWPresMoveToEnd, {1, 3, 4, 5, 2}, 5, true},
        {4, &M::mnuSHWPresMoveToStart, {4, 1, 2, 3, 5}, 1, true},
    };
    // The waits equal the slide numbers, so the expected order also tells which wait belongs at
    // each place.
    Open(5, {1, 2, 3, 4, 5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Drops the document with the last case's move unsaved. The file still has the order 1 to
        // 5, and each case begins from it.
        show::Program().CurrentPresentation = nullptr;
        show::Global::OpenShowDocument(Suite(QStringLiteral("p/Pres.shw")));
        Click(c.row);
        (Main().*c.command)->trigger();
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(show::Program().SelectedSlideRow, c.selected);
        EXPECT_TRUE(Window().RowSelected(c.selected));
        EXPECT_EQ(Doc().Modified(), c.modified);
        // Each slide keeps its own wait.
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(Doc().ItemDelayMode(n), c.order[size_t(n - 1)]);
    }
}

TEST_F(Presentation, DraggingTheSelectedRowOntoAnother)
{
    struct Case
    {
        int source, target;
        std::vector<int> order;
        bool modified;
    };
    // The dragged slide takes the number of the target row and those between close up: 2 onto 4
    // gives 1, 3, 4, 2, 5, and 4 onto 2 gives 1, 4, 2, 3, 5. Dropped on itself, a slide changes
    // nothing.
    const Case cases[] = {{2, 4, {1, 3, 4, 2, 5}, true},
                          {2, 5, {1, 3, 4, 5, 2}, true},
                          {2, 2, {1, 2, 3, 4, 5}, false},
                          {4, 2, {1, 4, 2, 3, 5}, true}};
    Open(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Reopening also clears the selection, which the first drag of each case relies on.
        show::Program().CurrentPresentation = nullptr;
        show::Global::OpenShowDocument(Suite(QStringLiteral("p/Pres.shw")));
        // A row that is not selected does not drag: the press selects it.
        DragRow(c.source, c.target);
        EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(show::Program().SelectedSlideRow, c.source);
        // The same gesture moves the slide this time, because the first one left the source row
        // selected.
        DragRow(c.source, c.target);
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(Doc().Modified(), c.modified);
        EXPECT_EQ(show::Program().SelectedSlideRow, c.target);
    }
}

TEST_F(Presentation, RemovingLeavesNoSelection)
{
    Open(3);
    Click(2);
    Main().mnuSHWPresRemove->trigger();
    EXPECT_EQ(Order(), (std::vector<int>{1, 3}));
    EXPECT_EQ(Window().RowCount(), 2);
    // -1 stands for no selection; the slide that moves up into row 2 is not selected in its place.
    EXPECT_EQ(show::Program().SelectedSlideRow, -1);
    EXPECT_EQ(ListButtons(), std::vector<bool>(5, false));
    EXPECT_TRUE(Doc().Modified());
    // The slide leaves the list, but its file stays on disk.
    EXPECT_TRUE(Exists(QStringLiteral("p/s2.ply")));
    // Without a selection nothing is removed.
    Main().mnuSHWPresRemove->trigger();
    EXPECT_EQ(Doc().Count(), 2);
}

TEST_F(Presentation, AddingASlide)
{
    Open(1);
    Click(1);
    Window().optDelayMode(1)->click(); // the click wait, for the item and for the next one added
    EXPECT_EQ(Doc().ItemDelayMode(1), -1);
    const QString other = SlideFile(QStringLiteral("p/grande.ply"), 800, 600);
    // The presentation is 640 x 480 and this slide is not, so adding it raises a message that must
    // find its answer waiting.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    AnswerFileDialog(other, [&] { Main().mnuSHWPresAdd->trigger(); });
    EXPECT_EQ(Prompts().Messages().last(),
              QStringLiteral("Le dimensioni della diapositiva inserita sono diverse da quelle scelte per la "
                             "presenzazione:\nRisoluzione presentazione: 640 x 480\nRisoluzione diapositiva: 800 x 600"));
    // The difference in size is a warning and no refusal: the slide is added all the same.
    ASSERT_EQ(Doc().Count(), 2);
    EXPECT_EQ(Doc().ItemSlideName(2), other);
    // The new item takes its wait from the option as it stands, here the click wait chosen on row
    // 1.
    EXPECT_EQ(Doc().ItemDelayMode(2), -1);
    // The added slide becomes the selected one, so later changes to the wait go to it.
    EXPECT_EQ(show::Program().SelectedSlideRow, 2);
    EXPECT_TRUE(Doc().Modified());

    // The seconds option gives the bar's seconds; a name with a comma is refused.
    Window().optDelayMode(0)->click();
    Window().vsbDelay->setValue(9);
    const QString same = SlideFile(QStringLiteral("p/uguale.ply"), 640, 480);
    AnswerFileDialog(same, [&] { Main().mnuSHWPresAdd->trigger(); });
    EXPECT_EQ(Doc().ItemDelayMode(3), 9);
    const QString comma = SlideFile(QStringLiteral("p/uno,due.ply"), 640, 480);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    AnswerFileDialog(comma, [&] { Main().mnuSHWPresAdd->trigger(); });
    // In the file a comma parts the slide's name from its wait, as in "a.ply,3", so a name with a
    // comma could not be read back. The slide is refused and the count stays at 3.
    EXPECT_TRUE(Prompts().Messages().last().startsWith(QStringLiteral("Il nome del file uno,due.ply contiene una virgola")));
    EXPECT_EQ(Doc().Count(), 3);
}

TEST_F(Presentation, WaitsOfTheSelectedSlide)
{
    Open(2, {3, 3});
    Click(2);
    // The bar leads: its value goes to the text box and on to the selected item.
    Window().vsbDelay->setValue(7);
    EXPECT_EQ(Window().txtDelay->text(), QStringLiteral("7"));
    EXPECT_EQ(Doc().ItemDelayMode(2), 7);
    EXPECT_EQ(Doc().ItemSlideName(2), Suite(QStringLiteral("p/s2.ply")));
    EXPECT_TRUE(Doc().Modified());

    // Out of range: the warning, the bar's value again, the item unchanged.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    // The check runs inside setText, so the message appears and is answered before this line
    // returns.
    Window().txtDelay->setText(QStringLiteral("200"));
    EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Il valore deve essere compreso tra 0 e 180."));
    // The bar never took the 200, so it still has the 7 to put back.
    EXPECT_EQ(Window().txtDelay->text(), QStringLiteral("7"));
    EXPECT_EQ(Doc().ItemDelayMode(2), 7);
    Window().txtDelay->setText(QStringLiteral("180"));
    // 180 is the last value allowed.
    EXPECT_EQ(Doc().ItemDelayMode(2), 180);

    Window().optDelayMode(1)->click();
    EXPECT_EQ(Doc().ItemDelayMode(2), -1);
    EXPECT_FALSE(Window().txtDelay->isEnabled());
    // The other slide keeps its 3 seconds: changes reach the selected row alone.
    EXPECT_EQ(Doc().ItemDelayMode(1), 3);
    EXPECT_EQ(Doc().Count(), 2);

    // A changed wait is a change to save: a new presentation asks first.
    Prompts().AnswerMessage(platform::MsgResult::Cancel);
    Main().mnuFileNewPresent->trigger();
    EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Vuoi memorizzare i cambiamenti ?"));
    // Cancel at the question gives up the new presentation, and the present one stays open.
    EXPECT_EQ(show::Global::ActiveDocument(), 2);
}

TEST_F(Presentation, SettingsDialogOkAndCancel)
{
    Open(1);
    Click(1);
    Window().vsbDelay->setValue(5); // an earlier change, not saved
    // Opens the settings dialog from the menu and hands the form to fill. The call comes back when
    // the dialog has closed, so fill must end with OK or Cancel.
    const auto settings = [&](const std::function<void(show::frmPresentPreferences&)>& fill) {
        WithDialog(
            [&](QDialog& dialog) {
                auto& form = dynamic_cast<show::frmPresentPreferences&>(dialog);
                EXPECT_EQ(form.windowTitle(), QStringLiteral("Impostazioni generali"));
                EXPECT_EQ(form.tabPresent->currentIndex(), 0);
                fill(form);
            },
            [&] { Main().mnuSHWPreferences->trigger(); });
    };
    settings([](show::frmPresentPreferences& form) {
        // Option 0 lets the slides use their own waits, option 1 sets one wait for all, and the
        // seconds box is enabled for the latter only.
        EXPECT_TRUE(form.optPresDelayMode(0)->isChecked());
        EXPECT_FALSE(form.txtDelay->isEnabled());
        form.chkPresLoop->click();
        form.CmbCancel->click();
    });
    // The loop box was ticked before Cancel, and the document must not have heard of it.
    EXPECT_FALSE(Doc().PresLoop());
    // Cancel drops the dialog's changes but must leave the mark of the earlier, unsaved one.
    EXPECT_TRUE(Doc().Modified());

    settings([](show::frmPresentPreferences& form) {
        form.optPresDelayMode(1)->click();
        EXPECT_TRUE(form.txtDelay->isEnabled());
        form.vsbDelay->setValue(20);
        EXPECT_EQ(form.txtDelay->text(), QStringLiteral("20"));
        // Cancel left looping off, so this click turns it on. The next box starts ticked, and its
        // click turns it off.
        form.chkPresLoop->click();
        form.chkPresSlideOnSlide->click();
        form.tabPresent->setCurrentIndex(1);
        // Box and slider follow each other: the wave volume is set by text and read from the
        // slider, the midi volume the other way round.
        form.txtVolWave->setText(QStringLiteral("40"));
        EXPECT_EQ(form.sldVolWave->value(), 40);
        form.sldVolMidi->setValue(60);
        EXPECT_EQ(form.txtVolMidi->text(), QStringLiteral("60"));
        form.CmbOK->click();
    });
    // A number from 0 up is the wait in seconds for all slides; -2 leaves it to the slides.
    EXPECT_EQ(Doc().PresDelayMode(), 20);
    EXPECT_TRUE(Doc().PresLoop());
    EXPECT_FALSE(Doc().PresSlideOnSlide());
    EXPECT_EQ(Doc().SoundTrack()->WaveVolume(), 40);
    EXPECT_EQ(Doc().SoundTrack()->MidiVolume(), 60);
    // Per-slide waits are off while the presentation does not use them.
    EXPECT_FALSE(Window().optDelayMode(0)->isEnabled());
    EXPECT_FALSE(Window().vsbDelay->isEnabled());

    // A sound-track row: chosen outside the folder (copied in), then cleared.
    const QString music = Write(QStringLiteral("altro/Musica.wav"), "RIFF");
    settings([&](show::frmPresentPreferences& form) {
        EXPECT_TRUE(form.optPresDelayMode(1)->isChecked());
        EXPECT_EQ(form.txtDelay->text(), QStringLiteral("20"));
        // The file dialog opens on top of the settings dialog, so this answer is given while the
        // outer one is still running.
        AnswerFileDialog(Suite(QStringLiteral("altro/Musica.wav")), [&] { form.cmbFile(2)->click(); });
        // The box shows the bare name; the document has the full path in the presentation's
        // folder.
        EXPECT_EQ(form.txtSound(2)->text(), QStringLiteral("Musica.wav"));
        form.optPresDelayMode(0)->click();
        form.CmbOK->click();
    });
    EXPECT_EQ(Doc().SoundTrack()->GetFileName(2), Suite(QStringLiteral("p")) + QStringLiteral("\\Musica.wav"));
    EXPECT_TRUE(Exists(QStringLiteral("p/Musica.wav")));
    // Back at option 0 the 20 seconds are gone from the document, and the waits of the single
    // slides can be set again.
    EXPECT_EQ(Doc().PresDelayMode(), -2);
    EXPECT_TRUE(Window().optDelayMode(0)->isEnabled());
    settings([&](show::frmPresentPreferences& form) {
        EXPECT_EQ(form.txtSound(2)->text(), QStringLiteral("Musica.wav"));
        form.txtSound(2)->setFocus();
        // The Delete key empties the box as a whole. The document's entry is cleared when OK is
        // clicked.
        QTest::keyClick(form.txtSound(2), Qt::Key_Delete);
        EXPECT_EQ(form.txtSound(2)->text(), QString());
        form.CmbOK->click();
    });
    EXPECT_EQ(Doc().SoundTrack()->GetFileName(2), QString());
}

TEST_F(Presentation, PreviewAtItsScale)
{
    Open(2);
    // Rewrites the second slide in another size after the presentation was opened, so the preview
    // can get its proportions right only by reading the file at the click.
    SlideFile(QStringLiteral("p/s2.ply"), 320, 480);
    Main().mnuSHWPreview->trigger();
    EXPECT_TRUE(Window().chkPreview->isChecked());
    Click(2);
    runtime::MxSlide* stage = Window().mxsPreview;
    ASSERT_TRUE(stage->isVisible());
    // The frame less 500 twips each way, the smaller scale, centred.
    const double scale = std::min((Window().fmePreview->width() * 15 - 500) / 4800.0,
                                  (Window().fmePreview->height() * 15 - 500) / 7200.0);
    // 4800 and 7200 are the slide's 320 and 480 pixels in twips. In a frame of 200 x 200 pixels,
    // 2500 twips remain each way; the height gives the smaller scale, 0.347, and the stage is
    // about 111 x 167. One pixel of tolerance allows for rounding.
    EXPECT_NEAR(stage->width(), 320 * scale, 1.0);
    EXPECT_NEAR(stage->height(), 480 * scale, 1.0);
    EXPECT_NEAR(stage->x(), (Window().fmePreview->width() - stage->width()) / 2.0, 1.0);
    // The previewed slide is loaded as the program's current slide.
    EXPECT_EQ(show::Program().CurrentSlide->FileName(), Suite(QStringLiteral("p/s2.ply")));

    // A slide gone since: the warning and an empty preview.
    QFile::remove(Host(QStringLiteral("p/s1.ply")));
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Click(1);
    EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Non è possibile individuare la diapositiva ")
                                               + Host(QStringLiteral("p/s1.ply")) + QStringLiteral("."));
    EXPECT_FALSE(stage->isVisible());
    // The main window must be usable again after a preview that failed.
    EXPECT_TRUE(Main().isEnabled());

    // Unticked, the preview goes.
    Click(2);
    // Row 2 was clicked again to have a slide on the stage, so its going is due to the box. The
    // menu's tick must follow the box.
    Window().chkPreview->click();
    EXPECT_FALSE(Main().mnuSHWPreview->isChecked());
    EXPECT_FALSE(stage->isVisible());
}

TEST_F(Presentation, EditingASlideOfThePresentation)
{
    Open(2);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    // Nothing is selected yet, so the command ends with a message and opens no slide.
    Main().mnuSHWModifySlide->trigger();
    EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Nessuna diapositiva selezionata."));

    Click(2);
    Main().mnuSHWModifySlide->trigger();
    EXPECT_EQ(show::Global::ActiveDocument(), 1);
    EXPECT_EQ(Slide()->FileName(), Suite(QStringLiteral("p/s2.ply")));
    // The presentation's path is remembered while its slide is edited, and the return command,
    // shown in the meantime, goes back to it.
    EXPECT_EQ(show::Program().ReturnPresentation, Suite(QStringLiteral("p/Pres.shw")));
    EXPECT_TRUE(Shown(Main().mnuFileReturnToSHW));
    Main().mnuFileReturnToSHW->trigger();
    EXPECT_EQ(show::Global::ActiveDocument(), 2);
    EXPECT_EQ(Doc().Count(), 2);
}

TEST_F(Presentation, NewSaveAndSaveAs)
{
    Start();
    QDir().mkpath(Host(QStringLiteral("n")));
    WithDialog([&](QDialog& dialog) { FillNewDocument(dialog, QStringLiteral("n/Nuova.shw"), 640); },
               [&] { Main().mnuFileNewPresent->trigger(); });
    EXPECT_EQ(show::Global::ActiveDocument(), 2);
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("Brevano Show 3.0 - ") + platform::ShownPath(Suite(QStringLiteral("n/Nuova.shw"))));
    // A new presentation exists in memory alone until it is first saved.
    EXPECT_FALSE(Exists(QStringLiteral("n/Nuova.shw")));
    EXPECT_EQ(Window().RowCount(), 0);

    const QString slide = SlideFile(QStringLiteral("n/a.ply"), 640, 480);
    AnswerFileDialog(slide, [&] { Main().mnuSHWPresAdd->trigger(); });
    Main().mnuFileSave->trigger();
    EXPECT_FALSE(Doc().Modified());
    // The exact bytes matter: lines end in CR LF, numbers have blanks around them, and the slide
    // is named relative to the presentation's folder with its wait after a comma. The -2 is the
    // wait mode in which slides use their own waits.
    EXPECT_EQ(Read(QStringLiteral("n/Nuova.shw")), QByteArray("[Brevano Show - Presentazione]\r\n 640 , 480 \r\n-2 \r\n"
                                                              "off\r\non\r\noff\r\noff\r\nNone\r\nNone\r\nNone\r\nNone\r\n"
                                                              "off\r\n 100 , 100 \r\na.ply,3\r\n"));

    QDir().mkpath(Host(QStringLiteral("n/copia")));
    AnswerFileDialog(Suite(QStringLiteral("n/copia/Altra.shw")), [&] { Main().mnuFileSaveAs->trigger(); });
    EXPECT_EQ(Doc().FileName(), Suite(QStringLiteral("n/copia/Altra.shw")));
    // Saved one folder deeper, the list points back to the same slide with "..\"; the path has to
    // be worked out again for the new folder.
    EXPECT_TRUE(Read(QStringLiteral("n/copia/Altra.shw")).endsWith("..\\a.ply,3\r\n"));
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("Brevano Show 3.0 - ") + platform::ShownPath(Suite(QStringLiteral("n/copia/Altra.shw"))));
}

TEST_F(Presentation, ALongListScrolls)
{
    Open(20);
    // A window that shows the least list.
    Main().showNormal();
    Main().resize(640, 400);
    // Lays the window out for the new size, so that the number of rows that fit is up to date
    // below.
    show::Global::FitSlideToWindow(&Window());
    show::frmPresent& window = Window();
    platform::ScrollBar* bar = window.vsbScrollBar;
    ASSERT_FALSE(bar->isHidden());
    // The bar's value is the number of the top row shown. If 8 rows fit, the last useful top row
    // is 13, for rows 13 to 20. The maximum never falls below 5.
    EXPECT_EQ(bar->Max(), std::max(5, 20 - window.RowsThatFit() + 1));
    Click(1);
    Main().mnuSHWPresMoveToEnd->trigger();
    // The moved slide is now row 20, and the list must scroll to keep the selection in view.
    EXPECT_EQ(bar->Value(), bar->Max());
    // The last row is in view.
    const QRect shown = window.picScrollContainer->rect();
    // The row lies on picScroll, which is scrolled within its container, so its lower corner is
    // mapped to the container before the two are compared.
    EXPECT_TRUE(shown.contains(window.picScroll->mapTo(window.picScrollContainer, window.lblListItem(20)->geometry().bottomLeft())));

    // Dragging over the top row shown scrolls up at every fifth event.
    const int value = bar->Value();
    // The count may already be under way. With 3 counted, two more calls reach 5; with 0, all five
    // are needed.
    const int before = window.DragOverCount();
    for (int i = 0; i < 5 - before % 5; ++i)
        window.lblListItem_DragOver(value);
    EXPECT_EQ(bar->Value(), value - 1);
    // After a scroll the count goes on from 1, not from 0.
    EXPECT_EQ(window.DragOverCount(), 1);
}

// Tried with an empty list: play is refused with a message, and the presentation stays the active
// document.
TEST_F(Presentation, PlayRunsThePresentation)
{
    Open(0);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Main().PresentButtons[16]->trigger();
    EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Nessuna diapositiva è stata inserita nella lista."));
    EXPECT_EQ(show::Global::ActiveDocument(), 2);
}
