#pragma once

#include "common/DialogForm.h"

#include "model/classMxLink.h"
#include "platform/ui/ControlArray.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform {
class ScrollBar;
} // namespace platform

namespace dbforms {

// The correction-key editor "Tasto di correzione". It turns a correction
// key's links (the code-100 link first, then the links of its cases) into
// two kinds of test, each on its tab: right or wrong answers ("Risposte"),
// or a score against two bounds ("Punteggio"); the scope of the test; and a
// group of links for each case, edited in the link editor. The Data of the
// code-100 link:
//   right or wrong: "0" | scope | wrong answers accepted | nRight | nWrong
//   score:          "1" | scope | lower | upper | nLow | nHigh | nBetween
// (scope "0" this node's answers, "1" the whole document's), the groups
// following in that order.
class frmQstVerify : public common::DialogForm
{
    Q_OBJECT

public:
    explicit frmQstVerify(QWidget* parent = nullptr);

    // Fills the dialog from a key's links; the groups hold the same link
    // objects. Counts beyond the collection are cut to it.
    void setLinks(const model::MxLinks& links);
    // A new collection: a new code-100 link for the current tab, then that
    // tab's groups (the between group only while the bounds differ). The
    // other groups are discarded and left empty, and the windows that their
    // show-window links created are deleted from the current node.
    model::MxLinks ReadLinks();

    // The groups of links of the five cases.
    const model::MxLinks& CollLinkTrue() const { return m_CollLinkTrue; }
    const model::MxLinks& CollLinkFalse() const { return m_CollLinkFalse; }
    const model::MxLinks& CollPntMin() const { return m_CollPntMin; }
    const model::MxLinks& CollPntMed() const { return m_CollPntMed; }
    const model::MxLinks& CollPntMax() const { return m_CollPntMax; }

    QTabWidget* tabVerify;
    QLineEdit* txtLinkTrue;
    QPushButton* cmbLinkTrue;
    QLineEdit* txtLinkFalse;
    QPushButton* cmbLinkFalse;
    QLineEdit* txtMaxAnswerFalse;
    platform::ScrollBar* vsbMaxAnswerFalse;
    QLineEdit* txtPntMin;
    platform::ScrollBar* vsbPntMin;
    QLineEdit* txtPntCollMin;
    QPushButton* cmbPntCollMin;
    QLabel* lblPntMed;
    QLineEdit* txtPntCollMed;
    QPushButton* cmbPntCollMed;
    QLineEdit* txtPntMax;
    platform::ScrollBar* vsbPntMax;
    QLineEdit* txtPntCollMax;
    QPushButton* cmbPntCollMax;
    QGroupBox* fraValidity;
    platform::ControlArray<QRadioButton> optOnlyThis{QStringLiteral("optOnlyThis")};
    QPushButton* CmbOK;
    QPushButton* CmbAnnulla;

protected:
    // The focus on the scroll bar of the wrong answers selects its box's text.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // After a change of either bound: the upper bound never below the lower
    // one, the between case's caption, and its controls only while the
    // bounds differ.
    void UpdateRangeControls();
    // "Scegli...": the group's links in the link editor (one default link
    // in an empty group); the text shows the group's description after a
    // change.
    void ChooseLinks(model::MxLinks& group, QLineEdit* text);
    // Pairs a number box with its upside-down scroll bar.
    void PairNumber(QLineEdit* box, platform::ScrollBar* bar, bool checkWhileTyping);
    void CmbOK_Click();
    bool BoundsDiffer() const;

    model::MxLinks m_CollLinkTrue;
    model::MxLinks m_CollLinkFalse;
    model::MxLinks m_CollPntMin;
    model::MxLinks m_CollPntMed;
    model::MxLinks m_CollPntMax;
    // A bar writing its box does not read the box back.
    bool m_barWriting = false;
};

} // namespace dbforms
