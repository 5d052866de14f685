#pragma once

#include "dbforms/classNodeAnswer.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace model {
class ModelObject;
class classMxButton;
class classMxTextField;
} // namespace model

namespace dbforms {

// What the questionnaire recorded of one node: its answers, the user data
// given there, the time spent there and the counts of its corrected answers.
//
// The answer objects carry their role in the action code of their link and
// their settings in the link's Data, tokens separated by "|": a choice key
// (code 50) answering a question, or (51) recording a user datum; a text
// field (75) answering a question, or (76) recording a user datum.
class classNodeQuestion
{
public:
    using Answers = std::vector<std::shared_ptr<classNodeAnswer>>;

    qint16 Number() const { return m_Number; }
    void setNumber(qint16 value) { m_Number = value; }
    // Seconds spent on the node.
    float AnswerTime() const { return m_AnswerTime; }
    void setAnswerTime(float value) { m_AnswerTime = value; }
    // The counts of the corrected answers, as UpdateScore made them.
    qint16 AnswerTrue() const { return m_AnswerTrue; }
    qint16 AnswerFalse() const { return m_AnswerFalse; }
    float AnswerScore() const { return m_AnswerScore; }

    // Answers in the order they were first met; user data likewise.
    const Answers& Questions() const { return m_Questions; }
    const Answers& UtentData() const { return m_UtentData; }

    // A choice key answering a question (code 50). Keys with the same
    // question share one answer: it is right only when every right key is
    // pressed and no wrong key is.
    void AddCheckButtonQuestion(const model::classMxButton& button);
    // A text field answering a question (code 75): its typed text against
    // the right-answer expression.
    void AddTextFieldQuestion(const model::classMxTextField& field);
    // The slide's drag-and-drop composition: questionData is "1",
    // description, points when correct, points when wrong.
    void AddDragDropComposition(const QString& questionData, bool correct);
    // A user datum of a pressed code-51 key (the last pressed key of a datum
    // wins) or of a code-76 text field; any other object is reported.
    void AddUtentData(const model::ModelObject& object);
    // Counts the corrected answers into AnswerTrue, AnswerFalse and
    // AnswerScore.
    void UpdateScore();

    // Whether the typed text holds the right-answer expression: terms
    // joined by " OR " and " AND ", AND binding tighter; each term a whole
    // word or phrase, without regard to case.
    static bool MatchesAnswer(const QString& typed, const QString& expression);
    // Whether the term stands in the text as a whole word: its first
    // occurrence, without regard to case, has no letter a to z beside it.
    static bool ContainsWord(const QString& text, const QString& term);
    // The typed text of a field: line breaks as blanks, no outer blanks.
    static QString TypedText(const QString& text);

private:
    // The answer to the question (user datum): with search, the first of
    // that exact text; else, or when there is none, a new one.
    classNodeAnswer& GetAnswer(const QString& question, bool search, bool utentData);

    qint16 m_Number = 0;
    float m_AnswerTime = 0;
    qint16 m_AnswerTrue = 0;
    qint16 m_AnswerFalse = 0;
    float m_AnswerScore = 0;
    Answers m_Questions;
    Answers m_UtentData;
};

} // namespace dbforms
