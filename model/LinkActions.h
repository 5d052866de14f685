#pragma once

#include "model/classMxLink.h"
#include "model/classMxTextField.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <optional>
#include <type_traits>
#include <span>
#include <string_view>
#include <vector>

namespace model {

// The action code of a link (classMxLink::Action). The names are the link
// editor's and the settings dialog's keys for them.
enum ActionCode : qint32 {
    ActNewNode = 0,
    ActJumpToNode = 1,
    ActOpenOvd = 2,
    ActPlayPath = 3,
    ActLanguage = 4,
    ActQuitProgram = 5,
    ActShowWindow = 6,
    ActTextNote = 7,
    ActMemNode = 8,
    ActFindNode = 9,
    ActShellFile = 10,
    ActPrint = 11,
    ActDelay = 12,
    ActZoomImage = 13,
    ActMoveImage = 14,
    ActPlayVideo = 15,
    ActAnchorText = 16,
    ActSearchText = 17,
    ActDownload = 18,
    ActLinkURL = 19,
    ActSendEMail = 20,
    ActPlaySound = 21,
    ActRecSound = 22,
    ActSpeak = 23,
    ActSetVolume = 24,
    ActSwitchSound = 25,
    ActQuestion = 26,
    ActListProduct = 27,
    ActListOrder = 28,
    ActListPrint = 29,
    ActChkQuestion = 50,
    ActChkUtentData = 51,
    ActTxfQuestion = kFieldAnswer,
    ActTxfUtentData = kFieldUserDatum,
    ActTxfScore = kFieldScore,
    ActTxfDescription = kFieldDescription,
    ActTxfInternet = kFieldInternet,
    ActTxfSpeak = kFieldSpeak,
    ActCorrectionKey = 100,
};

// What the link executor does with a code.
enum class LinkRun {
    Acts,    // an action of its own
    Passes,  // nothing runs; the run goes on (the settings of a choice key, the download)
    Unknown, // not in the executor's table: reported as an unknown action (the settings of a text field)
};

// Where the author edits a link of the code.
enum class LinkEditor {
    LinkDialog,     // a panel of the link editor ("Collegamenti")
    SettingsDialog, // a panel of the choice-key and text-field settings ("Oggetti")
    CorrectionKey,  // the correction key's own dialog
    None,           // nowhere
};

// What a file named by a link's Data is, for those who gather a document's
// files (the package analysis, the HTML export).
enum class LinkFileKind {
    Document, // another document, with files of its own
    Path,     // a navigation path
    Picture,
    WindowFile, // the file a window shows: a picture, text, movie, OLE object, form or page
    Sound,
    Text,
    Program, // a program to run or a file to open with its program
    Printed,
};

// ---- the values of coded fields ---------------------------------------------

// One value a coded field of Data takes: the number the code names it by,
// its name, and the text Data stores for it.
struct LinkValue
{
    qint32 value;
    std::string_view name;
    std::string_view text;
};

// The kind of window a show-window link shows (field "kind"); a kind of the
// window kinds' table (model/WindowKinds.h) names the one it makes.
enum class ShowKind : qint32 { Image = 0, Text = 1, Movie = 2, Ole = 3, Database = 4, Internet = 5, Browser = 6 };
// When a window a show-window link showed goes (field "hiding").
enum class HideMode : qint32 {
    OnClick = 0,     // at a click on the stage
    Timed = 1,       // after its seconds, or at the end of its movie
    AtSoundEnd = 2,  // at the end of its sound
    OnLinkClick = 3, // when the link runs again: the link shows and hides it in turn
};
// A field that says yes or no.
enum class LinkFlag : qint32 { No = 0, Yes = 1 };
// The node numbers of a jump that name no node.
enum class JumpTarget : qint32 { PreviousNode = -1, PreviousSection = -2 };
// What a program link starts (field "kind").
enum class ShellKind : qint32 { Program = 0, File = 1, Folder = 2 };
// What a print link prints (field "kind").
enum class PrintKind : qint32 { Dialog = 0, File = 1 };
enum class ZoomDirection : qint32 { In = 0, Out = 1 };
enum class MoveDirection : qint32 { Up = 0, Down = 1, Left = 2, Right = 3 };
enum class VideoCommand : qint32 { PlayPause = 0, Stop = 1 };
// Where a text search looks (field "where").
enum class SearchScope : qint32 { Node = 0, Document = 1 };
// Where an address opens (field "window").
enum class UrlTarget : qint32 { Browser = 0, InternetWindow = 1 };
enum class SoundSource : qint32 { File = 0, CdTrack = 1, Recording = 2 };
enum class SpeakSource : qint32 { TextField = 0, File = 1 };
// What a volume link shows: the desktop's mixer, or the volume of the sounds
// links play.
enum class VolumeControl : qint32 { Mixer = 0, LinkSounds = 1 };
// What a questionnaire link does with the report (field "command"), whose
// report it shows (field "scope") and where it saves it (field "saveIn").
enum class ReportCommand : qint32 { Print = 0, Show = 1, Save = 2 };
enum class ReportScope : qint32 { Document = 0, Node = 1 };
enum class ReportFolder : qint32 { Installation = 0, Named = 1 };
// Whether the order summary stays over the other windows (field "window").
enum class OnTop : qint32 { Off = 0, On = 1 };
// Whether a choice key is a right or a wrong answer (field "wrongAnswer").
enum class KeyAnswer : qint32 { Right = 0, Wrong = 1 };
// The total a score field shows.
enum class ScoreTotal : qint32 { Right = 0, Wrong = 1, Points = 2 };
// What a correction key corrects by, and over which nodes.
enum class CorrectionKind : qint32 { Answers = 0, Score = 1 };
enum class CorrectionScope : qint32 { Node = 0, Document = 1 };

namespace detail {

inline constexpr LinkValue kShowKinds[] = {{0, "Image", "0"},    {1, "Text", "1"},     {2, "Movie", "2"},
                                           {3, "Ole", "3"},      {4, "Database", "4"}, {5, "Internet", "5"},
                                           {6, "Browser", "6"}};
inline constexpr LinkValue kHideModes[] = {
    {0, "OnClick", "0"}, {1, "Timed", "1"}, {2, "AtSoundEnd", "2"}, {3, "OnLinkClick", "3"}};
inline constexpr LinkValue kFlags[] = {{0, "No", "0"}, {1, "Yes", "1"}};
inline constexpr LinkValue kJumpTargets[] = {{-1, "PreviousNode", "-1"}, {-2, "PreviousSection", "-2"}};
inline constexpr LinkValue kShellKinds[] = {{0, "Program", "0"}, {1, "File", "1"}, {2, "Folder", "2"}};
inline constexpr LinkValue kPrintKinds[] = {{0, "Dialog", "0"}, {1, "File", "1"}};
inline constexpr LinkValue kZoomDirections[] = {{0, "In", "0"}, {1, "Out", "1"}};
inline constexpr LinkValue kMoveDirections[] = {{0, "Up", "0"}, {1, "Down", "1"}, {2, "Left", "2"}, {3, "Right", "3"}};
inline constexpr LinkValue kVideoCommands[] = {{0, "PlayPause", "0"}, {1, "Stop", "1"}};
inline constexpr LinkValue kSearchScopes[] = {{0, "Node", "0"}, {1, "Document", "1"}};
inline constexpr LinkValue kUrlTargets[] = {{0, "Browser", "0"}, {1, "InternetWindow", "1"}};
inline constexpr LinkValue kSoundSources[] = {{0, "File", "0"}, {1, "CdTrack", "1"}, {2, "Recording", "2"}};
inline constexpr LinkValue kSpeakSources[] = {{0, "TextField", "0"}, {1, "File", "1"}};
inline constexpr LinkValue kVolumeControls[] = {{0, "Mixer", "0"}, {1, "LinkSounds", "1"}};
inline constexpr LinkValue kReportCommands[] = {{0, "Print", "0"}, {1, "Show", "1"}, {2, "Save", "2"}};
inline constexpr LinkValue kReportScopes[] = {{0, "Document", "0"}, {1, "Node", "1"}};
inline constexpr LinkValue kReportFolders[] = {{0, "Installation", "0"}, {1, "Named", "1"}};
inline constexpr LinkValue kOnTop[] = {{0, "Off", "off"}, {1, "On", "on"}};
inline constexpr LinkValue kKeyAnswers[] = {{0, "Right", "0"}, {1, "Wrong", "1"}};
inline constexpr LinkValue kScoreTotals[] = {{0, "Right", "0"}, {1, "Wrong", "1"}, {2, "Points", "2"}};
inline constexpr LinkValue kCorrectionKinds[] = {{0, "Answers", "0"}, {1, "Score", "1"}};
inline constexpr LinkValue kCorrectionScopes[] = {{0, "Node", "0"}, {1, "Document", "1"}};

} // namespace detail

// The value set of each kind of value, found by the value's type.
constexpr std::span<const LinkValue> ValuesOf(ShowKind) { return detail::kShowKinds; }
constexpr std::span<const LinkValue> ValuesOf(HideMode) { return detail::kHideModes; }
constexpr std::span<const LinkValue> ValuesOf(LinkFlag) { return detail::kFlags; }
constexpr std::span<const LinkValue> ValuesOf(JumpTarget) { return detail::kJumpTargets; }
constexpr std::span<const LinkValue> ValuesOf(ShellKind) { return detail::kShellKinds; }
constexpr std::span<const LinkValue> ValuesOf(PrintKind) { return detail::kPrintKinds; }
constexpr std::span<const LinkValue> ValuesOf(ZoomDirection) { return detail::kZoomDirections; }
constexpr std::span<const LinkValue> ValuesOf(MoveDirection) { return detail::kMoveDirections; }
constexpr std::span<const LinkValue> ValuesOf(VideoCommand) { return detail::kVideoCommands; }
constexpr std::span<const LinkValue> ValuesOf(SearchScope) { return detail::kSearchScopes; }
constexpr std::span<const LinkValue> ValuesOf(UrlTarget) { return detail::kUrlTargets; }
constexpr std::span<const LinkValue> ValuesOf(SoundSource) { return detail::kSoundSources; }
constexpr std::span<const LinkValue> ValuesOf(SpeakSource) { return detail::kSpeakSources; }
constexpr std::span<const LinkValue> ValuesOf(VolumeControl) { return detail::kVolumeControls; }
constexpr std::span<const LinkValue> ValuesOf(ReportCommand) { return detail::kReportCommands; }
constexpr std::span<const LinkValue> ValuesOf(ReportScope) { return detail::kReportScopes; }
constexpr std::span<const LinkValue> ValuesOf(ReportFolder) { return detail::kReportFolders; }
constexpr std::span<const LinkValue> ValuesOf(OnTop) { return detail::kOnTop; }
constexpr std::span<const LinkValue> ValuesOf(KeyAnswer) { return detail::kKeyAnswers; }
constexpr std::span<const LinkValue> ValuesOf(ScoreTotal) { return detail::kScoreTotals; }
constexpr std::span<const LinkValue> ValuesOf(CorrectionKind) { return detail::kCorrectionKinds; }
constexpr std::span<const LinkValue> ValuesOf(CorrectionScope) { return detail::kCorrectionScopes; }

template <typename E>
concept LinkValueKind = std::is_enum_v<E> && requires(E value) { ValuesOf(value); };

// The text Data stores for a value.
template <LinkValueKind E>
QString TextOf(E value)
{
    for (const LinkValue& entry : ValuesOf(value))
        if (entry.value == qint32(value))
            return QString::fromLatin1(entry.text.data(), qsizetype(entry.text.size()));
    return QString();
}

// The value whose text Data holds; nothing for a text of no value.
template <LinkValueKind E>
std::optional<E> ValueOfText(const QString& text)
{
    for (const LinkValue& entry : ValuesOf(E{}))
        if (text == QLatin1String(entry.text.data(), qsizetype(entry.text.size())))
            return E(entry.value);
    return std::nullopt;
}

// The value of a number (an option's place, a list's row); nothing for a
// number of no value.
template <LinkValueKind E>
std::optional<E> ValueOfNumber(qint32 number)
{
    for (const LinkValue& entry : ValuesOf(E{}))
        if (entry.value == number)
            return E(entry.value);
    return std::nullopt;
}

// ---- the fields of Data ---------------------------------------------------

// One field of a link's Data: its name and its position, counted from 1 as
// GetToken counts; position 0 is the whole Data. A coded field names the set
// of values it takes. A field that counts only while another field (the
// selector, by position) holds one of the values named ("Show": names of
// the selector's value set) says so; two such fields may share a position
// (a questionnaire link's scope of the report shown and folder of the
// report saved).
struct LinkDataField
{
    std::string_view name;
    int position = -1;
    std::span<const LinkValue> values = {};
    int selector = 0;
    std::string_view when = {};
};

// A field that names a file relative to the document's folder; with a
// selector, only while the selector field holds one of the values named
// ("Program,File": names of the selector's value set).
struct LinkFileField
{
    constexpr LinkFileField() = default;
    constexpr LinkFileField(int position, LinkFileKind kind, int selector = 0, std::string_view values = {})
        : position(position), kind(kind), selector(selector), values(values)
    {
    }

