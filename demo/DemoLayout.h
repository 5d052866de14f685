#pragma once

#include <QRect>
#include <QRgb>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace demo {

// What the demonstration document holds, in one place: the generator writes
// it and the tests that load or play the document read it back from here.
// Places and sizes are pixels of the 800 x 600 stage (15 twips a pixel).
namespace layout {

inline constexpr int kStageWidth = 800;
inline constexpr int kStageHeight = 600;
inline constexpr int kTwipsPerPixel = 15;
// Each node's picture has a band of its own plain colour along the top;
// the band's right end is free of captions and windows.
inline constexpr int kBandHeight = 90;
inline constexpr QPoint kBandProbe(780, 10);
// The caption's line under the band, whole above every window.
inline constexpr QRect kCaptionLine(30, kBandHeight + 4, 740, 28);
inline constexpr int kWindowTop = 130;

inline constexpr const char* kDocument = "demo.ovd";
inline constexpr const char* kPath = "demo.nav";
inline constexpr const char* kWelcomeSound = "benvenuto.wav";
inline constexpr const char* kClickSound = "clic.wav";
inline constexpr const char* kText = "testo.atx";
inline constexpr const char* kPicture = "colline.png";
inline constexpr const char* kMovie = "colori.avi";

// The landscape of the image window, and the zoom at which it first shows
// whole in its window; each click zooms by ten points at the pointer.
inline constexpr QSize kPictureSize(1200, 800);
inline constexpr int kPictureZoom = 45;

// What a button of the demonstration does.
enum class Action { Jump, Sound, Path, Quit };

struct Button
{
    QString caption;
    QRect place;
    Action action;
    int target = 0; // node of a jump
};

// The one window besides the background, when the node has one.
enum class Window { None, Text, Image, Movie };

struct Node
{
    QString title;
    QString caption;   // the line under the title
    QRgb band;         // colour of the top band
    QRgb deep;         // the gradient's lower colour
    Window window = Window::None;
    QRect windowPlace;
    bool welcomeSound = false; // the node's own sound
    std::vector<Button> buttons;
    QString body = QString(); // lines drawn on a node without a window
};

// The buttons sit on one bar along the bottom of the stage.
inline QRect BarSlot(int slot)
{
    return QRect(20 + slot * 190, 535, 170, 45);
}

inline const std::vector<Node>& Nodes()
{
    static const std::vector<Node> nodes = {
        {QStringLiteral("Benvenuti"), QStringLiteral("Una visita guidata ai documenti interattivi"),
         qRgb(0x1E, 0x3A, 0x8A), qRgb(0x93, 0xC5, 0xFD), Window::None, QRect(), true,
         {{QStringLiteral("Ascolta"), BarSlot(0), Action::Sound},
          {QStringLiteral("Percorso"), BarSlot(1), Action::Path},
          {QStringLiteral("Esci"), BarSlot(2), Action::Quit},
          {QStringLiteral("Avanti"), BarSlot(3), Action::Jump, 2}},
         QStringLiteral("Questo documento si sfoglia con i pulsanti in basso.\n"
                        "Ascolta: un breve saluto in musica.\n"
                        "Percorso: i nodi scorrono da soli, uno al secondo.\n"
                        "Esc oppure Esci: si chiude il documento.")},
        {QStringLiteral("Il testo"), QStringLiteral("Una finestra di testo con paragrafi e stili"),
         qRgb(0x16, 0x65, 0x34), qRgb(0xBB, 0xF7, 0xD0), Window::Text, QRect(60, kWindowTop, 680, 385), false,
         {{QStringLiteral("Indietro"), BarSlot(0), Action::Jump, 1},
          {QStringLiteral("Inizio"), BarSlot(1), Action::Jump, 1},
          {QStringLiteral("Avanti"), BarSlot(3), Action::Jump, 3}}},
        {QStringLiteral("L'immagine"), QStringLiteral("Un clic ingrandisce, il tasto destro riduce"),
         qRgb(0xC2, 0x41, 0x0C), qRgb(0xFE, 0xD7, 0xAA), Window::Image,
         QRect(QPoint(130, kWindowTop), kPictureSize * kPictureZoom / 100), false,
         {{QStringLiteral("Indietro"), BarSlot(0), Action::Jump, 2},
          {QStringLiteral("Inizio"), BarSlot(1), Action::Jump, 1},
          {QStringLiteral("Avanti"), BarSlot(3), Action::Jump, 4}}},
        {QStringLiteral("Il filmato"), QStringLiteral("Dieci colori in mezzo secondo, a ripetizione"),
         qRgb(0x6B, 0x21, 0xA8), qRgb(0xE9, 0xD5, 0xFF), Window::Movie, QRect(240, 150, 320, 240), false,
         {{QStringLiteral("Indietro"), BarSlot(0), Action::Jump, 3},
          {QStringLiteral("Inizio"), BarSlot(1), Action::Jump, 1},
          {QStringLiteral("Avanti"), BarSlot(3), Action::Jump, 5}}},
        {QStringLiteral("Arrivederci"), QStringLiteral("Grazie per la visita"),
         qRgb(0x0F, 0x76, 0x6E), qRgb(0x99, 0xF6, 0xE4), Window::None, QRect(), false,
         {{QStringLiteral("Indietro"), BarSlot(0), Action::Jump, 4},
          {QStringLiteral("Inizio"), BarSlot(1), Action::Jump, 1},
          {QStringLiteral("Esci"), BarSlot(3), Action::Quit}},
         QStringLiteral("Il documento è finito.\nInizio riparte dal primo nodo, Esci chiude.")},
    };
    return nodes;
}

// The path visits every node once, this many seconds each.
inline constexpr int kPathWait = 1;

// The file name of node n's slide and of its picture.
inline QString SlideName(int node) { return QStringLiteral("nodo%1.ply").arg(node); }
inline QString PictureName(int node) { return QStringLiteral("nodo%1.png").arg(node); }

inline QRect Twips(const QRect& pixels)
{
    return QRect(pixels.x() * kTwipsPerPixel, pixels.y() * kTwipsPerPixel, pixels.width() * kTwipsPerPixel,
                 pixels.height() * kTwipsPerPixel);
}

} // namespace layout
} // namespace demo
