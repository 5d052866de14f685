#pragma once

#include "model/FixedRecord.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <vector>

// The records of a version-4.5 document, taken apart into plain values. The
// document file is a run of 6975-byte records: the header, then the nodes
// up to the record whose object count is -1. Names are 12-character 8.3
// fields, each paired with an index into the path list (-1: the document's
// folder). The side files hold the path list ("pfl"), the font list ("ufl")
// and the questionnaire data ("uqd").
namespace model::modOvdConversion {

constexpr int kRecordLength45 = 6975;
constexpr int kObjects45 = 30;
constexpr int kObjectLength45 = 220;
constexpr int kSlots45 = 6;
constexpr int kSlotLength45 = 35;
constexpr int kListRecordLength45 = 128;
constexpr int kQuestionRecordLength45 = 84;

// A name field as stored (blanks kept: capitals may carry meaning) and its
// path-list index.
struct Name45
{
    QString stored;
    qint16 path = -1;
    QString Trimmed() const { return stored.trimmed(); }
    bool IsBlank() const { return Trimmed().isEmpty(); }
    // Every letter of the name is a capital (and there is one).
    bool InCapitals() const;
};

// One entry of a node's object table.
struct Object45
{
    qint16 left = 0, top = 0, width = 0, height = 0;
    qint16 shape = 0;
    qint32 upColor = 0;
    qint16 faceStyle = 0;
    qint32 borderColor = 0, effectColor = 0;
    qint16 borderWidth = 0;
    qint32 imageTransparentColor = 0;
    QString releasedPicture, pressedPicture; // bare names, trimmed
    qint16 imageXY = 0, imageAlign = 0;
    QString caption;                          // trimmed
    qint16 fontIndex = -1, fontBold = 0, fontItalic = 0, fontSize = 0;
    qint32 fontColor = 0;
    qint16 font3D = 0, fontAlign = 0, fontTextX = 0, fontTextY = 0;
    qint32 fontShadowColor = 0, fontOutlineColor = 0;
    qint32 gradientStart = 0, gradientEnd = 0;
    qint16 gradientSteps = 0, gradientStyle = 0;
    qint16 flags = 0;
    qint16 pairMark = 0; // 730 verifying button, 740 its partner
    qint16 code = 0;     // 710 choice button, 720 text field, else the link code
    Name45 linkFile;
    qint16 target = 0;   // node counted from 0; a text field's kind; speech digits
    // Choice buttons and answer fields keep their question and answer
    // numbers where buttons keep the gradient's steps and style.
    qint16 questionNumber = 0, answerNumber = 0;
};

// One window slot (kinds 1 to 6).
struct Slot45
{
    qint16 left = 0, top = 0, width = 0, height = 0;
    qint32 backColor = 0;
    qint16 borderWidth = 0, innerStyle = 0, outerStyle = 0, innerWidth = 0, outerWidth = 0;
    qint32 borderColor = 0;
    qint16 effectMode = 0, effectTime = 0;
    QChar digit;
};

struct Node45
{
    bool free = false;          // -3 in the first field
    qint16 section = 0;
    std::array<Name45, 7> names; // names[0] is name 1
    qint16 objectCount = 0;
    std::vector<Object45> objects; // the used ones
    std::array<Slot45, kSlots45> windowSlots;
    qint16 zoomFactor = -1, zoomMode = 0;
    QString kinds;              // window-kind digits in display order
    std::array<qint16, 7> transition{}; // move effect, grain, delay, display mode, effects 1-3
    qint16 wandOn = 0, wandWidth = 0;
    qint32 wandColor = 0;
};

struct Header45
{
    QString magic;                 // the first 7 characters
    qint16 stopPrevSound = 0;
    QString loopMark;              // trimmed; "+" loops the sound track
    QString buttonPointer;         // trimmed bare names
    QString documentPointer;
    QString clickSound;
    std::array<QString, 4> soundTrack; // windowSlots 0 to 3
    qint16 docResX = 0, docResY = 0;
    QString noteFontName;
    qint16 noteFontSize = 0, noteFontBold = 0, noteFontItalic = 0;
    qint32 noteColor1 = 0, noteColor2 = 0;
    qint16 autoPlayMark = 0;       // -1: converted movies play by themselves
    qint16 waveVolume = 0, midiVolume = 0;
    qint32 backgColor = 0;
};

// One questionnaire record.
struct Question45
{
    qint16 question = 0, answer = 0;
    QString questionText, answerText; // trimmed
};

// The records of one document file, read whole before anything is resolved.
struct Document45
{
    Header45 header;
    std::vector<Node45> nodes;
};

Header45 ParseHeader45(const FixedRecord& record);
// Damage (an object count other than -1 outside 0 to 30) throws
// platform::Error.
Node45 ParseNode45(const FixedRecord& record);

// Reads the document file at a suite path: the header and every node up to
// the end mark. A file without an end mark is damage and throws.
Document45 ReadDocumentFile45(const QString& path);
// Only the magic of the header ("" when the file is shorter than a record).
QString ReadMagic45(const QString& path);

// The side lists; a missing file gives an empty list. Damage throws.
QStringList ReadPathList45(const QString& path);
QStringList ReadFileList45(const QString& path);
std::vector<Question45> ReadQuestions45(const QString& path);

// An entry by index, "" for an index outside the list.
QString ListEntry45(const QStringList& list, int index);
// The questionnaire record of a question and answer number; null when
// either is 0 or less or none matches.
const Question45* FindQuestion45(const std::vector<Question45>& questions, int question, int answer);

} // namespace model::modOvdConversion
