#pragma once

#include <QString>

namespace dbforms {

// One answer of a questionnaire node, or one user datum (its name in
// Question, its value in UtentAnswer).
class classNodeAnswer
{
public:
    // The question's description, or the user datum's name.
    const QString& Question() const { return m_Question; }
    void setQuestion(const QString& value) { m_Question = value; }
    // What the reader answered, kept without outer blanks.
    const QString& UtentAnswer() const { return m_UtentAnswer; }
    void setUtentAnswer(const QString& value) { m_UtentAnswer = value.trimmed(); }
    // The right answer in readable form, kept without outer blanks.
    const QString& CorrectAnswer() const { return m_CorrectAnswer; }
    void setCorrectAnswer(const QString& value) { m_CorrectAnswer = value.trimmed(); }
    // The answer is corrected and counts in the totals.
    bool Verify() const { return m_Verify; }
    void setVerify(bool value) { m_Verify = value; }
    // Scoring only ever turns it False.
    bool AnswerIsTrue() const { return m_AnswerIsTrue; }
    void setAnswerIsTrue(bool value) { m_AnswerIsTrue = value; }
    float AnswerScore() const { return m_AnswerScore; }
    void setAnswerScore(float value) { m_AnswerScore = value; }
    // The answer comes from a drag-and-drop composition.
    bool Composition() const { return m_Composition; }
    void setComposition(bool value) { m_Composition = value; }

private:
    QString m_Question;
    QString m_UtentAnswer;
    QString m_CorrectAnswer;
    bool m_Verify = false;
    bool m_AnswerIsTrue = true;
    float m_AnswerScore = 0;
    bool m_Composition = false;
};

} // namespace dbforms
