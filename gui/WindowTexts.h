#pragma once

#include "gui/TextPlaces.h"

#include <QStringList>

#include <span>

class QWidget;

namespace ruz {

class LanguageTable;

enum class FitLabels { No, Yes };

// Shows the language texts of a window's table on its controls. Lists are refilled with their
// entries (the first is chosen). With FitLabels::Yes every label given a text takes its size.
void ShowLanguageTexts(QWidget& window, std::span<const TextPlace> places, const LanguageTable& texts,
                       FitLabels fit);

// The places whose control the window does not hold exactly once, or cannot show in that role.
QStringList MisplacedTexts(const QWidget& window, std::span<const TextPlace> places);

} // namespace ruz
