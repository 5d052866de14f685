#pragma once

#include "dbforms/classNodeQuestion.h"

#include "runtime/Questionnaire.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace model {
class classMxWindow;
} // namespace model

namespace dbforms {

// The questionnaire session of one play run: for each node the reader
// leaves, the answers given there (choice keys, text fields, the slide's
// drag-and-drop composition, user data), the time spent there and the walk
// trail; the totals of right and wrong answers and points, which the node's
// score fields show. Nothing of it is stored in the document.
class classQuestion : public runtime::Questionnaire
{
public:
    using Records = std::vector<std::shared_ptr<classNodeQuestion>>;
    // The clock of StartTime: seconds since midnight.
    using Clock = std::function<double()>;

    explicit classQuestion(Clock clock = Clock());

    void Inizialize() override;
    // Records the node being left, replacing its earlier record. False,
    // after its message and with nothing changed, when a one-word answer
    // holds several words: the reader stays on the node.
    bool AddNode(qint16 nodeNumber, const std::shared_ptr<model::classMxNode>& node) override;
    // Writes the totals into the node's score fields.
    void UpdateTextFields(const std::shared_ptr<model::classMxNode>& node) override;
    float StartTime() const { return m_StartTime; }
    void setStartTime(float seconds) override { m_StartTime = seconds; }

    // Correction keys and the report are not available yet.
    model::MxLinks GetVerifyColl(const model::MxLinks& links, bool playMode, const QString& data,
                                 qint16 nodeNumber) override;
    void PrintReport() override;
    void SaveReport(const QString& folder) override;
    void ShowReport(qint16 nodeNumber) override;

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

    // The score as a score field shows it: its shortest decimal form with
    // the locale's decimal separator.
    static QString ScoreText(float score);

private:
    // The node's background window when it is the node's first window.
    static std::shared_ptr<model::classMxWindow> Background(const model::classMxNode& node);
    // The one-word answers of the background's fields; False after the
    // message for the first that holds several words.
    static bool OneWordAnswers(const model::classMxWindow& background);
    // Records the background's answer objects; whether there was any.
    static bool RecordAnswers(const model::classMxWindow& background, classNodeQuestion& record);
    void AddToTrail(qint16 nodeNumber);
    void UpdateTotals();

    Clock m_Clock;
    Records m_NodeQuestions;
    float m_StartTime = 0;
    qint16 m_TotalAnsTrue = 0;
    qint16 m_TotalAnsFalse = 0;
    float m_TotalScore = 0;
    QString m_TrailText;
    QString m_ReportFileName;
};

} // namespace dbforms
