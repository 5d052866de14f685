#pragma once

#include "model/classMxTextField.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace model {

class classMxLink;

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

// One field of a link's Data: its name and its position, counted from 1 as
// GetToken counts; position 0 is the whole Data.
struct LinkDataField
{
    std::string_view name;
    int position = -1;
};

// A field that names a file relative to the document's folder; with a
// selector, only while the selector field holds one of the values ("0,1").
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
     {{{"node", 1}}}, {}},
    {ActOpenOvd, "ActOpenOvd", LinkRun::Acts, LinkEditor::LinkDialog, "Navigazione", "Altro documento", 12,
     {{{"document", 1}, {"node", 2}}}, {{{1, LinkFileKind::Document}}}},
    {ActPlayPath, "ActPlayPath", LinkRun::Acts, LinkEditor::LinkDialog, "Navigazione", "Percorso", 13,
     {{{"path", 0}}}, {{{0, LinkFileKind::Path}}}},
    {ActLanguage, "ActLanguage", LinkRun::Acts, LinkEditor::LinkDialog, "Navigazione", "Lingua", 15,
     {{{"language", 1}}}, {}},
    {ActQuitProgram, "ActQuitProgram", LinkRun::Acts, LinkEditor::LinkDialog, "Navigazione", "Uscita", 14,
     {{{"seconds", 1}, {"ask", 2}, {"picture", 3}}}, {{{3, LinkFileKind::Picture}}}},
    {ActShowWindow, "ActShowWindow", LinkRun::Acts, LinkEditor::LinkDialog, "Visualizzazione", "Finestra", 20,
     {{{"kind", 1},
       {"window", 2},
       {"file", 3},
       {"sound", 4},
       {"hiding", 5},
       {"seconds", 6},
       {"hideOthers", 7},
       {"kept", 8}}},
     {{{3, LinkFileKind::WindowFile}, {4, LinkFileKind::Sound}}}},
    {ActTextNote, "ActTextNote", LinkRun::Acts, LinkEditor::LinkDialog, "Visualizzazione", "Nota di testo", 21,
     {{{"file", 1},
       {"messageBox", 2},
       {"font", 3},
       {"size", 4},
       {"bold", 5},
       {"italic", 6},
       {"strikethrough", 7},
       {"underline", 8},
       {"textColour", 9},
       {"backColour", 10}}},
     {{{1, LinkFileKind::Text}}}},
    {ActMemNode, "ActMemNode", LinkRun::Acts, LinkEditor::LinkDialog, "Visualizzazione", "Memorizza nodo", 22, {},
     {}},
    {ActFindNode, "ActFindNode", LinkRun::Acts, LinkEditor::LinkDialog, "Visualizzazione", "Ricerca nodo", 23,
     {{{"index", 1}, {"memorized", 2}}}, {}},
    {ActShellFile, "ActShellFile", LinkRun::Acts, LinkEditor::LinkDialog, "Visualizzazione", "Programma", 24,
     {{{"kind", 1}, {"file", 2}, {"commandLine", 3}}}, {{{2, LinkFileKind::Program, 1, "0,1"}}}},
    {ActPrint, "ActPrint", LinkRun::Acts, LinkEditor::LinkDialog, "Visualizzazione", "Stampa finestra", 25,
     {{{"kind", 1}, {"file", 2}, {"leftMargin", 3}, {"topMargin", 4}, {"centre", 5}, {"stretch", 6}}},
     {{{2, LinkFileKind::Printed}}}},
    {ActDelay, "ActDelay", LinkRun::Acts, LinkEditor::LinkDialog, "", "Attesa", 26, {{{"seconds", 0}}}, {}},
    {ActZoomImage, "ActZoomImage", LinkRun::Acts, LinkEditor::LinkDialog, "Immagine", "Zoom", 30,
     {{{"direction", 1}, {"step", 2}}}, {}},
    {ActMoveImage, "ActMoveImage", LinkRun::Acts, LinkEditor::LinkDialog, "Immagine", "Spostamento", 31,
     {{{"direction", 1}, {"step", 2}}}, {}},
    {ActPlayVideo, "ActPlayVideo", LinkRun::Acts, LinkEditor::LinkDialog, "", "Video", 50, {{{"command", 0}}}, {}},
    {ActAnchorText, "ActAnchorText", LinkRun::Acts, LinkEditor::LinkDialog, "Testo", "Salto a parola", 40,
     {{{"tag", 1}}}, {}},
    {ActSearchText, "ActSearchText", LinkRun::Acts, LinkEditor::LinkDialog, "Testo", "Ricerca testo", 41,
     {{{"where", 1}, {"continue", 2}}}, {}},
    {ActDownload, "ActDownload", LinkRun::Passes, LinkEditor::None, "", "", -1,
     {{{"address", 1}, {"archive", 2}, {"password", 3}}}, {}},
    {ActLinkURL, "ActLinkURL", LinkRun::Acts, LinkEditor::LinkDialog, "Internet", "Browser", 60,
     {{{"address", 1}, {"window", 2}}}, {}},
    {ActSendEMail, "ActSendEMail", LinkRun::Acts, LinkEditor::LinkDialog, "Internet", "Posta elettronica", 61,
     {{{"address", 1}, {"subject", 2}}}, {}},
    {ActPlaySound, "ActPlaySound", LinkRun::Acts, LinkEditor::LinkDialog, "Suono", "Riproduzione", 70,
     {{{"source", 1}, {"sound", 2}, {"forceListening", 3}}}, {{{2, LinkFileKind::Sound, 1, "0"}}}},
    {ActRecSound, "ActRecSound", LinkRun::Acts, LinkEditor::LinkDialog, "Suono", "Registrazione", 71,
     {{{"recording", 0}}}, {}},
    {ActSpeak, "ActSpeak", LinkRun::Acts, LinkEditor::LinkDialog, "Suono", "Speak", 72,
     {{{"source", 1}, {"file", 2}, {"pitch", 3}, {"rate", 4}}}, {{{2, LinkFileKind::Text, 1, "1"}}}},
    {ActSetVolume, "ActSetVolume", LinkRun::Acts, LinkEditor::LinkDialog, "Suono", "Regolazione", 73,
     {{{"control", 0}}}, {}},
    {ActSwitchSound, "ActSwitchSound", LinkRun::Acts, LinkEditor::LinkDialog, "Suono", "Suoni ON/OFF", 74,
     {{{"nodeSounds", 1}, {"slideSounds", 2}, {"soundTrack", 3}}}, {}},
    {ActQuestion, "ActQuestion", LinkRun::Acts, LinkEditor::LinkDialog, "", "Questionario", 80,
     {{{"command", 1}, {"scope", 2}, {"folder", 3}}}, {}},
    {ActListProduct, "ActListProduct", LinkRun::Acts, LinkEditor::LinkDialog, "Modulo List", "Ordina prodotto", 90,
     {{{"company", 1}, {"product", 2}, {"subCode", 3}}}, {}},
    {ActListOrder, "ActListOrder", LinkRun::Acts, LinkEditor::LinkDialog, "Modulo List", "Visualizza ordine", 91,
     {{{"window", 1}}}, {}},
    {ActListPrint, "ActListPrint", LinkRun::Acts, LinkEditor::LinkDialog, "Modulo List", "Stampa ordine", 92, {},
     {}},
    {ActChkQuestion, "ActChkQuestion", LinkRun::Passes, LinkEditor::SettingsDialog, "Questionario", "Domanda", 10,
     {{{"question", 1},
       {"answer", 2},
       {"onlyOneTrue", 3},
       {"correction", 4},
       {"wrongAnswer", 5},
       {"pointsRight", 6},
       {"pointsWrong", 7}}},
     {}},
    {ActChkUtentData, "ActChkUtentData", LinkRun::Passes, LinkEditor::SettingsDialog, "Questionario", "Dati utente",
     11, {{{"datum", 1}, {"value", 2}}}, {}},
    {ActTxfQuestion, "ActTxfQuestion", LinkRun::Unknown, LinkEditor::SettingsDialog, "Questionario", "Domanda", 20,
     {{{"question", 1},
       {"oneWord", 2},
       {"correction", 3},
       {"rightAnswer", 4},
       {"pointsRight", 5},
       {"pointsWrong", 6}}},
     {}},
    {ActTxfUtentData, "ActTxfUtentData", LinkRun::Unknown, LinkEditor::SettingsDialog, "Questionario", "Dati utente",
     21, {{{"datum", 1}}}, {}},
    {ActTxfScore, "ActTxfScore", LinkRun::Unknown, LinkEditor::SettingsDialog, "Questionario", "Punteggio", 22,
     {{{"total", 0}}}, {}},
    {ActTxfDescription, "ActTxfDescription", LinkRun::Unknown, LinkEditor::SettingsDialog, "", "Campo Descrizione",
     30, {}, {}},
    {ActTxfInternet, "ActTxfInternet", LinkRun::Unknown, LinkEditor::SettingsDialog, "", "Campo Internet", 50, {},
     {}},
    {ActTxfSpeak, "ActTxfSpeak", LinkRun::Unknown, LinkEditor::SettingsDialog, "", "Campo Speak", 40, {}, {}},
    {ActCorrectionKey, "ActCorrectionKey", LinkRun::Acts, LinkEditor::CorrectionKey, "", "", -1,
     {{{"kind", 1}, {"scope", 2}}}, {}},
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

} // namespace model
