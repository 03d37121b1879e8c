/*
 * Holds the look and the small display helpers that every window shares. These cover the font and
 * background, grey label text, centring, hints that never render as markup, eliding a label's text
 * to fit its frame, and the message texts for errors and for web addresses that could not be
 * opened. The functions keep no state, and each works only on the widget or texts it is given.
 */
#include "gui/WindowLook.h"

#include "lang/LanguageTable.h"
#include "platform/MessageBoxes.h"
#include "platform/Shell.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>

namespace ruz {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

void SetWindowLook(QWidget& window) {
    window.setFont(QFont("Verdana", 8));
    window.setAutoFillBackground(true);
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
    if (pointSize > 0)
        font.setPointSize(pointSize);
    label.setFont(font);
}

void CentreOnScreen(QWidget& window) {
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

QString PlainHint(const QString& text) {
    // Only text that Qt might take as rich text is converted, into markup that shows it literally;
    // any other text is kept as it is.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

QString PlainHint(const std::string& text) {
    return PlainHint(qs(text));
}

void ShowInFrame(QLabel& label, const QString& text, const QFrame& frame) {
    // The frame's inside is expressed in the coordinates of the frame's parent, the same
    // coordinates that label.x() is compared in.
    const QRect inside = frame.contentsRect().translated(frame.pos());
    const int margin = label.x() - inside.left();
    // The margin on the left of the label is kept on the right too. With an inside from 0 to 199
    // and the label at x 8, the margin is 8 and the room is 200 - 8 - 8 = 184.
    const int room = inside.right() + 1 - label.x() - margin;
    const QFontMetrics metrics(label.font());
    const bool fits = metrics.horizontalAdvance(text) <= room;
    const QString shown = fits ? text : metrics.elidedText(text, Qt::ElideRight, room);
    label.setTextFormat(Qt::PlainText);
    label.setText(shown);
    // A hint is set only when the text was cut. An empty hint clears any hint left from an earlier
    // text.
    label.setToolTip(fits ? QString() : PlainHint(text));
    label.adjustSize();
    // Never narrower than the text it shows, never wider than the frame.
    label.resize(std::min(std::max(label.width(), metrics.horizontalAdvance(shown)), room), label.height());
}

std::string MessageWithReason(const LanguageTable& texts, int slot, const std::string& reason) {
    return texts.text(slot) + "\n\n" + reason;
}

void OpenWebAddress(Services services, const LanguageTable& texts, const std::string& address) {
    constexpr int SlotBrowserNotOpened = 30;
    if (!services.shell.open(address))
        services.messages.error(texts.text(SlotBrowserNotOpened) + "\n" + address);
}

} // namespace ruz