    int position = -1;
    LinkFileKind kind = LinkFileKind::WindowFile;
    int selector = 0;
    std::string_view values;
};

// One row of the catalogue.
struct LinkActionInfo
{
    ActionCode code;
    std::string_view name;
    LinkRun run;
    LinkEditor editor;
    // The editor's tree: the category caption ("" at the top level) and the
    // entry's caption; the panel number, -1 for none.
    std::string_view category;
    std::string_view caption;
    int panel;
    std::array<LinkDataField, 10> fields;
    std::array<LinkFileField, 2> files;
};

// Every code a link may carry, in code order.
std::span<const LinkActionInfo> LinkActions();
// The row of a code; nullptr for a code no link carries.
const LinkActionInfo* FindLinkAction(qint32 code);
// The row of a name ("ActJumpToNode"); nullptr for none.
const LinkActionInfo* FindLinkAction(std::string_view name);

// The position of a named field of a code's Data. Used with constants it
// fails the build on a name the code does not have.
consteval int DataField(ActionCode code, std::string_view name);

// The link editor's category captions with their tree keys and texts, in
// the order of the tree.
struct LinkCategory
{
    std::string_view key;
    std::string_view caption;
    std::string_view description;
};
std::span<const LinkCategory> LinkCategories();

// A file a link names: the field's text as stored (relative to the
// document's folder) and its kind. Empty fields are left out.
struct LinkFile
{
    QString name;
    LinkFileKind kind;
};
std::vector<LinkFile> FilesOfLink(const classMxLink& link);

// A field of a link's Data by position (0: the whole Data).
QString DataFieldText(const classMxLink& link, int position);
// Whether a field of the code counts in the Data: it has no selector, or its
// selector holds one of the values it counts for.
bool FieldCounts(const LinkActionInfo& action, const LinkDataField& field, const QString& data);

// The codes of the link editor's navigation actions (jumps and paths), which
// only actions that neither show a window nor jump to a word may follow, and
// of the actions that end a set.
bool IsNavigationAction(qint32 code);
bool IsStopAction(qint32 code);

// ---- the table ------------------------------------------------------------

namespace detail {

inline constexpr LinkActionInfo kLinkActions[] = {
    {ActNewNode, "ActNewNode", LinkRun::Acts, LinkEditor::LinkDialog, "Navigazione", "Nuovo nodo", 10,
     {{{"node", 1}}}, {}},
    {ActJumpToNode, "ActJumpToNode", LinkRun::Acts, LinkEditor::LinkDialog, "Navigazione", "Nodo esistente", 11,
     {{{"node", 1, detail::kJumpTargets}}}, {}},
    {ActOpenOvd, "ActOpenOvd", LinkRun::Acts, LinkEditor::LinkDialog, "Navigazione", "Altro documento", 12,
     {{{"document", 1}, {"node", 2}}}, {{{1, LinkFileKind::Document}}}},
    {ActPlayPath, "ActPlayPath", LinkRun::Acts, LinkEditor::LinkDialog, "Navigazione", "Percorso", 13,
     {{{"path", 0}}}, {{{0, LinkFileKind::Path}}}},
    {ActLanguage, "ActLanguage", LinkRun::Acts, LinkEditor::LinkDialog, "Navigazione", "Lingua", 15,
     {{{"language", 1}}}, {}},
    {ActQuitProgram, "ActQuitProgram", LinkRun::Acts, LinkEditor::LinkDialog, "Navigazione", "Uscita", 14,
     {{{"seconds", 1}, {"ask", 2, detail::kFlags}, {"picture", 3}}}, {{{3, LinkFileKind::Picture}}}},
    {ActShowWindow, "ActShowWindow", LinkRun::Acts, LinkEditor::LinkDialog, "Visualizzazione", "Finestra", 20,
     {{{"kind", 1, detail::kShowKinds},
       {"window", 2},
       {"file", 3},
       {"sound", 4},
       {"hiding", 5, detail::kHideModes},
       {"seconds", 6},
       {"hideOthers", 7, detail::kFlags},
       {"kept", 8}}},
     {{{3, LinkFileKind::WindowFile}, {4, LinkFileKind::Sound}}}},
    {ActTextNote, "ActTextNote", LinkRun::Acts, LinkEditor::LinkDialog, "Visualizzazione", "Nota di testo", 21,
     {{{"file", 1},
       {"messageBox", 2, detail::kFlags},
       {"font", 3},
       {"size", 4},
       {"bold", 5, detail::kFlags},
       {"italic", 6, detail::kFlags},
       {"strikethrough", 7, detail::kFlags},
       {"underline", 8, detail::kFlags},
       {"textColour", 9},
       {"backColour", 10}}},
     {{{1, LinkFileKind::Text}}}},
    {ActMemNode, "ActMemNode", LinkRun::Acts, LinkEditor::LinkDialog, "Visualizzazione", "Memorizza nodo", 22, {},
     {}},
    {ActFindNode, "ActFindNode", LinkRun::Acts, LinkEditor::LinkDialog, "Visualizzazione", "Ricerca nodo", 23,
     {{{"index", 1, detail::kFlags}, {"memorized", 2, detail::kFlags}}}, {}},
    {ActShellFile, "ActShellFile", LinkRun::Acts, LinkEditor::LinkDialog, "Visualizzazione", "Programma", 24,
     {{{"kind", 1, detail::kShellKinds}, {"file", 2}, {"commandLine", 3}}},
     {{{2, LinkFileKind::Program, 1, "Program,File"}}}},
    {ActPrint, "ActPrint", LinkRun::Acts, LinkEditor::LinkDialog, "Visualizzazione", "Stampa finestra", 25,
     {{{"kind", 1, detail::kPrintKinds},
       {"file", 2},
       {"leftMargin", 3},
       {"topMargin", 4},
       {"centre", 5, detail::kFlags},
       {"stretch", 6, detail::kFlags}}},
     {{{2, LinkFileKind::Printed}}}},
    {ActDelay, "ActDelay", LinkRun::Acts, LinkEditor::LinkDialog, "", "Attesa", 26, {{{"seconds", 0}}}, {}},
    {ActZoomImage, "ActZoomImage", LinkRun::Acts, LinkEditor::LinkDialog, "Immagine", "Zoom", 30,
     {{{"direction", 1, detail::kZoomDirections}, {"step", 2}}}, {}},
    {ActMoveImage, "ActMoveImage", LinkRun::Acts, LinkEditor::LinkDialog, "Immagine", "Spostamento", 31,
     {{{"direction", 1, detail::kMoveDirections}, {"step", 2}}}, {}},
    {ActPlayVideo, "ActPlayVideo", LinkRun::Acts, LinkEditor::LinkDialog, "", "Video", 50,
     {{{"command", 0, detail::kVideoCommands}}}, {}},
    {ActAnchorText, "ActAnchorText", LinkRun::Acts, LinkEditor::LinkDialog, "Testo", "Salto a parola", 40,
     {{{"tag", 1}}}, {}},
    {ActSearchText, "ActSearchText", LinkRun::Acts, LinkEditor::LinkDialog, "Testo", "Ricerca testo", 41,
     {{{"where", 1, detail::kSearchScopes}, {"continue", 2, detail::kFlags}}}, {}},
    {ActDownload, "ActDownload", LinkRun::Passes, LinkEditor::None, "", "", -1,
     {{{"address", 1}, {"archive", 2}, {"password", 3}}}, {}},
    {ActLinkURL, "ActLinkURL", LinkRun::Acts, LinkEditor::LinkDialog, "Internet", "Browser", 60,
     {{{"address", 1}, {"window", 2, detail::kUrlTargets}}}, {}},
    {ActSendEMail, "ActSendEMail", LinkRun::Acts, LinkEditor::LinkDialog, "Internet", "Posta elettronica", 61,
     {{{"address", 1}, {"subject", 2}}}, {}},
    {ActPlaySound, "ActPlaySound", LinkRun::Acts, LinkEditor::LinkDialog, "Suono", "Riproduzione", 70,
     {{{"source", 1, detail::kSoundSources}, {"sound", 2}, {"forceListening", 3, detail::kFlags}}},
     {{{2, LinkFileKind::Sound, 1, "File"}}}},
    {ActRecSound, "ActRecSound", LinkRun::Acts, LinkEditor::LinkDialog, "Suono", "Registrazione", 71,
     {{{"recording", 0}}}, {}},
    {ActSpeak, "ActSpeak", LinkRun::Acts, LinkEditor::LinkDialog, "Suono", "Speak", 72,
     {{{"source", 1, detail::kSpeakSources}, {"file", 2}, {"pitch", 3}, {"rate", 4}}},
     {{{2, LinkFileKind::Text, 1, "File"}}}},
    {ActSetVolume, "ActSetVolume", LinkRun::Acts, LinkEditor::LinkDialog, "Suono", "Regolazione", 73,
     {{{"control", 0, detail::kVolumeControls}}}, {}},
    {ActSwitchSound, "ActSwitchSound", LinkRun::Acts, LinkEditor::LinkDialog, "Suono", "Suoni ON/OFF", 74,
     {{{"nodeSounds", 1, detail::kFlags}, {"slideSounds", 2, detail::kFlags}, {"soundTrack", 3, detail::kFlags}}}, {}},
    {ActQuestion, "ActQuestion", LinkRun::Acts, LinkEditor::LinkDialog, "", "Questionario", 80,
     {{{"command", 1, detail::kReportCommands},
       {"scope", 2, detail::kReportScopes, 1, "Show"},
       {"saveIn", 2, detail::kReportFolders, 1, "Save"},
       {"folder", 3, {}, 2, "Named"}}}, {}},
    {ActListProduct, "ActListProduct", LinkRun::Acts, LinkEditor::LinkDialog, "Modulo List", "Ordina prodotto", 90,
     {{{"company", 1}, {"product", 2}, {"subCode", 3}}}, {}},
    {ActListOrder, "ActListOrder", LinkRun::Acts, LinkEditor::LinkDialog, "Modulo List", "Visualizza ordine", 91,
     {{{"window", 1, detail::kOnTop}}}, {}},
    {ActListPrint, "ActListPrint", LinkRun::Acts, LinkEditor::LinkDialog, "Modulo List", "Stampa ordine", 92, {},
     {}},
    {ActChkQuestion, "ActChkQuestion", LinkRun::Passes, LinkEditor::SettingsDialog, "Questionario", "Domanda", 10,
     {{{"question", 1},
       {"answer", 2},
       {"onlyOneTrue", 3, detail::kFlags},
       {"correction", 4, detail::kFlags},
       {"wrongAnswer", 5, detail::kKeyAnswers},
       {"pointsRight", 6},
       {"pointsWrong", 7}}},
     {}},
    {ActChkUtentData, "ActChkUtentData", LinkRun::Passes, LinkEditor::SettingsDialog, "Questionario", "Dati utente",
     11, {{{"datum", 1}, {"value", 2}}}, {}},
    {ActTxfQuestion, "ActTxfQuestion", LinkRun::Unknown, LinkEditor::SettingsDialog, "Questionario", "Domanda", 20,
     {{{"question", 1},
       {"oneWord", 2, detail::kFlags},
       {"correction", 3, detail::kFlags},
       {"rightAnswer", 4},
       {"pointsRight", 5},
       {"pointsWrong", 6}}},
     {}},
    {ActTxfUtentData, "ActTxfUtentData", LinkRun::Unknown, LinkEditor::SettingsDialog, "Questionario", "Dati utente",
     21, {{{"datum", 1}}}, {}},
    {ActTxfScore, "ActTxfScore", LinkRun::Unknown, LinkEditor::SettingsDialog, "Questionario", "Punteggio", 22,
     {{{"total", 0, detail::kScoreTotals}}}, {}},
    {ActTxfDescription, "ActTxfDescription", LinkRun::Unknown, LinkEditor::SettingsDialog, "", "Campo Descrizione",
     30, {}, {}},
    {ActTxfInternet, "ActTxfInternet", LinkRun::Unknown, LinkEditor::SettingsDialog, "", "Campo Internet", 50,
     {{{"window", 0, detail::kUrlTargets}}}, {}},
    {ActTxfSpeak, "ActTxfSpeak", LinkRun::Unknown, LinkEditor::SettingsDialog, "", "Campo Speak", 40, {}, {}},
    // By answers: the wrong answers allowed and how many links follow for
    // right and for wrong; by score: the bounds and how many links follow
    // for a score below, above and between them.
    {ActCorrectionKey, "ActCorrectionKey", LinkRun::Acts, LinkEditor::CorrectionKey, "", "", -1,
     {{{"kind", 1, detail::kCorrectionKinds},
       {"scope", 2, detail::kCorrectionScopes},
       {"wrongAllowed", 3, {}, 1, "Answers"},
       {"minPoints", 3, {}, 1, "Score"},
       {"rightLinks", 4, {}, 1, "Answers"},
       {"maxPoints", 4, {}, 1, "Score"},
       {"wrongLinks", 5, {}, 1, "Answers"},
       {"lowLinks", 5, {}, 1, "Score"},
       {"highLinks", 6, {}, 1, "Score"},
       {"betweenLinks", 7, {}, 1, "Score"}}},
     {}},
};

} // namespace detail

consteval int DataField(ActionCode code, std::string_view name)
{
    for (const LinkActionInfo& action : detail::kLinkActions)
        if (action.code == code)
            for (const LinkDataField& field : action.fields)
                if (field.name == name)
                    return field.position;
    throw "no such field"; // not a constant: the build stops here
}

// A link's Data read and written by the names of its code's fields:
//
//     const LinkData<ActShowWindow> data(link);
//     if (data.Is("hiding", HideMode::Timed)) wait(data.Number("seconds"));
//
// A name the code does not have stops the build. Reading gives a field's
// text as GetToken does. Writing replaces the field named and keeps the
// others: a fresh LinkData's Data runs from field 1 to the last field set
// (fields between that were not set are empty); for a code of one field the
// field is the whole Data.
template <ActionCode Code>
class LinkData
{
public:
    // A field of the code by name, its position found while building.
    struct Field
    {
        consteval Field(const char* name) : position(DataField(Code, name)) {}
        int position;
    };

