#pragma once

#include <QImage>
#include <QString>

// The picture of the editing programs' splash (SplashWindow): the suite's
// name over a gradient, with the program's caption under it.
namespace platform::startup {

constexpr int kSplashWidth = 480;
constexpr int kSplashHeight = 280;

// The picture drawn for a caption, opaque (RGB32).
QImage DrawSplashPicture(const QString& caption);

// Where the picture of a caption made with the programs (by make_splash
// while they are built) is found among their resources: its rows of RGB32
// pixels, uncompressed.
inline QString BuiltInSplashName(const QString& caption)
{
    return QStringLiteral(":/splash/") + caption;
}

} // namespace platform::startup
