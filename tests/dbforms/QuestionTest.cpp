// The questionnaire session: scoring of choice keys, text fields and
// compositions, the record of each node left, the trail, times and the
// score fields.
#include "QuestionFixture.h"

#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxTextField.h"
#include "model/classMxWindow.h"
#include "common/frmInputValue.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QLocale>

namespace {

using dbforms::classNodeQuestion;
using platform::MsgIcon;
using platform::MsgResult;
using questiontest::Link;
using QuestionTest = questiontest::QuestionFixture;

// Keys of one question "Capitale?": each right ("0") or wrong ("1"),
// pressed or not; token 3 says whether only one answer is right. Right
// decisions earn 2, wrong ones -1.
struct KeyCase
{
    // Goes into SCOPED_TRACE, so a failing expectation names its case.
    const char* what;
    // One entry for each key of the question, in the order of the answers Roma, Milano, Torino; a
    // case may use fewer than three keys.
    std::vector<std::pair<bool, bool>> keys; // right, pressed
    // With one right answer a key left unpressed scores nothing; with several, leaving a key
    // unpressed is a decision too and earns or costs points.
    bool singleRight;
    bool answerIsTrue;
    // Sum over the keys. With a right key pressed and two wrong ones left alone it is 2 if one
    // answer is right, but 2 + 2 + 2 = 6 if several are.
    float score;
    // The texts of the pressed keys joined with a comma and a blank; empty when none was pressed.
    const char* utentAnswer;
    const char* correctAnswer;
};

// Each case feeds its keys one by one into a fresh record. As they carry the same question text
// they must merge into a single answer, which is right only if all right keys and no wrong ones
// are pressed.
TEST_F(QuestionTest, ChoiceKeysOfOneQuestionShareOneAnswerScoredByTheDecisionTable)
{
    // The score and the verdict are separate: in "wrong pressed too" the right key earns 2 and the
    // wrong one costs 1, so the answer is wrong and still scores 1.
    const KeyCase cases[] = {
        {"right pressed, wrong ones not, one right", {{true, true}, {false, false}, {false, false}}, true, true, 2,
         "Roma", "Roma"},
        {"right pressed, wrong ones not, several right", {{true, true}, {false, false}, {false, false}}, false, true,
         6, "Roma", "Roma"},
        {"right left unpressed, one right", {{true, false}, {false, false}}, true, false, 0, "", "Roma"},
        {"right left unpressed, several right", {{true, false}, {false, false}}, false, false, 1, "", "Roma"},
        {"wrong pressed too", {{true, true}, {false, true}}, true, false, 1, "Roma, Milano", "Roma"},
        {"two right both pressed", {{true, true}, {true, true}}, false, true, 4, "Roma, Milano", "Roma, Milano"},
    };
    const char* const answers[] = {"Roma", "Milano", "Torino"};
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        classNodeQuestion record;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            const auto [right, pressed] = c.keys[i];
            // The tokens are question, answer text, one-right flag, correction flag, right or
            // wrong, points if right, points if wrong. For the second key of the first case this
            // gives "Capitale?|Milano|1|1|1|2|-1".
            const QString data = QStringLiteral("Capitale?|%1|%2|1|%3|2|-1")
                                     .arg(QLatin1String(answers[i]), c.singleRight ? "1" : "0", right ? "0" : "1");
            record.AddCheckButtonQuestion(*Key(50, data, pressed));
        }
        // ASSERT, not EXPECT, because front() on an empty list would be undefined.
        ASSERT_EQ(record.Questions().size(), 1u);
        const auto& answer = *record.Questions().front();
        EXPECT_TRUE(answer.Verify());
        EXPECT_EQ(answer.AnswerIsTrue(), c.answerIsTrue);
        EXPECT_FLOAT_EQ(answer.AnswerScore(), c.score);
        EXPECT_EQ(answer.UtentAnswer(), QLatin1String(c.utentAnswer));
        EXPECT_EQ(answer.CorrectAnswer(), QLatin1String(c.correctAnswer));
        // The counters of the record are read after UpdateScore. They count questions, not keys:
        // three keys of one question still add 1 to just one of the two counters.
        record.UpdateScore();
        EXPECT_EQ(record.AnswerTrue(), c.answerIsTrue ? 1 : 0);
        EXPECT_EQ(record.AnswerFalse(), c.answerIsTrue ? 0 : 1);
    }

    // Without correction the key records the answer and scores nothing.
    classNodeQuestion record;
    // The fourth token is 0, which turns correction off; the points 2 and -1 in the string must
    // then have no effect.
    record.AddCheckButtonQuestion(*Key(50, QStringLiteral("Colore?|Blu|1|0|1|2|-1"), true));
    record.UpdateScore();
    EXPECT_EQ(record.Questions().front()->UtentAnswer(), QStringLiteral("Blu"));
    // The sum of both counters is tested, so the question may be counted neither as right nor as
    // wrong.
    EXPECT_EQ(record.AnswerTrue() + record.AnswerFalse(), 0);
    EXPECT_FLOAT_EQ(record.AnswerScore(), 0);
}

