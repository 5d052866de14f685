// The yardstick of the player's start-up: the least Qt Widgets program that
// shows a full-screen window, ending as soon as the window is first painted;
// with "--idle" it writes "shown" then and goes on waiting.
#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

bool g_idle = false;

class Window : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!g_idle)
            _exit(0);
        static bool told = false;
        if (!told) {
            told = true;
            std::printf("shown\n");
            std::fflush(stdout);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    g_idle = argc > 1 && std::strcmp(argv[1], "--idle") == 0;
    QApplication application(argc, argv);
    Window window;
    window.setAutoFillBackground(true);
    window.showFullScreen();
    return application.exec();
}