    LinkData() = default;
    explicit LinkData(const QString& data) : m_data(data) {}
    explicit LinkData(const classMxLink& link) : m_data(link.Data()) {}

    // The field's text.
    QString operator[](Field field) const { return Text(field.position); }
    // Its leading number, as the suite reads numbers (platform::Val).
    double Number(Field field) const;
    // Its number rounded to 16 bits; nothing when it does not fit.
    std::optional<qint16> Number16(Field field) const;
    // The same, 0 when it does not fit.
    qint16 Whole16(Field field) const { return Number16(field).value_or(0); }
    // Whether the field holds the value's text.
    template <LinkValueKind E>
    bool Is(Field field, E value) const
    {
        return (*this)[field] == TextOf(value);
    }
    // Whether a yes-or-no field says yes ("1").
    bool On(Field field) const { return Is(field, LinkFlag::Yes); }
    // The value the field holds; nothing for a text of no value.
    template <LinkValueKind E>
    std::optional<E> Value(Field field) const
    {
        return ValueOfText<E>((*this)[field]);
    }

    LinkData& Set(Field field, const QString& text)
    {
        Put(field.position, text);
        return *this;
    }
    template <LinkValueKind E>
    LinkData& Set(Field field, E value)
    {
        return Set(field, TextOf(value));
    }
    LinkData& SetFlag(Field field, bool on) { return Set(field, on ? LinkFlag::Yes : LinkFlag::No); }
    // The Data the fields make.
    const QString& Data() const { return m_data; }

private:
    QString Text(int position) const;
    void Put(int position, const QString& text);

