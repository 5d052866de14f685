// The correction-key editor: a key's links read into the dialog and written
// back, the bounds, the groups chosen in the link editor, OK's refusal.
#include "dbforms/CorrectionKeyEditor.h"
#include "dbforms/DbForms.h"
#include "dbforms/frmQstVerify.h"

#include "tests/runtime/DisplayTestSupport.h"
#include "tests/support/ScopedProgram.h"

#include "model/ModelServices.h"
#include "model/classMxLink.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScrollBar.h"
#include "runtime/LinkDescr.h"
#include "runtime/RuntimeServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using platform::MsgResult;

using runtimetest::Link;

// The link editor as a test scripts it: each opening calls the script with
// the links, which changes them or not.
class ScriptedLinker : public runtimetest::RecordingLinkExecutor
{
public:
    // The script works on the links in place, and its result becomes the answer of Modified, which
    // tells the editor whether to take them over. With no script set, the opening counts as
    // cancelled.
    void ShowDialog(bool startLinks) override
    {
        EXPECT_FALSE(startLinks);
        m_modified = script ? script(*Links()) : false;
    }
    bool Modified() const override { return m_modified; }
    void setLinks(const model::MxLinks& links) override
    {
        RecordingLinkExecutor::setLinks(links);
        // An answer from an earlier opening must not count for the links now being set.
        m_modified = false;
    }

    std::function<bool(model::MxLinkCollection& links)> script;

private:
    bool m_modified = false;
};

class Program : public testsupport::ScopedProgram
{
public:
    explicit Program(const std::function<common::AppContext&()>& start) : ScopedProgram(start) {}
};

class QstVerifyTest : public ::testing::Test
{
protected:
    QstVerifyTest()
    {
        model::ModelServices services = model::ModelServices::WithoutDialogs();
        services.editor = editor;
        dbforms::Install(services);
        runtime::RuntimeServices runtime;
        dbforms::InstallRuntime(runtime);
        // Set after InstallRuntime, so that this linker is the one that stays in the services.
        runtime.linker = linker;
        // The start function holds the two local service sets by reference and moves them out, so
        // it may run once at most, and not after this constructor has returned.
        m_program = std::make_unique<Program>([&]() -> common::AppContext& {
            return runtime::StartProgram(common::AppContext::Variant(), common::ProgramServices(),
                                         std::move(services), std::move(runtime));
        });
    }

    // Opens the editor on the links (null: a new key) with the hook filling
    // and closing it; the editor's answer.
    bool Edit(runtime::CorrectionKeyDialog& dialog, const std::function<void(dbforms::frmQstVerify&)>& fill)
    {
        // The reference cast throws std::bad_cast if a dialog of another class is shown.
        platform::ModalHook hook([&](QDialog& shown) { fill(dynamic_cast<dbforms::frmQstVerify&>(shown)); });
        // Called through the services, so the tests cover what InstallRuntime registered and not a
        // form built by hand.
        return runtime::Services().correctionKeyDialogs->ShowCorrectionKey(dialog);
    }

    static QString Describe(const model::MxLinks& links) { return runtime::LinkDescr(links); }
    static model::MxLinks Links(std::initializer_list<std::shared_ptr<model::classMxLink>> links)
    {
        return std::make_shared<model::MxLinkCollection>(links);
    }

    platform::ScriptedPrompts& prompts() { return m_program->prompts(); }

    std::shared_ptr<runtimetest::RecordingModelEditor> editor = std::make_shared<runtimetest::RecordingModelEditor>();
    std::shared_ptr<ScriptedLinker> linker = std::make_shared<ScriptedLinker>();

private:
    // Declared last, so the program is destroyed first, while the fixture still holds editor and
    // linker.
    std::unique_ptr<Program> m_program;
};