// Each row gives an expression, the text typed by the reader and whether they match. Case is
// ignored in the words but not in the operators.
TEST_F(QuestionTest, RightAnswerExpressionsMatchWholeWordsWithAndBindingTighter)
{
    struct Case
    {
        const char* expression;
        const char* typed;
        bool matches;
    };
    // "Roma OR Milano AND Torino" reads as Roma OR (Milano AND Torino), so "Milano" alone fails. A
    // digit after the word does not make it a longer word, as "Roma1" shows, while a letter does.
    // With a lower-case "or" the whole expression is one phrase, which "Milano" does not contain.
    const Case cases[] = {
        {"Roma", "roma", true},
        {"Roma", "ROMA è la capitale", true},
        {"Roma", "a Roma.", true},
        {"Roma", "Romano", false},
        {"Roma", "Sanroma", false},
        {"Roma", "Romano e Roma", false}, // only the first occurrence counts
        {"Roma", "Roma1", true},
        {"Roma OR Milano AND Torino", "Milano e Torino", true},
        {"Roma OR Milano AND Torino", "Roma", true},
        {"Roma OR Milano AND Torino", "Milano", false},
        {"Milano AND Torino OR Roma", "Torino, Roma", true},
        {"Milano AND Torino", "Torino e\r\nMilano", true},
        {"  Porta Pia  ", "la porta pia", true},
        {"Roma or Milano", "Milano", false}, // operators are upper case
        {"Roma", "", false},
    };
    for (const Case& c : cases) {
        // The typed texts hold accented letters in the source's UTF-8, so they are decoded as
        // such; the expressions are plain ASCII, for which Latin-1 is enough.
        EXPECT_EQ(classNodeQuestion::MatchesAnswer(QString::fromUtf8(c.typed), QLatin1String(c.expression)),
                  c.matches)
            << c.expression << " / " << c.typed;
    }
}

