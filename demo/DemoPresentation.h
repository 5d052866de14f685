#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

namespace demo {

// The demonstration presentation of the slide-show program: three slides
// of their own colours, each a gradient background coming in with a
// transition and a caption, and the ".shw" that plays them in order, a few
// seconds each, with no one at the controls. The program must have been started
// (model::StartProgram) first.
class DemoPresentation
{
public:
    static constexpr const char* kFile = "presentazione.shw";
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    struct Slide
    {
        const char* file;
        const char* caption;
        qint32 startColor; // 0x00BBGGRR
        qint32 endColor;
        qint16 wait;       // seconds, -1 a click
    };
    static const std::array<Slide, 3>& Slides();

    // folder: the demonstration's suite folder, without a final "\".
    explicit DemoPresentation(const QString& folder) : m_folder(folder) {}

    // Throws platform::Error when a file cannot be written.
    void Write() const;

    QString PresentationFile() const;

private:
    void WriteSlide(const Slide& slide) const;

    QString m_folder;
};

} // namespace demo
