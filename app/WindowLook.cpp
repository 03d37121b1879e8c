/*
 * Small Qt helpers: they give windows and labels the shared look and convert std::string to
 * QString. Each one changes only the widget passed in.
 */
#include "app/WindowLook.h"

#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace ruz {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

void SetWindowLook(QWidget& window) {
    window.setFont(QFont("Verdana", 8));
    window.setAutoFillBackground(true);
    // The palette is copied, changed and set back, so its other roles keep their values;
    // autoFillBackground is what makes the Window colour paint.
    QPalette background = window.palette();
    background.setColor(QPalette::Window, QColor(248, 247, 237));
    window.setPalette(background);
}

void SetGreyText(QLabel& label, bool bold, int pointSize) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(128, 128, 128));
    label.setPalette(palette);
    QFont font = label.font();
    font.setBold(bold);
    // A point size of zero or less keeps the label's current size.
    if (pointSize > 0)
        font.setPointSize(pointSize);
    label.setFont(font);
}

void CentreOnScreen(QWidget& window) {
    // A window with no screen stays where it is; otherwise its centre moves to the centre of the
    // available area, which leaves out reserved areas such as task bars.
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

} // namespace ruz
