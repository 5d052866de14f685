// The yardstick of the player's start-up: the least Qt Widgets program that
// shows a full-screen window, ending as soon as the window is first painted.
#include <QApplication>
#include <QWidget>

#include <unistd.h>

namespace {

class Window : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override { _exit(0); }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    Window window;
    window.setAutoFillBackground(true);
    window.showFullScreen();
    return application.exec();
}
