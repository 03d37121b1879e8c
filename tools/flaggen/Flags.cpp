/*
 * Draws the language flags on a 48 x 48 canvas of FlagBackground. MakeFlag picks the design by
 * exact name. Except for the globe, it frames a 48 x 32 area in grey and then paints the field
 * inside with a cross or three stripes. Stripe widths come from integer weights, so their edges
 * fall on whole pixels.
 */
#include "Flags.h"

#include <array>
#include <cmath>
#include <numeric>

namespace ruz::pictures {
namespace {

constexpr Rgba Frame{64, 64, 64};
constexpr Rgba White{244, 245, 240};

// A 3:2 flag centred in the square, framed by one pixel so that white parts keep their edge.
constexpr Rect FlagArea{0, 8, 48, 32};
// Field is the 46 x 30 area inside the frame, starting at (1, 9). Rows 0 to 7 and 40 to 47 stay
// background.
constexpr Rect Field{FlagArea.x + 1, FlagArea.y + 1, FlagArea.width - 2, FlagArea.height - 2};

enum class Direction { Vertical, Horizontal };

struct Stripes {
    Direction direction;
    std::array<Rgba, 3> colours;
    std::array<int, 3> weights;
};

// For each pixel column (vertical) or row (horizontal), the band is the number of weight
// boundaries passed, tested in integers as i * total >= reached * length. Take the "Español"
// weights {1, 2, 1}, with length 30 and total 4: rows 0 to 7 get band 0, rows 8 to 22 band 1 (32
// >= 30 at i = 8), and rows 23 to 29 band 2 (92 >= 90). Since i < length, the band never passes 2.
void paintStripes(Image& image, const Stripes& stripes) {
    const bool vertical = stripes.direction == Direction::Vertical;
    const int length = vertical ? Field.width : Field.height;
    const int total = std::accumulate(stripes.weights.begin(), stripes.weights.end(), 0);
    for (int i = 0; i < length; ++i) {
        int band = 0;
        for (int reached = stripes.weights[0]; i * total >= reached * length;
             reached += stripes.weights[band])
            ++band;
        const Rgba colour = stripes.colours[static_cast<std::size_t>(band)];
        if (vertical)
            image.fill({Field.x + i, Field.y, 1, Field.height}, colour);
        else
            image.fill({Field.x, Field.y + i, Field.width, 1}, colour);
    }
}

void paintCross(Image& image) {
    constexpr Rgba Red{206, 17, 38};
    // Bar is 6 pixels. The bars start 12 rows and 20 columns into the field, which centres them in
    // its 30 rows and 46 columns.
    constexpr int Bar = Field.height / 5;
    image.fill(Field, White);
    image.fill({Field.x, Field.y + (Field.height - Bar) / 2, Field.width, Bar}, Red);
    image.fill({Field.x + (Field.width - Bar) / 2, Field.y, Bar, Field.height}, Red);
}

// A neutral globe: a blue disc with a grid of parallels and meridians, no frame.
void paintGlobe(Image& image) {
    constexpr Rgba Ocean{70, 110, 160};
    constexpr Rgba Grid{225, 235, 245};
    constexpr Rgba Rim{40, 64, 100};
    // On a pixel's centre, so that the lines through it are one pixel wide.
    constexpr double Centre = FlagSize / 2.0 - 0.5;
    constexpr double Radius = 15.5;
    for (int y = 0; y < FlagSize; ++y) {
        for (int x = 0; x < FlagSize; ++x) {
            // With Centre at 23.5, dx and dy are x - 23 and y - 23, so column 23 and row 23 carry
            // the central lines.
            const double dx = x + 0.5 - Centre;
            const double dy = y + 0.5 - Centre;
            const double distance = std::hypot(dx, dy);
            if (distance > Radius)
                continue;
            // The central column, the equator, and the parallels eight rows above and below it.
            bool onGrid = std::abs(dx) < 0.5 || std::abs(dy) < 0.5 || std::abs(std::abs(dy) - 8) < 0.5;
            // Meridians: ellipses through the poles, a half and four fifths as wide as the globe.
            for (const double semiAxis : {Radius / 2, Radius * 0.8}) {
                // rows scales the ellipse's half-width with height: 1 at the equator and 0 at the
                // poles. The max keeps the root's argument from going below zero.
                const double rows = std::sqrt(std::max(0.0, 1 - (dy * dy) / (Radius * Radius)));
                onGrid = onGrid || std::abs(std::abs(dx) - semiAxis * rows) < 0.5;
            }
            // Pixels more than 14.3 from the centre form the rim, which is drawn over any grid
            // line.
            image.at(x, y) = distance > Radius - 1.2 ? Rim : onGrid ? Grid : Ocean;
        }
    }
}

} // namespace

// DefaultFlag gets no frame, so its globe stands directly on the background. An unknown name also
// paints the frame first, and then nothing is returned.
std::optional<Image> MakeFlag(std::string_view name) {
    Image image(FlagSize, FlagSize, FlagBackground);
    if (name == "DefaultFlag") {
        paintGlobe(image);
        return image;
    }
    image.fill(FlagArea, Frame);
    if (name == "English") {
        paintCross(image);
        return image;
    }
    struct Tricolour {
        std::string_view language;
        Stripes stripes;
    };
    // Each entry is matched by its exact, case-sensitive name.
    const Tricolour tricolours[] = {
        {"Italiano", {Direction::Vertical, {Rgba{0, 146, 70}, White, Rgba{206, 43, 55}}, {1, 1, 1}}},
        {"Deutsch", {Direction::Horizontal, {Rgba{0, 0, 0}, Rgba{221, 0, 0}, Rgba{255, 206, 0}}, {1, 1, 1}}},
        {"Français", {Direction::Vertical, {Rgba{0, 35, 149}, White, Rgba{237, 41, 57}}, {1, 1, 1}}},
        {"Español",
         {Direction::Horizontal, {Rgba{170, 21, 27}, Rgba{241, 191, 0}, Rgba{170, 21, 27}}, {1, 2, 1}}},
    };
    for (const Tricolour& flag : tricolours) {
        if (flag.language == name) {
            paintStripes(image, flag.stripes);
            return image;
        }
    }
    return std::nullopt;
}

} // namespace ruz::pictures