TEST_F(QstVerifyTest, BothKindsAreReadInAndWrittenBackWithTheSameLinks)
{
    const auto a = Link(1, 1, QStringLiteral("2"));
    const auto b = Link(2, 1, QStringLiteral("3"));
    const auto c = Link(3, 1, QStringLiteral("4"));
    runtime::CorrectionKeyDialog rightOrWrong;
    // The first link, of action 100, is the key itself. Its data 0|1|3|2|1 reads as tab 0, option
    // 1, 3 for txtMaxAnswerFalse, then 2 links in the right group and 1 in the wrong one. The
    // counts divide the links that follow: a and b, then c.
    rightOrWrong.Links = Links({Link(1, 100, QStringLiteral("0|1|3|2|1")), a, b, c});
    EXPECT_TRUE(Edit(rightOrWrong, [&](dbforms::frmQstVerify& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Tasto di correzione"));
        EXPECT_EQ(form.tabVerify->currentIndex(), 0);
        EXPECT_TRUE(form.optOnlyThis(1)->isChecked());
        EXPECT_EQ(form.txtMaxAnswerFalse->text(), QStringLiteral("3"));
        EXPECT_EQ(form.txtLinkTrue->text(), Describe(Links({a, b})));
        EXPECT_EQ(form.txtLinkFalse->text(), Describe(Links({c})));
        EXPECT_EQ(form.txtPntMin->text(), QStringLiteral("50"));
        EXPECT_TRUE(form.Modified()) << "the loaded values differ from the dialog's first ones";
        form.CmbOK->click();
    }));
    ASSERT_EQ(rightOrWrong.Links->size(), 4u);
    EXPECT_EQ(rightOrWrong.Links->at(0)->Action(), 100);
    EXPECT_EQ(rightOrWrong.Links->at(0)->Data(), QStringLiteral("0|1|3|2|1"));
    // Pointers are compared: the editor hands back the same link objects, not copies.
    EXPECT_EQ(rightOrWrong.Links->at(1), a);
    EXPECT_EQ(rightOrWrong.Links->at(3), c);

    runtime::CorrectionKeyDialog score;
    // For a score the data is 1, the option, the lower and upper bound, and three counts. The
    // groups follow as low, high and between, so c, the last link, belongs to the between case
    // although that lies in the middle.
    score.Links = Links({Link(1, 100, QStringLiteral("1|0|20|40|1|1|1")), a, b, c});
    EXPECT_TRUE(Edit(score, [&](dbforms::frmQstVerify& form) {
        EXPECT_EQ(form.tabVerify->currentIndex(), 1);
        EXPECT_TRUE(form.optOnlyThis(0)->isChecked());
        EXPECT_EQ(form.txtPntMin->text(), QStringLiteral("20"));
        EXPECT_EQ(form.txtPntMax->text(), QStringLiteral("40"));
        EXPECT_EQ(form.txtPntCollMin->text(), Describe(Links({a})));
        EXPECT_EQ(form.txtPntCollMax->text(), Describe(Links({b})));
        EXPECT_EQ(form.txtPntCollMed->text(), Describe(Links({c})));
        EXPECT_EQ(form.lblPntMed->text(), QStringLiteral("Se è compreso tra 20 e 40 esegui il collegamento:"));
        // 20 lies below 40, so there is a between case to fill.
        EXPECT_TRUE(form.txtPntCollMed->isEnabled());
        EXPECT_EQ(form.txtMaxAnswerFalse->text(), QStringLiteral("0"));
        form.CmbOK->click();
    }));
    ASSERT_EQ(score.Links->size(), 4u);
    EXPECT_EQ(score.Links->at(0)->Data(), QStringLiteral("1|0|20|40|1|1|1"));
    EXPECT_EQ(score.Links->at(3), c);
    // The links were all kept, so no window had to be deleted.
    EXPECT_TRUE(editor->calls.isEmpty());

    // A damaged key: counts beyond its links give what there is.
    runtime::CorrectionKeyDialog damaged;
    // The right group asks for 5 links and takes the 2 there are; the wrong group asks for 9 and
    // gets none. Reading must stop at the end of the collection whatever the counts say.
    damaged.Links = Links({Link(1, 100, QStringLiteral("0|0|x|5|9")), a, b});
    EXPECT_FALSE(Edit(damaged, [&](dbforms::frmQstVerify& form) {
        EXPECT_EQ(form.CollLinkTrue()->size(), 2u);
        EXPECT_TRUE(form.CollLinkFalse()->empty());
        EXPECT_EQ(form.txtLinkFalse->text(), QString());
        form.CmbAnnulla->click();
    }));

    // Cancel leaves the links as they were.
    const model::MxLinks before = score.Links;
    // The check after this compares pointers: a cancelled dialog still holds the same collection,
    // not just an equal one.
    EXPECT_FALSE(Edit(score, [](dbforms::frmQstVerify& form) { form.CmbAnnulla->click(); }));
    EXPECT_EQ(score.Links, before);
}

