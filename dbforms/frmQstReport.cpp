/*
 * Shows the result of a questionnaire in a window of two tabs and lets the reader narrow it to the
 * wrong answers or print it. The constructor lays out empty controls; they are public, so that the
 * session object passed in can fill them when it builds the report. The tick box asks that session
 * for a new report of the node remembered in the form's Tag, and the print button hands over to it
 * too. The form computes no figures of its own.
 */
#include "dbforms/frmQstReport.h"

#include "dbforms/classQuestion.h"

#include "common/UtilityDialogs.h"
#include "platform/richtext/ATX32.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/TwipsLayout.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace dbforms {

namespace {

// A copy of the font is altered and set back, so the family and the size stay as they were.
void Bold(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}

} // namespace

frmQstReport::frmQstReport(classQuestion& question, QWidget* parent)
    : Form(parent), m_question(question)
{
    setWindowTitle(QStringLiteral("Resoconto del questionario"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetSizeTwips(5790, 6300);

    tabQuestion = Add<QTabWidget>(QStringLiteral("tabQuestion"), QString(), 120, 120, 5550, 5520);
    // The pages are made without a parent; addTab hands them to the tab widget, which then owns
    // and deletes them.
    auto* summary = new QWidget;
    auto* answers = new QWidget;
    tabQuestion->addTab(summary, QStringLiteral("Resoconto"));
    tabQuestion->addTab(answers, QStringLiteral("Risposte"));

    Add<QLabel>(QString(), QStringLiteral("Data e ora:"), 120, 180, 1500, 255, summary);
    lblTime = platform::MakeControl<QLabel>(summary, QStringLiteral("lblTime"), QString(), 1680, 180, 3480, 255);
    Add<QLabel>(QString(), QStringLiteral("Dati dell'utente:"), 120, 540, 3000, 255, summary);
    txtUtentData = platform::MakeControl<QPlainTextEdit>(summary, QStringLiteral("txtUtentData"), QString(), 120, 810,
                                                         5040, 1215);
    txtUtentData->setReadOnly(true);
    // Base is the role a text box paints its background with, so the colour of the text stays as
    // it was.
    QPalette grey = txtUtentData->palette();
    grey.setColor(QPalette::Base, QColor(192, 192, 192));
    txtUtentData->setPalette(grey);

    Add<QLabel>(QString(), QStringLiteral("Risposte corrette:"), 120, 2160, 2400, 255, summary);
    lblAnswerTrue = platform::MakeControl<QLabel>(summary, QStringLiteral("lblAnswerTrue"), QString(), 4080, 2160,
                                                  1080, 255);
    pgbAnswerTrue = platform::MakeControl<QProgressBar>(summary, QStringLiteral("pgbAnswerTrue"), QString(), 120,
                                                        2430, 5040, 255);
    Add<QLabel>(QString(), QStringLiteral("Risposte errate:"), 120, 2820, 2400, 255, summary);
    lblAnswerFalse = platform::MakeControl<QLabel>(summary, QStringLiteral("lblAnswerFalse"), QString(), 4080, 2820,
                                                   1080, 255);
    pgbAnswerFalse = platform::MakeControl<QProgressBar>(summary, QStringLiteral("pgbAnswerFalse"), QString(), 120,
                                                         3090, 5040, 255);
    for (QLabel* count : {lblAnswerTrue, lblAnswerFalse}) {
        Bold(count);
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // With this range a value is a percentage: 75 fills three quarters of the bar. A new progress
    // bar holds no valid value yet, so it is set to 0 until a report is built.
    for (QProgressBar* bar : {pgbAnswerTrue, pgbAnswerFalse}) {
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
    }
    Add<QLabel>(QString(), QStringLiteral("Punteggio totale:"), 120, 3480, 2400, 255, summary);
    lblTotalScore = platform::MakeControl<QLabel>(summary, QStringLiteral("lblTotalScore"), QString(), 2640, 3480,
                                                  2520, 255);
    Bold(lblTotalScore);
    Add<QLabel>(QString(), QStringLiteral("Tempo totale della prova:"), 120, 3840, 2400, 255, summary);
    LblTotalTime = platform::MakeControl<QLabel>(summary, QStringLiteral("LblTotalTime"), QString(), 2640, 3840, 1080,
                                                 255);
    LblTotalTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Add<QLabel>(QString(), QStringLiteral("secondi"), 3840, 3840, 1320, 255, summary);
    Add<QLabel>(QString(), QStringLiteral("Percorso effettuato:"), 120, 4200, 2400, 255, summary);
    lblWalkTrail = platform::MakeControl<QLabel>(summary, QStringLiteral("lblWalkTrail"), QString(), 120, 4470, 5040,
                                                 495);
    // The trail may wrap over several lines in a space of 495 twips. Aligned to the top, a long
    // one shows its beginning, where centring would cut it at both ends.
    lblWalkTrail->setWordWrap(true);
    lblWalkTrail->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    chkOnlyFalse = platform::MakeControl<QCheckBox>(answers, QStringLiteral("chkOnlyFalse"),
                                                    QStringLiteral(" Visualizza solo risposte false"), 120, 120, 5040,
                                                    255);
    atxText = platform::MakeControl<platform::richtext::ATX32>(answers, QStringLiteral("atxText"), QString(), 120,
                                                               480, 5040, 4440);
    atxText->setReadOnly(true);

    cmbOK = Add<QPushButton>(QStringLiteral("cmbOK"), QStringLiteral("&OK"), 3180, 5775, 1215, 375);
    cmbPrint = Add<QPushButton>(QStringLiteral("cmbPrint"), QStringLiteral("&Stampa"), 4455, 5775, 1215, 375);
    // One button is both the default and the cancel button, since closing this window has a single
    // outcome.
    cmbOK->setDefault(true);
    setCancelButton(cmbOK);
    tabQuestion->setCurrentIndex(0);

    // setChecked does not emit clicked, so code can set the box without building the report again.
    connect(chkOnlyFalse, &QCheckBox::clicked, this, [this] { chkOnlyFalse_Click(); });
    connect(cmbOK, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmbPrint, &QPushButton::clicked, this, [this] { m_question.PrintReportText(); });

    common::Utility::CenterForm(this);
}

void frmQstReport::chkOnlyFalse_Click()
{
    // The pointer found here is put back at the end, rather than the default one, so that an
    // hourglass set by a caller survives.
    const platform::MousePointer before = platform::ScreenPointer();
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    // toInt gives 0 for a Tag that is empty or not a number, so the Tag has to be set before the
    // box is used; a Tag of "-1" asks for every node.
    m_question.CreateReport(qint16(Tag().toInt()), chkOnlyFalse->isChecked(), false);
    platform::SetScreenPointer(before);
}

} // namespace dbforms
