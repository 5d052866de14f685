/*
 * Keeps the answers of a play run node by node and turns them into totals, score texts and the
 * links a correction key runs. Leaving a node goes through AddNode, which reads the answer objects
 * of the node's background window into a fresh record and then recounts the totals from the stored
 * records. UpdateTextFields and GetVerifyColl only read those results, so they show what the last
 * AddNode counted. A visit is timed from the last setStartTime, which therefore has to come before
 * the AddNode that ends the visit.
 */
#include "dbforms/classQuestion.h"

#include "dbforms/frmQstReport.h"

#include "common/Pictures.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "model/LinkActions.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxTextField.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWindow.h"
#include "platform/core/Clock.h"
#include "platform/core/Numbers.h"
#include "runtime/MxSlide.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace dbforms {

namespace {

using common::Utility::GetToken;

// Links first..first+count-1 of the collection (1 its first), the same link
// objects, cut to the collection.
model::MxLinks Group(const model::MxLinks& links, qsizetype first, qsizetype count)
{
    auto group = std::make_shared<model::MxLinkCollection>();
    if (!links)
        return group;
    const qsizetype size = qsizetype(links->size());
    // i counts from 1, hence the inclusive bound. With 4 links, first 3 and count 5 give links 3
    // and 4. A first beyond the size gives an empty collection, not null, since null stands for a
    // cancel in GetVerifyColl.
    for (qsizetype i = first; i < first + count && i <= size; ++i)
        group->push_back(links->at(size_t(i - 1)));
    return group;
}

} // namespace

// An empty function for either argument falls back to the monotonic clock or the current local
// time. Arming here gives AddNode a valid start even when no setStartTime came before it.
classQuestion::classQuestion(Clock clock, Now now)
    : m_Clock(clock ? std::move(clock) : Clock(platform::MonotonicSeconds)),
      m_Now(now ? std::move(now) : Now([] { return QDateTime::currentDateTime(); }))
{
    Inizialize();
    m_armedAt = m_Clock();
}

classQuestion::~classQuestion()
{
    // m_report is a QPointer: it turns null when the window is destroyed elsewhere, and deleting
    // null does nothing.
    delete m_report;
}

void classQuestion::setStartTime(float seconds)
{
    // Kept only for StartTime to return; the time spent is measured from m_armedAt alone.
    m_StartTime = seconds;
    m_armedAt = m_Clock();
}

// The report's name and path go together with the answers, so that the next run does not take over
// the file of this one. The clock is not armed again here; that remains the task of setStartTime.
void classQuestion::Inizialize()
{
    m_NodeQuestions.clear();
    m_TotalAnsTrue = 0;
    m_TotalAnsFalse = 0;
    m_TotalScore = 0;
    m_TrailText.clear();
    m_ReportFileName.clear();
    m_reportPath.clear();
}

std::shared_ptr<model::classMxWindow> classQuestion::Background(const model::classMxNode& node)
{
    if (node.Win().empty() || !node.Win().front() || node.Win().front()->WinType() != model::classMxWinBackg::kWinType)
        return nullptr;
    return node.Win().front();
}

common::Notice classQuestion::OneWordAnswers(const model::classMxWindow& background)
{
    if (!background.Txf())
        return {};
    for (const auto& field : *background.Txf()) {
        if (!field || field->Kind() != model::kFieldAnswer)
            continue;
        const model::LinkData<model::ActTxfQuestion> data(*field->Link());
        if (data.On("oneWord") && classNodeQuestion::TypedText(field->Text()).contains(u' ')) {
            return {QStringLiteral("Non è possibile inserire più di una parola come risposta alla domanda: \"")
                        + data["question"] + QLatin1Char('"'),
                    platform::MsgIcon::Exclamation};
        }
    }
    return {};
}

