/*
 * Gathers the answers given on one questionnaire node and scores them. Each Add method reads its
 * settings from the object's link data or from a token string, gets an answer from GetAnswer, and
 * puts the text, the points and the verdict into it. Choice keys with the same question add their
 * shares to one answer, so each key must be passed in once only. The totals do not follow the
 * answers by themselves: UpdateScore has to run after the last of them.
 */
#include "dbforms/classNodeQuestion.h"

#include "common/Utility.h"
#include "model/LinkActions.h"
#include "model/Remarks.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxTextField.h"
#include "platform/core/Numbers.h"

namespace dbforms {

namespace {

using common::Utility::GetToken;

const QString kOr = QStringLiteral(" OR ");
const QString kAnd = QStringLiteral(" AND ");

// Expects lower-case input. Digits, accented letters and punctuation are not letters here, so they
// end a word: "citt" is found in "città".
bool IsLetter(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

QString Joined(const QString& text, const QString& item)
{
    return text.isEmpty() ? item : text + QStringLiteral(", ") + item;
}

float Points(const QString& token)
{
    return float(platform::Val(token));
}

} // namespace

QString classNodeQuestion::TypedText(const QString& text)
{
    // Only the pair CR LF becomes a blank; a lone CR or LF inside the text stays.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).trimmed();
}

bool classNodeQuestion::ContainsWord(const QString& text, const QString& term)
{
    const QString lowText = text.toLower();
    const QString lowTerm = term.toLower();
    const qsizetype at = lowText.indexOf(lowTerm);
    if (at < 0)
        return false;
    if (at > 0 && IsLetter(lowText.at(at - 1)))
        return false;
    const qsizetype end = at + lowTerm.size();
    if (end >= lowText.size())
        return true;
    return !IsLetter(lowText.at(end));
}

// Works from left to right with no parse tree; the operators count only in capitals with a blank
// on each side. For "red AND round OR blue" and the typed text "blue ball", AND comes first, "red"
// is not found, so the rest after OR is tried and "blue" matches.
bool classNodeQuestion::MatchesAnswer(const QString& typed, const QString& expression)
{
    const QString text = TypedText(typed);
    QString rest = expression.trimmed();
    for (;;) {
        const qsizetype orAt = rest.indexOf(kOr);
        const qsizetype andAt = rest.indexOf(kAnd);
        if (orAt < 0 && andAt < 0)
            return ContainsWord(text, rest);
        if (orAt >= 0 && (andAt < 0 || orAt < andAt)) {
            // The term before an OR closes its AND group. The group's earlier terms were found, or
            // this point would not be reached, so one more hit settles the whole expression.
            if (ContainsWord(text, rest.left(orAt)))
                return true;
            rest = rest.mid(orAt + kOr.size());
        } else if (ContainsWord(text, rest.left(andAt))) {
            // This term is there, but the rest of its AND group must still be found.
            rest = rest.mid(andAt + kAnd.size());
        } else {
            // This AND group fails: the next alternative, if any.
            if (orAt < 0)
                return false;
            rest = rest.mid(orAt + kOr.size());
        }
    }
}

// The returned reference stays valid when the list grows, because the list holds shared pointers
// and not the answers themselves.
classNodeAnswer& classNodeQuestion::GetAnswer(const QString& question, bool search, bool utentData)
{
    Answers& answers = utentData ? m_UtentData : m_Questions;
    if (search) {
        for (const auto& answer : answers) {
            if (answer->Question() == question)
                return *answer;
        }
    }
    auto answer = std::make_shared<classNodeAnswer>();
    answer->setQuestion(question);
    answers.push_back(answer);
    return *answer;
}

// Only the first action of the button's link is read. Example with two right keys, 2 points right,
// -1 wrong and onlyOneTrue off: pressing just one gives 2 - 1 = 1 point and a false answer.
void classNodeQuestion::AddCheckButtonQuestion(const model::classMxButton& button)
{
    if (!button.Lnk() || button.Lnk()->empty())
        return;
    const model::LinkData<model::ActChkQuestion> data(*button.Lnk()->front());
    classNodeAnswer& answer = GetAnswer(data["question"], true, false);
    // Each key sets this again, so the last key passed in decides for the shared answer.
    answer.setVerify(data.On("correction"));
    const bool pressed = button.ButtonIsPressed();
    const QString keyAnswer = data["answer"];
    if (pressed)
        answer.setUtentAnswer(Joined(answer.UtentAnswer(), keyAnswer));
    if (!answer.Verify())
        return;
    const bool rightKey = data.Is("wrongAnswer", model::KeyAnswer::Right);
    const bool singleRight = data.On("onlyOneTrue");
    const float rightPoints = Points(data["pointsRight"]);
    const float wrongPoints = Points(data["pointsWrong"]);
    if (rightKey) {
        answer.setCorrectAnswer(Joined(answer.CorrectAnswer(), keyAnswer));
        if (pressed) {
            answer.setAnswerScore(answer.AnswerScore() + rightPoints);
        } else {
            // With onlyOneTrue on, keys left unpressed neither earn nor cost points; only pressed
            // keys move the score. The answer still turns false.
            if (!singleRight)
                answer.setAnswerScore(answer.AnswerScore() + wrongPoints);
            answer.setAnswerIsTrue(false);
        }
    } else if (pressed) {
        answer.setAnswerScore(answer.AnswerScore() + wrongPoints);
        answer.setAnswerIsTrue(false);
    } else if (!singleRight) {
        // Leaving a wrong key alone earns that key's points for right.
        answer.setAnswerScore(answer.AnswerScore() + rightPoints);
    }
}

// Search is off, so two fields with the same question text keep separate answers. The field must
// have a link, as it is dereferenced at once.
void classNodeQuestion::AddTextFieldQuestion(const model::classMxTextField& field)
{
    const model::LinkData<model::ActTxfQuestion> data(*field.Link());
    classNodeAnswer& answer = GetAnswer(data["question"], false, false);
    answer.setVerify(data.On("correction"));
    answer.setUtentAnswer(field.Text());
    if (!answer.Verify())
        return;
    const QString expression = data["rightAnswer"];
    // This is for display only: "red AND round" is shown as "red e round". The match below uses
    // the untouched expression.
    answer.setCorrectAnswer(
        QString(expression).replace(kOr, QStringLiteral(", ")).replace(kAnd, QStringLiteral(" e ")));
    if (MatchesAnswer(field.Text(), expression)) {
        answer.setAnswerScore(answer.AnswerScore() + Points(data["pointsRight"]));
    } else {
        answer.setAnswerScore(answer.AnswerScore() + Points(data["pointsWrong"]));
        answer.setAnswerIsTrue(false);
    }
}

void classNodeQuestion::AddDragDropComposition(const QString& questionData, bool correct)
{
    classNodeAnswer& answer = GetAnswer(GetToken(questionData, 2), false, false);
    answer.setVerify(true);
    answer.setComposition(true);
    if (correct) {
        answer.setUtentAnswer(QStringLiteral("Corretta"));
        // The score is set and not added, because the answer was newly made above.
        answer.setAnswerScore(Points(GetToken(questionData, 3)));
    } else {
        answer.setUtentAnswer(QStringLiteral("Errata"));
        answer.setAnswerScore(Points(GetToken(questionData, 4)));
        answer.setAnswerIsTrue(false);
    }
}

void classNodeQuestion::AddUtentData(const model::ModelObject& object)
{
    if (const auto* button = dynamic_cast<const model::classMxButton*>(&object)) {
        if (!button->ButtonIsPressed() || !button->Lnk() || button->Lnk()->empty())
            return;
        const model::LinkData<model::ActChkUtentData> data(*button->Lnk()->front());
        GetAnswer(data["datum"], true, true).setUtentAnswer(data["value"]);
        return;
    }
    if (const auto* field = dynamic_cast<const model::classMxTextField*>(&object)) {
        GetAnswer(model::LinkData<model::ActTxfUtentData>(*field->Link())["datum"], false, true)
            .setUtentAnswer(field->Text());
        return;
    }
    model::ReportInternal(QStringLiteral("classNodeQuestion.AddUtentData: tipo di oggetto non valido"));
}

void classNodeQuestion::UpdateScore()
{
    // Starting from zero lets the count be repeated after further answers without doubling.
    m_AnswerTrue = 0;
    m_AnswerFalse = 0;
    m_AnswerScore = 0;
    for (const auto& answer : m_Questions) {
        if (!answer->Verify())
            continue;
        if (answer->AnswerIsTrue())
            ++m_AnswerTrue;
        else
            ++m_AnswerFalse;
        m_AnswerScore += answer->AnswerScore();
    }
}

} // namespace dbforms