// One record takes three text fields, a composition and the reader's data, and the checks then
// rely on the order of adding: questions 0 to 2 are the fields and 3 is the composition.
TEST_F(QuestionTest, TextFieldsCompositionsAndUserDataAreRecorded)
{
    classNodeQuestion record;
    // The tokens are question, one-word flag, correction flag, expression, points if right, points
    // if wrong. The flag 0 allows the several words typed here.
    record.AddTextFieldQuestion(*Field(75, QStringLiteral("Capitale?|0|1|Roma OR Milano AND Torino|5|-2"),
                                       QStringLiteral("  Milano e Torino ")));
    record.AddTextFieldQuestion(*Field(75, QStringLiteral("Fiume?|0|1|Tevere|5|-2"), QString()));
    record.AddTextFieldQuestion(*Field(75, QStringLiteral("Note?|0|0|x|5|-2"), QStringLiteral("libere")));
    // The last argument says whether the composition is right. It is false, so the last token, -3,
    // is earned instead of 10.
    record.AddDragDropComposition(QStringLiteral("1|Componi la bandiera|10|-3"), false);
    record.AddUtentData(*Field(76, QStringLiteral("Nome"), QStringLiteral(" Anna ")));
    // The three keys share the label "Classe" and so make one entry; the unpressed "Seconda" must
    // not replace an answer already taken.
    record.AddUtentData(*Key(51, QStringLiteral("Classe|Prima"), true));
    record.AddUtentData(*Key(51, QStringLiteral("Classe|Seconda"), false));
    record.AddUtentData(*Key(51, QStringLiteral("Classe|Terza"), true));
    record.UpdateScore();

    ASSERT_EQ(record.Questions().size(), 4u);
    const auto& capital = *record.Questions().at(0);
    // The blanks around the typed text are dropped.
    EXPECT_EQ(capital.UtentAnswer(), QStringLiteral("Milano e Torino"));
    // The expression is turned into readable Italian: OR becomes a comma and AND becomes "e".
    EXPECT_EQ(capital.CorrectAnswer(), QStringLiteral("Roma, Milano e Torino"));
    EXPECT_TRUE(capital.AnswerIsTrue());
    EXPECT_FLOAT_EQ(capital.AnswerScore(), 5);
    // An empty corrected field is wrong, with the points of a wrong answer.
    EXPECT_FALSE(record.Questions().at(1)->AnswerIsTrue());
    EXPECT_FLOAT_EQ(record.Questions().at(1)->AnswerScore(), -2);
    EXPECT_FALSE(record.Questions().at(2)->Verify());
    const auto& composition = *record.Questions().at(3);
    EXPECT_TRUE(composition.Composition());
    EXPECT_EQ(composition.Question(), QStringLiteral("Componi la bandiera"));
    EXPECT_EQ(composition.UtentAnswer(), QStringLiteral("Errata"));
    EXPECT_FLOAT_EQ(composition.AnswerScore(), -3);

    // The composition counts like a question: right is the first field, wrong are the empty field
    // and the composition. The uncorrected note is in neither counter.
    EXPECT_EQ(record.AnswerTrue(), 1);
    EXPECT_EQ(record.AnswerFalse(), 2);
    // 5 for the capital, -2 for the empty field and -3 for the composition make 0.
    EXPECT_FLOAT_EQ(record.AnswerScore(), 0);

    // "Nome" and the merged "Classe" make two entries out of four calls.
    ASSERT_EQ(record.UtentData().size(), 2u);
    EXPECT_EQ(record.UtentData().at(0)->Question(), QStringLiteral("Nome"));
    EXPECT_EQ(record.UtentData().at(0)->UtentAnswer(), QStringLiteral("Anna"));
    EXPECT_EQ(record.UtentData().at(1)->UtentAnswer(), QStringLiteral("Terza")) << "the last pressed key wins";
}