bool classQuestion::RecordAnswers(const model::classMxWindow& background, classNodeQuestion& record)
{
    bool recorded = false;
    // The cast gives null for a missing viewer as well as for one that is no MxSlide; either way
    // there is no composition to record.
    if (const auto* slide = qobject_cast<const runtime::MxSlide*>(background.Viewer())) {
        if (GetToken(slide->QuestionData(), 1) == QLatin1String("1")) {
            record.AddDragDropComposition(slide->QuestionData(), slide->CompositionIsCorrect());
            recorded = true;
        }
    }
    if (background.Txf()) {
        for (const auto& field : *background.Txf()) {
            if (!field)
                continue;
            if (field->Kind() == model::kFieldAnswer) {
                record.AddTextFieldQuestion(*field);
                recorded = true;
            } else if (field->Kind() == model::kFieldUserDatum) {
                record.AddUtentData(*field);
                recorded = true;
            }
        }
    }
    if (background.Btn()) {
        for (const auto& button : *background.Btn()) {
            // The first link alone decides what the button records, so an empty collection has to
            // be ruled out before front().
            if (!button || !button->CheckButton() || !button->Lnk() || button->Lnk()->empty())
                continue;
            const qint32 code = button->Lnk()->front()->Action();
            if (code == model::ActChkQuestion) {
                record.AddCheckButtonQuestion(*button);
                recorded = true;
            } else if (code == model::ActChkUtentData) {
                record.AddUtentData(*button);
                recorded = true;
            }
        }
    }
    return recorded;
}

// Only an immediate repeat is dropped: after "3,5" leaving node 5 again changes nothing, while
// leaving node 3 gives "3,5,3".
void classQuestion::AddToTrail(qint16 nodeNumber)
{
    const QString number = QString::number(nodeNumber);
    if (m_TrailText.isEmpty())
        m_TrailText = number;
    else if (m_TrailText.section(u',', -1) != number)
        m_TrailText += QLatin1Char(',') + number;
}

common::Notice classQuestion::AddNode(qint16 nodeNumber, const std::shared_ptr<model::classMxNode>& node)
{
    const auto background = node ? Background(*node) : nullptr;
    // The one refusal comes before anything changes, so that the earlier
    // record of the node and the totals stay as they were.
    if (background) {
        common::Notice refused = OneWordAnswers(*background);
        if (!refused.Empty())
            return refused;
    }
    // Time adds up only while the node's record is the newest one: 10 seconds recorded and 4 more
    // now give 14. Once another node has been recorded after it, a new visit starts from 0. The
    // value has to be read before the loop below erases the record.
    float carried = 0;
    if (!m_NodeQuestions.empty() && m_NodeQuestions.back()->Number() == nodeNumber)
        carried = m_NodeQuestions.back()->AnswerTime();
    AddToTrail(nodeNumber);
    // Erasing first keeps one record per node and moves a node answered again to the end of the
    // order.
    for (auto it = m_NodeQuestions.begin(); it != m_NodeQuestions.end(); ++it) {
        if ((*it)->Number() == nodeNumber) {
            m_NodeQuestions.erase(it);
            break;
        }
    }
    auto record = std::make_shared<classNodeQuestion>();
    record->setNumber(nodeNumber);
    // A node without a background or without answer objects gets no new record, and its earlier
    // one is already gone at this point.
    const bool recorded = background && RecordAnswers(*background, *record);
    record->UpdateScore();
    // The floor of 0 keeps a clock function that runs backwards from producing a negative time.
    const double spent = std::max(0.0, m_Clock() - m_armedAt);
    record->setAnswerTime(float(spent) + carried);
    if (recorded)
        m_NodeQuestions.push_back(record);
    UpdateTotals();
    return {};
}

// Counts from zero instead of adding the newest record, because AddNode may have replaced or
// removed one whose numbers must drop out of the totals.
void classQuestion::UpdateTotals()
{
    m_TotalAnsTrue = 0;
    m_TotalAnsFalse = 0;
    m_TotalScore = 0;
    for (const auto& record : m_NodeQuestions) {
        m_TotalAnsTrue = qint16(m_TotalAnsTrue + record->AnswerTrue());
        m_TotalAnsFalse = qint16(m_TotalAnsFalse + record->AnswerFalse());
        m_TotalScore += record->AnswerScore();
    }
}

// The shortest digits are those of the float itself, so 0.1f gives "0,1" without the tail a
// conversion to double would show, and 3 gives "3" without a comma. A float in fixed form needs
// fewer than 64 characters even at its smallest or largest, which is why the result's error code
// is not consulted.
QString classQuestion::ScoreText(float score)
{
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, score, std::chars_format::fixed);
    QString text = QString::fromLatin1(digits, result.ptr - digits);
    return text.replace(QLatin1Char('.'), common::PictureLocale().decimalPoint());
}

