// ruz-screenshot OUT.png [WINDOW_ID]: saves one X window (by its id, decimal or 0x hex), or the
// whole screen, as a PNG.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: ruz-screenshot OUT.png [WINDOW_ID]\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    WId window = 0; // the root window: the whole screen
    if (argc == 3) {
        bool ok = false;
        window = static_cast<WId>(QString::fromLocal8Bit(argv[2]).toULongLong(&ok, 0));
        if (!ok) {
            std::fprintf(stderr, "ruz-screenshot: %s is not a window id\n", argv[2]);
            return 2;
        }
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || !screen->grabWindow(window).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "ruz-screenshot: cannot grab the window into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
