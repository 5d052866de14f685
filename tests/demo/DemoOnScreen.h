#pragma once

#include "demo/DemoLayout.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

// The demonstration document written into a folder, and what a screen
// playing it should show: each node's picture, the stage centred on the
// screen, the places of the buttons and windows there. The model's program
// must be running while it is made (it writes through the model).
class DemoOnScreen
{
public:
    DemoOnScreen(const QString& hostFolder, QSize screen);

    // The host path of the ".ovd" file.
    QString Document() const;
    // The document's path without its extension, as the system writes it.
    QString ShownNameWithoutExtension() const;

    QPoint OnScreen(QPoint stage) const { return m_origin + stage; }
    QRect OnScreen(const QRect& stage) const { return stage.translated(m_origin); }
    // The centre of node n's button (from 1) on the screen; null when the
    // node has no such button.
    QPoint Button(int node, const QString& caption) const;
    // Node n's picture, at stage pixels.
    const QImage& Picture(int node) const { return m_pictures[size_t(node - 1)]; }

    // Whether the screen shows node n: its picture at points no window or
    // button covers.
    bool Shows(const QImage& screen, int node) const;
    // The node on the screen, 0 for none.
    int NodeShown(const QImage& screen) const;
    // What cuts node n's caption line, "" when the screen shows it whole:
    // the picture draws the whole text and nothing covers it.
    QString CaptionCut(const QImage& screen, int node) const;

    static bool Near(QRgb a, QRgb b, int tolerance = 12);
    static QString Hex(QRgb colour);

private:
    QString m_folder;
    QPoint m_origin;
    std::vector<QImage> m_pictures;
};