TEST_F(QstVerifyTest, SwitchingKindDropsTheOtherGroupsAndTheirWindows)
{
    // A right-or-wrong key whose right group shows a window it created.
    runtime::CorrectionKeyDialog dialog;
    dialog.Links = Links({Link(1, 100, QStringLiteral("0|0|0|1|1")), Link(7, 6, QStringLiteral("x|12")),
                          Link(8, 1, QStringLiteral("3"))});
    // Both clicks below run this script, each on its own group, which ends up with a single link.
    linker->script = [](model::MxLinkCollection& links) {
        links = {Link(9, 1, QStringLiteral("5"))};
        return true;
    };
    EXPECT_TRUE(Edit(dialog, [](dbforms::frmQstVerify& form) {
        form.tabVerify->setCurrentIndex(1);
        // Equal bounds (50 and 50): no between case.
        EXPECT_EQ(form.txtPntMax->text(), QStringLiteral("50"));
        EXPECT_FALSE(form.txtPntCollMed->isEnabled());
        form.cmbPntCollMin->click();
        form.cmbPntCollMax->click();
        EXPECT_EQ(form.txtPntCollMin->text(), QStringLiteral("Descrizione: 5"));
        form.CmbOK->click();
    }));
    ASSERT_EQ(dialog.Links->size(), 3u);
    // Tab 1, option 0, bounds 50 and 50, one low link, one high link and no between link: with the
    // key itself that makes 3 links.
    EXPECT_EQ(dialog.Links->at(0)->Data(), QStringLiteral("1|0|50|50|1|1|0"));
    // Both links of the former kind are reported, 7 with action 6 and 8 with action 1, so the call
    // is not limited to one action.
    EXPECT_EQ(editor->calls, (QStringList{QStringLiteral("DeleteNotPrimaryWindow 7"),
                                          QStringLiteral("DeleteNotPrimaryWindow 8")}));
}

TEST_F(QstVerifyTest, BoundsFollowEachOtherAndEqualBoundsStoreNoBetweenGroup)
{
    runtime::CorrectionKeyDialog dialog;
    dialog.Links = Links({Link(1, 100, QStringLiteral("1|1|20|40|1|1|1")), Link(2, 1, QStringLiteral("2")),
                          Link(3, 1, QStringLiteral("3")), Link(4, 6, QStringLiteral("x|5"))});
    EXPECT_TRUE(Edit(dialog, [](dbforms::frmQstVerify& form) {
        // Raising the lower bound above the upper one moves the upper one.
        form.txtPntMin->setText(QStringLiteral("60"));
        // Text and bar follow each other: here the text is set and the bars move, further down the
        // bar is moved and the text changes. 60 exceeds the old upper bound of 40, so that bound
        // goes to 60 as well.
        EXPECT_EQ(form.vsbPntMin->Value(), 60);
        EXPECT_EQ(form.txtPntMax->text(), QStringLiteral("60"));
        EXPECT_EQ(form.vsbPntMax->Value(), 60);
        EXPECT_EQ(form.vsbPntMax->Max(), 60) << "the upper bound cannot go below the lower one";
        EXPECT_FALSE(form.lblPntMed->isEnabled());
        // Max is the bar's end at the lower bound, so 75 is accepted although Max is 60.
        form.vsbPntMax->setValue(75);
        EXPECT_EQ(form.txtPntMax->text(), QStringLiteral("75"));
        EXPECT_EQ(form.lblPntMed->text(), QStringLiteral("Se è compreso tra 60 e 75 esegui il collegamento:"));
        EXPECT_TRUE(form.cmbPntCollMed->isEnabled());
        // Back to equal bounds: the between group is not stored.
        form.txtPntMax->setText(QStringLiteral("60"));
        form.CmbOK->click();
    }));
    ASSERT_EQ(dialog.Links->size(), 3u);
    // The bounds end at 60 and 60, so the between count is 0 and link 4 is left out; the call
    // below reports it for deletion.
    EXPECT_EQ(dialog.Links->at(0)->Data(), QStringLiteral("1|1|60|60|1|1|0"));
    EXPECT_EQ(editor->calls, QStringList{QStringLiteral("DeleteNotPrimaryWindow 4")});
}

