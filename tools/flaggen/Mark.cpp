#include "Mark.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ruz::pictures {
namespace {

// The design is laid out on an 81-unit square and scaled to the size asked for.
constexpr double DesignSize = 81;
constexpr double SquareLeft = 2;
constexpr double SquareRight = 79;
constexpr double CornerRadius = 14;
constexpr double WaveHalfWidth = 3.5;
constexpr Rgba Square{0, 84, 150};
constexpr Rgba Wave{248, 247, 237};
constexpr int Subsamples = 4; // per axis, for smooth edges

struct Point {
    double x;
    double y;
};

bool insideRoundedSquare(Point p) {
    const double cx = std::clamp(p.x, SquareLeft + CornerRadius, SquareRight - CornerRadius);
    const double cy = std::clamp(p.y, SquareLeft + CornerRadius, SquareRight - CornerRadius);
    return p.x >= SquareLeft && p.x <= SquareRight && p.y >= SquareLeft && p.y <= SquareRight &&
           std::hypot(p.x - cx, p.y - cy) <= CornerRadius;
}

// The wave, a cubic curve, as a polyline fine enough for any icon size.
std::array<Point, 65> waveLine() {
    constexpr Point P0{14, 52}, P1{28, 24}, P2{42, 68}, P3{67, 30};
    std::array<Point, 65> points{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double t = static_cast<double>(i) / (points.size() - 1);
        const double u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        points[i] = {a * P0.x + b * P1.x + c * P2.x + d * P3.x, a * P0.y + b * P1.y + c * P2.y + d * P3.y};
    }
    return points;
}

double distanceToSegment(Point p, Point a, Point b) {
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * vx), p.y - (a.y + t * vy));
}

// Round caps come for free: the distance to the end segments is measured to their end points.
bool onWave(Point p, const std::array<Point, 65>& line) {
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (distanceToSegment(p, line[i - 1], line[i]) <= WaveHalfWidth)
            return true;
    }
    return false;
}

} // namespace

Image MakeMark(int size) {
    const std::array<Point, 65> line = waveLine();
    const double scale = DesignSize / size;
    Image image(size, size, Rgba{0, 0, 0, 0});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Averaged with premultiplied alpha, so transparent samples darken nothing.
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < Subsamples; ++sy) {
                for (int sx = 0; sx < Subsamples; ++sx) {
                    const Point p{(x + (sx + 0.5) / Subsamples) * scale,
                                  (y + (sy + 0.5) / Subsamples) * scale};
                    if (!insideRoundedSquare(p))
                        continue;
                    const Rgba colour = onWave(p, line) ? Wave : Square;
                    r += colour.r;
                    g += colour.g;
                    b += colour.b;
                    a += 1;
                }
            }
            if (a == 0)
                continue;
            const auto channel = [a](double sum) { return static_cast<std::uint8_t>(std::lround(sum / a)); };
            const auto alpha = static_cast<std::uint8_t>(std::lround(255 * a / (Subsamples * Subsamples)));
            image.at(x, y) = {channel(r), channel(g), channel(b), alpha};
        }
    }
    return image;
}

} // namespace ruz::pictures
