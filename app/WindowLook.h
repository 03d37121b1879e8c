#pragma once

#include <QString>

#include <string>

class QLabel;
class QWidget;

namespace ruz {

QString qs(const std::string& text);

// The look every window shares: Verdana 8 on a warm off-white background.
void SetWindowLook(QWidget& window);
// Grey label text, as the identity and step labels have it; a point size of 0 keeps the size.
void SetGreyText(QLabel& label, bool bold, int pointSize = 0);
// Moves a window to the centre of the screen it is on.
void CentreOnScreen(QWidget& window);

} // namespace ruz