TEST_F(QstVerifyTest, OkIsRefusedWhileACaseHasNoLinks)
{
    const QString refusal = QStringLiteral("E' necessario specificare un collegamento da effettuare per tutti i casi");
    runtime::CorrectionKeyDialog dialog; // a new key
    linker->script = [](model::MxLinkCollection&) { return false; }; // opened and cancelled
    // One answer for each of the four messages: OK at once, OK after the cancelled link editor,
    // the value 300, and OK on the score tab.
    prompts()
        .AnswerMessage(MsgResult::Ok)
        .AnswerMessage(MsgResult::Ok)
        .AnswerMessage(MsgResult::Ok)
        .AnswerMessage(MsgResult::Ok);
    EXPECT_FALSE(Edit(dialog, [&](dbforms::frmQstVerify& form) {
        EXPECT_EQ(form.tabVerify->currentIndex(), 0);
        EXPECT_EQ(form.txtMaxAnswerFalse->text(), QStringLiteral("0"));
        EXPECT_EQ(form.txtPntMin->text(), QStringLiteral("50"));
        EXPECT_TRUE(form.optOnlyThis(0)->isChecked());
        form.CmbOK->click();
        EXPECT_TRUE(form.isVisible()) << "the dialog stays open";
        // The click puts a default link into the group, and it stays there after the link editor
        // is cancelled. The next OK is still refused, so the size of the group does not tell
        // whether a case has been filled.
        form.cmbLinkTrue->click();
        EXPECT_EQ(form.CollLinkTrue()->size(), 1u) << "a default link to edit";
        EXPECT_EQ(form.txtLinkTrue->text(), QString()) << "but no description: the case still has none";
        form.CmbOK->click();
        // A number out of the bar's range is refused with the bounds.
        form.txtMaxAnswerFalse->setText(QStringLiteral("300"));
        // This OK gives the range message alone, without the refusal about links, and the field
        // falls back to 0.
        form.CmbOK->click();
        EXPECT_EQ(form.txtMaxAnswerFalse->text(), QStringLiteral("0"));
        // On the score tab the high case is missing.
        form.tabVerify->setCurrentIndex(1);
        // Exchanged while the dialog is open: from here the link editor reports a change. The low
        // group gets its link and the high one stays empty, which is enough for the last refusal.
        linker->script = [](model::MxLinkCollection& links) {
            links = {Link(1, 1, QStringLiteral("2"))};
            return true;
        };
        form.cmbPntCollMin->click();
        form.CmbOK->click();
        form.CmbAnnulla->click();
    }));
    EXPECT_EQ(prompts().Messages(),
              (QStringList{refusal, refusal, QStringLiteral("Il valore deve essere compreso tra 0 e 256."), refusal}));
    // For a new key the links are still null after the cancel: the links chosen meanwhile stayed
    // inside the form.
    EXPECT_EQ(dialog.Links, nullptr);
}

} // namespace
