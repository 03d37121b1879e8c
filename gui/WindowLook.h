#pragma once

#include "gui/Services.h"

#include <QString>

#include <string>

class QFrame;
class QLabel;
class QWidget;

namespace ruz {

class LanguageTable;

QString qs(const std::string& text);

// The look every window shares: Verdana 8 on a warm off-white background.
void SetWindowLook(QWidget& window);
// Grey label text, as the identity and step labels have it; a point size of 0 keeps the size.
void SetGreyText(QLabel& label, bool bold, int pointSize = 0);
// Moves a window to the centre of the screen it is on.
void CentreOnScreen(QWidget& window);

// A language text or a name as a hint, shown as given: a hint that looks like markup would
// otherwise be drawn as markup, pictures from local files included.
QString PlainHint(const QString& text);
QString PlainHint(const std::string& text);

// Puts `text` on a label that stands inside `frame`: the label fits the text, and a text wider than
// the frame's inside (less the label's margin on both sides) is cut with "…" and shown whole in
// the label's hint.
void ShowInFrame(QLabel& label, const QString& text, const QFrame& frame);

// A message text, an empty line and the reason.
std::string MessageWithReason(const LanguageTable& texts, int slot, const std::string& reason);

// Opens a web address in the browser. When no browser can be started, the address is shown in a
// message (slot 30) whose text the user can copy.
void OpenWebAddress(Services services, const LanguageTable& texts, const std::string& address);

} // namespace ruz
