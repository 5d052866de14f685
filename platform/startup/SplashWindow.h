#pragma once

#include <QPixmap>
#include <QSplashScreen>
#include <QString>

// The splash of the editing programs: the suite's name over a gradient, with
// the program's caption ("5.0 Orvanto") under it. It shows without a modal
// loop, stays on top until hidden, and a click hides it early.
namespace platform::startup {

class SplashWindow : public QSplashScreen
{
    Q_OBJECT

public:
    explicit SplashWindow(const QString& caption = QString());

    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // The picture drawn for a caption.
    static QPixmap Picture(const QString& caption);

private:
    QString m_caption;
};

} // namespace platform::startup