// Follows one reader through nodes 1, 2, 3 and back to 1 by moving the fake clock between
// setStartTime and AddNode. AddNode is called on leaving a node and returns an empty notice when
// the node was accepted.
TEST_F(QuestionTest, LeavingNodesRecordsAnswersTimesTrailAndTotals)
{
    const auto one = Node();
    // The one-word flag is 1 here; " Roma " passes because the outer blanks do not count.
    Put(one, Field(75, QStringLiteral("Capitale?|1|1|Roma|5|-2"), QStringLiteral(" Roma ")));
    Put(one, Key(50, QStringLiteral("Mare?|Sì|1|1|0|3|-1"), true));
    Put(one, Key(50, QStringLiteral("Mare?|No|1|1|1|3|-1"), false));
    const auto empty = Node();
    const auto text = Node(false);

    // The node's time runs on the monotonic clock from the moment StartTime
    // was set, whatever wall-clock value the caller gave.
    clock = 500;
    question.setStartTime(86390);
    clock = 512.5;
    // The span is 512.5 - 500 = 12.5, though the start time given was 86390.
    EXPECT_TRUE(question.AddNode(1, one).Empty());
    // Leaving a node does not alter the caller's start value; it can still be read back.
    EXPECT_FLOAT_EQ(question.StartTime(), 86390);
    clock = 520;
    question.setStartTime(5);
    clock = 530;
    EXPECT_TRUE(question.AddNode(2, empty).Empty());
    EXPECT_TRUE(question.AddNode(3, text).Empty());
    ASSERT_EQ(question.NodeQuestions().size(), 1u) << "nodes without answer objects add no record";
    // The trail has all nodes left, including those that gave no record.
    EXPECT_EQ(question.TrailText(), QStringLiteral("1,2,3"));
    EXPECT_EQ(question.TotalAnsTrue(), 2);
    EXPECT_EQ(question.TotalAnsFalse(), 0);
    // 5 for the text field and 3 for the pressed right key; the wrong key left alone adds nothing,
    // since one answer is right.
    EXPECT_FLOAT_EQ(question.TotalScore(), 8);
    EXPECT_FLOAT_EQ(question.NodeQuestions().front()->AnswerTime(), 12.5f);

    // Node 1 again, wrong this time, and again at once: one more trail
    // entry, one record, whose time carries the earlier spans (its record
    // is still the last one).
    Win(one).Txf()->front()->setText(QStringLiteral("Parigi"));
    // The ten units spent on node 2 are not to appear in node 1's time, which grows just by the
    // spans 600 to 610 and 610 to 614.
    clock = 600;
    question.setStartTime(0);
    clock = 610;
    EXPECT_TRUE(question.AddNode(1, one).Empty());
    question.setStartTime(0);
    clock = 614;
    EXPECT_TRUE(question.AddNode(1, one).Empty());
    EXPECT_EQ(question.TrailText(), QStringLiteral("1,2,3,1"));
    ASSERT_EQ(question.NodeQuestions().size(), 1u);
    EXPECT_FLOAT_EQ(question.NodeQuestions().front()->AnswerTime(), 12.5f + 10 + 4);
    // The new answers replace the old ones in the totals: "Parigi" costs 2 and the key still earns
    // 3, which leaves 1.
    EXPECT_EQ(question.TotalAnsTrue(), 1);
    EXPECT_EQ(question.TotalAnsFalse(), 1);
    EXPECT_FLOAT_EQ(question.TotalScore(), 1);

    // Inizialize starts a new session: records, trail and totals are all emptied.
    question.Inizialize();
    EXPECT_TRUE(question.NodeQuestions().empty());
    EXPECT_EQ(question.TrailText(), QString());
    EXPECT_EQ(question.TotalAnsTrue() + question.TotalAnsFalse(), 0);
    EXPECT_FLOAT_EQ(question.TotalScore(), 0);
}

// A good answer is recorded first, so that the refusal can be shown to leave record, totals and
// trail as they were.
TEST_F(QuestionTest, SeveralWordsInAOneWordAnswerKeepTheReaderAndChangeNothing)
{
    const auto node = Node();
    const auto field = Field(75, QStringLiteral("Capitale?|1|1|Roma|5|-2"), QStringLiteral("Roma"));
    Put(node, field);
    ASSERT_TRUE(question.AddNode(1, node).Empty());

    // A line break separates words just as a blank does, so this is two words.
    field->setText(QStringLiteral("la\r\nRoma"));
    // The refusal comes back as a notice with text and icon; AddNode itself opens no message box.
    const common::Notice refused = question.AddNode(1, node);
    EXPECT_EQ(refused.text,
              QStringLiteral("Non è possibile inserire più di una parola come risposta alla domanda: \"Capitale?\""));
    EXPECT_EQ(refused.icon, MsgIcon::Exclamation);
    EXPECT_TRUE(prompts().Asked().empty()) << "the caller shows it";
    ASSERT_EQ(question.NodeQuestions().size(), 1u) << "the earlier record stays";
    EXPECT_EQ(question.TotalAnsTrue(), 1);
    EXPECT_EQ(question.TrailText(), QStringLiteral("1"));

    // Outer blanks do not make a second word, so the node can be left again.
    field->setText(QStringLiteral("  Roma  "));
    EXPECT_TRUE(question.AddNode(1, node).Empty());
}

