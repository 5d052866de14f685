#pragma once

#include "dbforms/classNodeQuestion.h"

#include "runtime/Questionnaire.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPaintDevice;

namespace model {
class classMxWindow;
} // namespace model

namespace dbforms {

class frmQstReport;

// The questionnaire session of one play run: for each node the reader
// leaves, the answers given there (choice keys, text fields, the slide's
// drag-and-drop composition, user data), the time spent there and the walk
// trail; the totals of right and wrong answers and points, which the node's
// score fields show and the correction keys test; and the report of it all,
// shown, printed or saved. Nothing of it is stored in the document.
class classQuestion : public runtime::Questionnaire
{
public:
    using Records = std::vector<std::shared_ptr<classNodeQuestion>>;
    // Seconds of a monotonic clock: the time spent on a node is measured
    // with it, so a node left after midnight or after the wall clock was
    // set still gets its real time.
    using Clock = std::function<double()>;
    // Today and now, as the report shows them and names its folder.
    using Now = std::function<QDateTime()>;

    explicit classQuestion(Clock clock = Clock(), Now now = Now());
    ~classQuestion() override;
    classQuestion(const classQuestion&) = delete;
    classQuestion& operator=(const classQuestion&) = delete;

    void Inizialize() override;
    // Records the node being left, replacing its earlier record. When a
    // one-word answer holds several words nothing changes and the refusal
    // says so: the reader stays on the node.
    common::Notice AddNode(qint16 nodeNumber, const std::shared_ptr<model::classMxNode>& node) override;
    // Writes the totals into the node's score fields.
    void UpdateTextFields(const std::shared_ptr<model::classMxNode>& node) override;
    // The clock value the caller gives when a node is shown or a report or
    // correction-key link has run; the node's time runs from that moment.
    float StartTime() const { return m_StartTime; }
    void setStartTime(float seconds) override;

    // The links of the correction key's case: links is the key's whole
    // collection (the code-100 link first), data that link's Data. In play
    // mode the answers decide; in edit mode the author is asked (through
    // ask, or for a score in an input box), and a cancel gives null. Group
    // sizes beyond the collection are cut to it.
    Selected GetVerifyColl(const model::MxLinks& links, bool playMode, const QString& data, qint16 nodeNumber,
                           const common::Asker& ask) override;

    // The report: built into the report window's text (every node for -1,
    // else that node's records; only the wrong answers; the printed form,
    // with the header in the text, or the window form, with the header in
    // the summary tab).
    void CreateReport(qint16 nodeNumber, bool onlyFalse, bool alsoUtentData);
    // Shows the report of every node (-1) or of one node in its window.
    common::Notice ShowReport(qint16 nodeNumber) override;
    // Prints the report; a failure is shown.
    common::Notice PrintReport() override;
    // Saves the report into a folder named by the date ("dd-mm-yy") under
    // the folder (a relative one lies in the document's folder), or under
    // "Questionario" of the installation folder for "". The run's first
    // save picks the first free "QST0001.rtf", "QST0002.rtf" ...; later
    // saves rewrite that file, never a same-named report of another run.
    common::Notice SaveReport(const QString& folder) override;
    // Prints the report window's text as it stands; the failure, empty when
    // it printed or when the user named no file to print to.
    common::Notice PrintReportText();
    // The width the report prints in on the device, twips: the printable
    // area's, or the page's less the program's narrowing (the player's).
    static int ReportPrintWidth(QPaintDevice& device);
    // The report window, loaded when needed; it stays loaded and hidden
    // after printing and saving.
    frmQstReport& ReportForm();

    // The session: one record per node, in the order of recording.
    const Records& NodeQuestions() const { return m_NodeQuestions; }
    qint16 TotalAnsTrue() const { return m_TotalAnsTrue; }
    qint16 TotalAnsFalse() const { return m_TotalAnsFalse; }
    float TotalScore() const { return m_TotalScore; }
    // The numbers of the nodes left, joined by ",".
    const QString& TrailText() const { return m_TrailText; }
    // The file name the report was first saved under; "" until then.
    const QString& ReportFileName() const { return m_ReportFileName; }
    void setReportFileName(const QString& name) { m_ReportFileName = name; }

    // A group size of a correction key's Data: a whole number, 0 for a
    // token that is no positive number.
    static qsizetype GroupCount(const QString& token);
    // The score as a score field and the report window show it: its
    // shortest decimal form with the Italian decimal comma.
    static QString ScoreText(float score);
    // A text of the user or of the document as RTF source that stands for
    // exactly that text: "\", "{" and "}" escaped, characters beyond ASCII
    // as \uN, control characters as blanks.
    static QString RtfText(const QString& text);

private:
    // The node's background window when it is the node's first window.
    static std::shared_ptr<model::classMxWindow> Background(const model::classMxNode& node);
    // The one-word answers of the background's fields: the refusal of the
    // first that holds several words, empty when there is none.
    static common::Notice OneWordAnswers(const model::classMxWindow& background);
    // Records the background's answer objects; whether there was any.
    static bool RecordAnswers(const model::classMxWindow& background, classNodeQuestion& record);
    void AddToTrail(qint16 nodeNumber);
    void UpdateTotals();
    // The record of the node, null when it has none.
    std::shared_ptr<classNodeQuestion> RecordOf(qint16 nodeNumber) const;
    static common::Notice ReportSaveFailure(const QString& file, int number, const QString& description);

    Clock m_Clock;
    Now m_Now;
    Records m_NodeQuestions;
    float m_StartTime = 0;
    // The monotonic clock when StartTime was last set.
    double m_armedAt = 0;
    qint16 m_TotalAnsTrue = 0;
    qint16 m_TotalAnsFalse = 0;
    float m_TotalScore = 0;
    QString m_TrailText;
    QString m_ReportFileName;
    // The file this run's report was saved as, so that only it is rewritten.
    QString m_reportPath;
    QPointer<frmQstReport> m_report;
};

} // namespace dbforms
