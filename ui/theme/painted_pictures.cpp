// Procedural wood, sky and mascot pictures.
#include "ui/theme/painted_pictures.h"

#include "ui/kit/blur.h"
#include "ui/kit/gradient.h"
#include "ui/theme/mascot_art.h"
#include "ui/theme/pictures.h"

#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace theme {
namespace {

// Smooth value noise on an integer lattice that repeats every `period` cells across and down, so that
// a picture painted from it tiles without a seam.
struct Period {
    int x;
    int y;
};

double lattice(int x, int y, std::uint32_t seed, Period period)
{
    x = ((x % period.x) + period.x) % period.x;
    y = ((y % period.y) + period.y) % period.y;
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// x and y run over 0 … period across the tile.
double noise(double x, double y, std::uint32_t seed, Period period)
{
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    const double fx = x - xi, fy = y - yi;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = lattice(xi, yi, seed, period), b = lattice(xi + 1, yi, seed, period);
    const double c = lattice(xi, yi + 1, seed, period), d = lattice(xi + 1, yi + 1, seed, period);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Three octaves of noise at u, v in 0 … 1, repeating with the tile.
double fbm(double u, double v, std::uint32_t seed, Period p)
{
    return noise(u * p.x, v * p.y, seed, p) * 0.55 +
           noise(u * 2 * p.x, v * 2 * p.y, seed + 1, {2 * p.x, 2 * p.y}) * 0.3 +
           noise(u * 4 * p.x, v * 4 * p.y, seed + 2, {4 * p.x, 4 * p.y}) * 0.15;
}

struct WoodTone {
    QColor light;
    QColor dark;
    std::uint32_t seed;
    int rings;  // stripes across the tile's height
    int planks; // boards stacked top to bottom, 1 for one piece
    double grainContrast;
};

// The tile's side in points. The wood is laid at one texel per pixel, so its grain is as fine on a
// small button as on the wall.
constexpr int WOOD_TILE = 256;

// Grain running left to right: stripes warped by noise, with fine pores stretched along the grain, on
// one piece or on stacked boards with a groove between them. Every term repeats with the tile, so tiles
// laid side by side show no seam. The multiply textures stay light; the wall is dark itself.
QImage paintWood(const WoodTone& tone, qreal dpr)
{
    const int side = std::max(1, int(std::lround(WOOD_TILE * dpr)));
    QImage img(side, side, QImage::Format_RGB32);
    const int planks = std::max(1, tone.planks);
    const double groovePx = std::max(1.0, 1.5 * dpr);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        const double v = (y + 0.5) / side;
        const int plank = std::min(planks - 1, int(v * planks));
        const double inPlank = (v * planks - plank) * side / planks;
        const bool groove = planks > 1 && (inPlank < groovePx || side / planks - inPlank < groovePx / 2);
        for (int x = 0; x < side; ++x) {
            // Each board's grain starts at its own place along the tile (a shift keeps it repeating).
            const double u = (x + 0.5) / side + plank * 0.37;
            const double warp = fbm(u, v, tone.seed + std::uint32_t(plank) * 17, {3, 9}) * 2.2;
            const double ring = 0.5 + 0.5 * std::sin((v * tone.rings + warp) * 2 * std::numbers::pi);
            const double pores = noise(u * 8, v * 96, tone.seed + 7, {8, 96}) * 0.5 +
                                 noise(u * 16, v * 160, tone.seed + 9, {16, 160}) * 0.5;
            const double grain = tone.grainContrast * (0.7 * std::pow(ring, 1.6) + 0.3 * pores);
            const double t = std::clamp(groove ? 0.9 : grain, 0.0, 1.0);
            const auto ch = [t](int l, int d) { return int(l + (d - l) * t); };
            line[x] = qRgb(ch(tone.light.red(), tone.dark.red()), ch(tone.light.green(), tone.dark.green()),
                           ch(tone.light.blue(), tone.dark.blue()));
        }
    }
    img.setDevicePixelRatio(dpr);
    return img;
}

std::optional<WoodTone> woodTone(const QString& name)
{
    if (name == u"wood_walnut")
        return WoodTone{QColor(0xE8, 0xCC, 0xAA), QColor(0xA2, 0x78, 0x52), 11, 9, 1, 1.0};
    if (name == u"wood_bg")
        return WoodTone{QColor(0x8A, 0x5E, 0x3A), QColor(0x3E, 0x26, 0x14), 23, 10, 2, 0.55};
    if (name == u"wood_maple")
        return WoodTone{QColor(0xFF, 0xF4, 0xE4), QColor(0xD8, 0xBC, 0x96), 37, 6, 1, 1.0};
    return std::nullopt;
}

void paintCloud(QPainter& p, QPointF at, qreal size, qreal opacity)
{
    p.setOpacity(opacity);
    p.setBrush(QColor(255, 255, 255));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(at.x(), at.y() + size * 0.25, size * 1.6, size * 0.5));
    p.drawEllipse(QRectF(at.x() + size * 0.2, at.y(), size * 0.7, size * 0.7));
    p.drawEllipse(QRectF(at.x() + size * 0.65, at.y() - size * 0.15, size * 0.75, size * 0.8));
    p.setOpacity(1);
}

void paintBubble(QPainter& p, QPointF centre, qreal r)
{
    p.setPen(QPen(QColor(255, 255, 255, 150), std::max(1.5, r * 0.06)));
    p.setBrush(QColor(255, 255, 255, 28));
    p.drawEllipse(centre, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawEllipse(QRectF(centre.x() - r * 0.55, centre.y() - r * 0.6, r * 0.45, r * 0.3));
}

// A bright sky with soft clouds and floating bubbles; the backdrop tints it
// blue, so it needs light shapes more than colour.
QImage paintSky()
{
    constexpr int W = 1024, H = 768;
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(),
               kit::verticalGradient(QRectF(img.rect()), {QColor(0x6C, 0xC4, 0xFF), QColor(0xA8, 0xE0, 0xFF),
                                                          QColor(0xE6, 0xF6, 0xFF)}));
    QImage clouds(W, H, QImage::Format_ARGB32_Premultiplied);
    clouds.fill(Qt::transparent);
    {
        QPainter c(&clouds);
        c.setRenderHint(QPainter::Antialiasing);
        const QPointF spots[] = {{60, 120},  {420, 60},  {760, 170}, {180, 420},
                                 {620, 480}, {880, 620}, {40, 640}};
        const qreal sizes[] = {170, 130, 190, 120, 160, 140, 110};
        for (int i = 0; i < 7; ++i)
            paintCloud(c, spots[i], sizes[i], 0.85);
    }
    kit::blurImage(clouds, 10);
    p.drawImage(0, 0, clouds);
    const QPointF bubbles[] = {{300, 250}, {520, 330}, {860, 300}, {120, 300},
                               {700, 690}, {420, 600}, {960, 90}};
    const qreal radii[] = {26, 14, 34, 18, 22, 12, 16};
    for (int i = 0; i < 7; ++i)
        paintBubble(p, bubbles[i], radii[i]);
    return img;
}

std::optional<QImage> paint(const QString& name)
{
    if (const auto tone = woodTone(name))
        return paintWood(*tone, 1);
    if (name == u"bubble_bg")
        return paintSky();
    if (name.startsWith(u"bubble_")) {
        if (const auto pose = Bubble::fromRaw(name.mid(7).toStdString()))
            return paintMascot(*pose, 256);
    }
    return std::nullopt;
}

} // namespace

std::optional<QImage> paintedPicture(const QString& name)
{
    static QHash<QString, std::optional<QImage>> painted;
    auto it = painted.find(name);
    if (it == painted.end())
        it = painted.insert(name, paint(name));
    return *it;
}

std::optional<QImage> woodTile(const QString& name, qreal dpr)
{
    if (auto picture = bundleImage(name, QStringLiteral("jpg")))
        return picture;
    const auto tone = woodTone(name);
    if (!tone)
        return std::nullopt;
    static QHash<QString, QImage> tiles;
    const QString key = QStringLiteral("%1|%2").arg(name).arg(dpr);
    auto it = tiles.find(key);
    if (it == tiles.end())
        it = tiles.insert(key, paintWood(*tone, dpr));
    return *it;
}

std::optional<QImage> pictureOrPainted(const QString& name, const QString& type)
{
    if (auto picture = bundleImage(name, type))
        return picture;
    return paintedPicture(name);
}

} // namespace theme