TEST_F(QuestionTest, ScoreFieldsShowTheTotalsWhenTheNodeIsShown)
{
    // Italian whatever the machine's locale.
    const QLocale previous;
    // The default locale is set to one with a decimal point, so a comma in the result cannot come
    // from the machine's settings. It is global to the process and is put back at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto answers = Node();
    Put(answers, Field(75, QStringLiteral("A|0|1|sì|7.5|-1"), QStringLiteral("sì")));
    Put(answers, Field(75, QStringLiteral("B|0|1|sì|7.5|-1"), QStringLiteral("no")));
    Put(answers, Field(75, QStringLiteral("C|0|1|sì|1000|-1"), QStringLiteral("sì")));
    ASSERT_TRUE(question.AddNode(1, answers).Empty());

    const auto scores = Node();
    // The data of a code-77 field selects the value: 0 the right answers, 1 the wrong ones, 2 the
    // score. 3 selects nothing and must leave the text "prima" alone.
    const QString shown[] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    for (const QString& which : shown)
        Put(scores, Field(77, which, QStringLiteral("prima")));
    question.UpdateTextFields(scores);
    QStringList texts;
    for (const auto& field : *Win(scores).Txf())
        texts << field->Text();
    // 7.5 - 1 + 1000 = 1006.5, written with a comma and without a thousands separator.
    EXPECT_EQ(texts, (QStringList{"2", "1", "1006,5", "prima"}));
    QLocale::setDefault(previous);
}

// A correction key's links: the code-100 link with that Data, then links
// whose Data numbers them 2 to 7.
model::MxLinks KeyLinks(const QString& data)
{
    // The code-100 link takes the first place, so the number of each other link is also its place
    // counted from 1.
    auto links = std::make_shared<model::MxLinkCollection>();
    links->push_back(Link(100, data));
    for (int n = 2; n <= 7; ++n)
        links->push_back(Link(1, QString::number(n)));
    return links;
}

QString Numbers(const model::MxLinks& links)
{
    // Keeps a null collection ("none") apart from an empty one (an empty string); a cancelled
    // question gives the former, a group without links the latter.
    if (!links)
        return QStringLiteral("none");
    QStringList numbers;
    for (const auto& link : *links)
        numbers << link->Data();
    return numbers.join(QLatin1Char(','));
}

// In play mode the recorded answers choose the group, without asking. The first token tells the
// kind, 0 for wrong answers and 1 for score, and the second the scope, 0 for the node and 1 for
// the session.
TEST_F(QuestionTest, CorrectionKeysInPlayModeRunTheGroupOfTheirCase)
{
    // Node 1: one right answer (5 points) and one wrong (-2): 1 wrong, 3
    // points; node 2 left without a record.
    const auto one = Node();
    Put(one, Field(75, QStringLiteral("A|0|1|sì|5|-2"), QStringLiteral("sì")));
    Put(one, Field(75, QStringLiteral("B|0|1|sì|5|-2"), QStringLiteral("no")));
    ASSERT_TRUE(question.AddNode(1, one).Empty());
    ASSERT_TRUE(question.AddNode(2, Node()).Empty());

    struct Case
    {
        const char* what;
        const char* data;
        qint16 node;
        const char* links;
    };
    // Kind 0 goes on with the wrong answers accepted and the sizes of the right and wrong groups:
    // "0|1|0|2|3" refuses 1 wrong, skips links 2 and 3 and runs 4, 5, 6. Kind 1 goes on with low
    // bound, high bound and the sizes of the low, high and between groups, laid out in that order:
    // in "1|0|2|10|1|2|1" score 3 lies between 2 and 10, so low 2 and high 3, 4 are skipped and 5
    // runs.
    const Case cases[] = {
        {"session: 1 wrong accepted", "0|1|1|2|3", 1, "2,3"},
        {"session: no wrong accepted", "0|1|0|2|3", 1, "4,5,6"},
        {"this node: 1 wrong accepted", "0|0|1|2|3", 1, "2,3"},
        {"this node without a record counts as wrong", "0|0|5|2|3", 2, "4,5,6"},
        {"wrong group cut to the collection", "0|1|0|2|40", 1, "4,5,6,7"},
        {"right group beyond the collection", "0|1|0|99|1", 1, ""},
        {"counts that are no numbers", "0|1|0|x|-3", 1, ""},
        {"score 3 of the session in the high group", "1|1|0|2|1|2|1", 1, "3,4"},
        {"score 3 of the node between the bounds", "1|0|2|10|1|2|1", 1, "5"},
        {"score 3 at the lower bound", "1|0|3|10|1|2|1", 1, "2"},
        {"node without a record scores 0", "1|0|0|10|1|2|1", 2, "2"},
        {"between group cut to the collection", "1|1|0|10|2|3|9", 1, "7"},
    };
    for (const Case& c : cases) {
        const model::MxLinks links = KeyLinks(QLatin1String(c.data));
        const model::MxLinks chosen =
            question.GetVerifyColl(links, true, QLatin1String(c.data), c.node, common::AskInBox).links;
        EXPECT_EQ(Numbers(chosen), QLatin1String(c.links)) << c.what;
        // The group holds the key's own link objects.
        if (chosen && !chosen->empty()) {
            // The pointers are compared, so a copy of a link with equal data would not pass.
            EXPECT_NE(std::find(links->begin(), links->end(), chosen->front()), links->end()) << c.what;
        }
    }
    EXPECT_TRUE(prompts().Asked().empty());
}

