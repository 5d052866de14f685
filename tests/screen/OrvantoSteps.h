#pragma once

// The steps of an author in the authoring program on a virtual screen that
// need no fixture: which window is the main one, and a new document made
// from the start dialog of a program just started (from build/bin or an
// installed suite).
#include "tests/support/ProgramScreen.h"

#include <QImage>

#include <optional>

namespace orvantoscreen {

using testsupport::ProgramScreen;
using testsupport::TracedItem;
using testsupport::TracedWindow;

inline const QString kMainClass = QStringLiteral("editor::frmMain");

inline bool IsMain(const TracedWindow& w)
{
    return w.className == kMainClass;
}

// The main window once a document is open in it.
inline bool MainWithDocument(const TracedWindow& w)
{
    return IsMain(w) && w.title.contains(QStringLiteral(" - "));
}

// A box that shows a text containing the part, with a button to answer it.
inline testsupport::WindowTest Box(const QString& part)
{
    return [part](const TracedWindow& w) { return w.modal && w.Shows(part); };
}

// The suite's name of a host path: drive C: is the file system's root.
inline QString SuitePath(const QString& host)
{
    return QStringLiteral("C:") + QString(host).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// Whether a good share of the area of the shot shows the colour (a band of
// the demonstration's slides).
inline bool ColourShows(const QImage& shot, const QRect& area, QRgb colour)
{
    int count = 0;
    const QImage part = shot.copy(area);
    for (int y = 0; y < part.height(); y += 2)
        for (int x = 0; x < part.width(); x += 2)
            count += part.pixel(x, y) == colour ? 1 : 0;
    return count > 2000;
}

inline QString Joined(const TracedWindow& w)
{
    return w.Texts().join(QLatin1Char('|'));
}

// In the program just started bare, a new document made from its start
// dialog, at 640 x 480 pixels or 800 x 600; the main window with it.
inline std::optional<TracedWindow> MakeNewDocument(ProgramScreen& screen, const QString& document,
                                                   const QSize& resolution = QSize(640, 480))
{
    const auto start = screen.WaitForWindow(testsupport::Showing(QStringLiteral("Crea un nuovo documento")));
    if (!start || !screen.Click(*start, QStringLiteral("button"), QStringLiteral("OK")))
        return std::nullopt;
    const auto ask = screen.WaitForWindow(testsupport::Showing(QStringLiteral("Risoluzione documento")));
    if (!ask || !screen.Key(QStringLiteral("ctrl+a")) || !screen.Type(SuitePath(document)))
        return std::nullopt;
    if (resolution == QSize(800, 600) && !screen.Click(*ask, QStringLiteral("button"), QStringLiteral("800 x 600 pixel")))
        return std::nullopt;
    if (!screen.Click(*ask, QStringLiteral("button"), QStringLiteral("OK")))
        return std::nullopt;
    // Ready once it shows node 1.
    return screen.WaitForWindow([](const TracedWindow& w) {
        const TracedItem* save = w.Find(QStringLiteral("button"), QStringLiteral("Salva"));
        return MainWithDocument(w) && save && save->enabled && w.Find(QStringLiteral("control"), QStringLiteral("1"));
    });
}

} // namespace orvantoscreen