void classQuestion::UpdateTextFields(const std::shared_ptr<model::classMxNode>& node)
{
    const auto background = node ? Background(*node) : nullptr;
    if (!background || !background->Txf())
        return;
    for (const auto& field : *background->Txf()) {
        if (!field || field->Kind() != model::kFieldScore)
            continue;
        const model::LinkData<model::ActTxfScore> data(*field->Link());
        // A missing or unreadable "total" becomes -1, which matches no case, so the field keeps
        // its text.
        switch (data.Value<model::ScoreTotal>("total").value_or(model::ScoreTotal(-1))) {
        case model::ScoreTotal::Right: field->setText(QString::number(m_TotalAnsTrue)); break;
        case model::ScoreTotal::Wrong: field->setText(QString::number(m_TotalAnsFalse)); break;
        case model::ScoreTotal::Points: field->setText(ScoreText(m_TotalScore)); break;
        }
    }
}

qsizetype classQuestion::GroupCount(const QString& token)
{
    const double value = platform::Val(token);
    // Capping at 1e9 before the conversion keeps a huge number within the integer's range. Halves
    // go to the even neighbour: "2.5" gives 2 and "0.5" gives 0.
    return value > 0 ? qsizetype(platform::RoundHalfEven(std::min(value, 1e9))) : 0;
}

std::shared_ptr<classNodeQuestion> classQuestion::RecordOf(qint16 nodeNumber) const
{
    for (const auto& record : m_NodeQuestions) {
        if (record->Number() == nodeNumber)
            return record;
    }
    return nullptr;
}

// The groups lie one after the other behind the key's own link, which is number 1, so each group
// starts at 2 plus the sizes of those before it. A wrong size in the data therefore shifts the
// groups that follow.
classQuestion::Selected classQuestion::GetVerifyColl(const model::MxLinks& links, bool playMode,
                                                     const QString& data, qint16 nodeNumber,
                                                     const common::Asker& ask)
{
    const model::LinkData<model::ActCorrectionKey> key(data);
    const bool thisNode = key.Is("scope", model::CorrectionScope::Node);
    const auto record = thisNode ? RecordOf(nodeNumber) : nullptr;
    if (key.Is("kind", model::CorrectionKind::Answers)) {
        bool right = false;
        if (playMode) {
            // A node without a record counts as answered wrong.
            const bool known = !thisNode || record;
            const double wrong = !thisNode ? TotalAnsFalse() : record ? record->AnswerFalse() : 0;
            // The limit itself still passes: with wrongAllowed 1, one wrong answer selects the
            // right links and two select the wrong ones.
            right = known && wrong <= key.Number("wrongAllowed");
        } else {
            const platform::MsgResult answer =
                ask({QStringLiteral("Vuoi eseguire il collegamento \"Risposta corretta\"?") + QChar(10)
                         + QStringLiteral("Scegliendo No verrà eseguito il collegamento \"Risposta errata\"."),
                     platform::MsgIcon::Question},
                    platform::MsgButtons::YesNoCancel, QStringLiteral("Tasto correzione"));
            if (answer == platform::MsgResult::Cancel)
                return {};
            right = answer == platform::MsgResult::Yes;
        }
        const qsizetype nRight = GroupCount(key["rightLinks"]);
        const qsizetype nWrong = GroupCount(key["wrongLinks"]);
        // With 2 right and 3 wrong links, the right ones are 2 to 3 and the wrong ones 4 to 6.
        return {right ? Group(links, 2, nRight) : Group(links, nRight + 2, nWrong), {}};
    }

    double score = 0;
    if (playMode) {
        // A node without a record scores 0 and is then tested against the limits like any other
        // score.
        score = !thisNode ? TotalScore() : record ? record->AnswerScore() : 0;
    } else {
        QString typed;
        if (!common::Utility::InputValue(
                QStringLiteral("Inserisci il punteggio in modo da attivare il relativo collegamento"), typed, false, 0))
            return {};
        score = platform::Val(typed);
    }
    const qsizetype nLow = GroupCount(key["lowLinks"]);
    const qsizetype nHigh = GroupCount(key["highLinks"]);
    const qsizetype nBetween = GroupCount(key["betweenLinks"]);
    // The lower limit belongs to the low group and is tested first; the upper limit belongs to the
    // middle one. With limits 3 and 8, a score of 3 is low, 8 is between and 8.5 is high.
    if (key.Number("minPoints") >= score)
        return {Group(links, 2, nLow), {}};
    if (key.Number("maxPoints") < score)
        return {Group(links, nLow + 2, nHigh), {}};
    // The middle group is stored last, after low and high: with 1 low and 2 high links it starts
    // at link 5.
    return {Group(links, nLow + nHigh + 2, nBetween), {}};
}

} // namespace dbforms
