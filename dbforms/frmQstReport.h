#pragma once

#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace platform::richtext {
class ATX32;
} // namespace platform::richtext

namespace dbforms {

class classQuestion;

// The questionnaire report window "Resoconto del questionario": the summary
// (date, user data, totals, time, trail) on its first tab and the answers,
// as rich text, on the second. The session builds the report into it
// (classQuestion::CreateReport); its Tag holds the node of the report shown
// (-1 every node).
class frmQstReport : public platform::Form
{
    Q_OBJECT

public:
    explicit frmQstReport(classQuestion& question, QWidget* parent = nullptr);

    QTabWidget* tabQuestion;
    QLabel* lblTime;
    QPlainTextEdit* txtUtentData;
    QLabel* lblAnswerTrue;
    QProgressBar* pgbAnswerTrue;
    QLabel* lblAnswerFalse;
    QProgressBar* pgbAnswerFalse;
    QLabel* lblTotalScore;
    QLabel* LblTotalTime;
    QLabel* lblWalkTrail;
    QCheckBox* chkOnlyFalse;
    platform::richtext::ATX32* atxText;
    QPushButton* cmbOK;
    QPushButton* cmbPrint;

private:
    // Builds the report again: the node of Tag, only the wrong answers while
    // the box is ticked.
    void chkOnlyFalse_Click();

    classQuestion& m_question;
};

} // namespace dbforms