    QString m_data;
    // The fields set so far, from field 1.
    QStringList m_fields;
    bool m_written = false;
};

// What LinkData reads and writes, for any code.
QString DataFieldText(const QString& data, int position);
double DataFieldNumber(const QString& data, int position);
std::optional<qint16> DataFieldNumber16(const QString& data, int position);

template <ActionCode Code>
QString LinkData<Code>::Text(int position) const
{
    return DataFieldText(m_data, position);
}

template <ActionCode Code>
double LinkData<Code>::Number(Field field) const
{
    return DataFieldNumber(m_data, field.position);
}

template <ActionCode Code>
std::optional<qint16> LinkData<Code>::Number16(Field field) const
{
    return DataFieldNumber16(m_data, field.position);
}

template <ActionCode Code>
void LinkData<Code>::Put(int position, const QString& text)
{
    if (position == 0) {
        m_data = text;
        return;
    }
    if (!m_written) {
        // Data read in keeps its fields; the field set replaces its own.
        if (!m_data.isEmpty())
            m_fields = m_data.split(QLatin1Char('|'));
        m_written = true;
    }
    while (m_fields.size() < position)
        m_fields.append(QString());
    m_fields[position - 1] = text;
    m_data = m_fields.join(QLatin1Char('|'));
}

} // namespace model