// The second argument of GetVerifyColl is false here: the choice comes from the answer given to a
// question, and no node has been recorded.
TEST_F(QuestionTest, CorrectionKeysInEditModeAskTheAuthor)
{
    const QString rightOrWrong = QStringLiteral("0|0|0|1|2");
    // The answers are used up in the order they are queued, one for each call of choose below.
    prompts()
        .AnswerMessage(MsgResult::Yes)
        .AnswerMessage(MsgResult::No)
        .AnswerMessage(MsgResult::Cancel);
    const auto choose = [this](const QString& data) {
        return question.GetVerifyColl(KeyLinks(data), false, data, 1, common::AskInBox).links;
    };
    EXPECT_EQ(Numbers(choose(rightOrWrong)), QStringLiteral("2"));
    EXPECT_EQ(Numbers(choose(rightOrWrong)), QStringLiteral("3,4"));
    // Cancel gives null, not an empty collection.
    EXPECT_EQ(choose(rightOrWrong), nullptr);
    ASSERT_EQ(prompts().Asked().size(), 3u);
    const auto& asked = prompts().Asked().front();
    EXPECT_EQ(asked.text, QStringLiteral("Vuoi eseguire il collegamento \"Risposta corretta\"?\nScegliendo No verrà "
                                         "eseguito il collegamento \"Risposta errata\"."));
    EXPECT_EQ(asked.title, QStringLiteral("Tasto correzione"));
    EXPECT_EQ(asked.icon, MsgIcon::Question);
    EXPECT_EQ(asked.buttons, platform::MsgButtons::YesNoCancel);

    // The score kind asks for the score: bounds 50 and 50 have no between
    // group; 10 to 20 with nLow 1 and nHigh 2 run link 5 between them.
    struct Case
    {
        const char* data;
        const char* typed; // null: cancelled
        const char* links;
    };
    // The low group takes scores up to and including the low bound, the high group those above the
    // high bound. "20,9" counts as 20, because the part after the comma is not read, and so stays
    // between; "abc" counts as 0 and " 25 punti" as 25.
    const Case cases[] = {
        {"1|0|50|50|1|2|0", "50", "2"},     {"1|0|50|50|1|2|0", "51", "3,4"}, {"1|0|10|20|1|2|1", "15", "5"},
        {"1|0|10|20|1|2|1", "20,9", "5"},   {"1|0|10|20|1|2|1", "abc", "2"},  {"1|0|10|20|1|2|1", " 25 punti", "3,4"},
        {"1|0|10|20|1|2|1", nullptr, "none"},
    };
    for (const Case& c : cases) {
        QString prompt;
        // Answers the input box while choose is still waiting in it, so it must exist before the
        // call. The reference cast throws if a different dialog appears.
        platform::ModalHook hook([&](QDialog& dialog) {
            auto& form = dynamic_cast<common::frmInputValue&>(dialog);
            prompt = form.lblPrompt->text();
            // The box opens empty, with no score proposed.
            EXPECT_EQ(form.txtValue->text(), QString());
            if (!c.typed) {
                form.cmdAnnulla->click();
                return;
            }
            form.txtValue->setText(QString::fromUtf8(c.typed));
            form.cmdOk->click();
        });
        EXPECT_EQ(Numbers(choose(QLatin1String(c.data))), QLatin1String(c.links))
            << c.data << " / " << (c.typed ? c.typed : "cancel");
        // Checked after the call, since the hook fills in the prompt while the dialog runs.
        EXPECT_EQ(prompt, QStringLiteral("Inserisci il punteggio in modo da attivare il relativo collegamento"));
    }
}

} // namespace
