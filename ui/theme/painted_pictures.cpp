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

// Smooth value noise on an integer lattice, enough to warp wood grain.
double lattice(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double noise(double x, double y, std::uint32_t seed)
{
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    const double fx = x - xi, fy = y - yi;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = lattice(xi, yi, seed), b = lattice(xi + 1, yi, seed);
    const double c = lattice(xi, yi + 1, seed), d = lattice(xi + 1, yi + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

double fbm(double x, double y, std::uint32_t seed)
{
    return noise(x, y, seed) * 0.55 + noise(x * 2.1, y * 2.1, seed + 1) * 0.3 +
           noise(x * 4.3, y * 4.3, seed + 2) * 0.15;
}

struct WoodTone {
    QColor light;
    QColor dark;
    std::uint32_t seed;
    double rings; // stripes across the picture's height
    int planks;   // boards stacked top to bottom, 1 for one piece
    double grainContrast;
};

// Grain running left to right: stripes warped by noise, with fine pores
// stretched along the grain, on one piece or on stacked boards with a groove
// between them. The multiply textures stay light; the wall is dark itself.
QImage paintWood(const WoodTone& tone)
{
    constexpr int W = 512, H = 512;
    QImage img(W, H, QImage::Format_RGB32);
    const int plankH = H / std::max(1, tone.planks);
    for (int y = 0; y < H; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        const int plank = y / plankH, inPlank = y % plankH;
        const double groove = tone.planks > 1 && (inPlank < 2 || inPlank >= plankH - 1) ? 0.9 : 0.0;
        for (int x = 0; x < W; ++x) {
            const double u = x / double(W) + plank * 0.37, v = y / double(H);
            const double warp = fbm(u * 3, v * 9, tone.seed + std::uint32_t(plank) * 17) * 2.2;
            const double ring = 0.5 + 0.5 * std::sin((v * tone.rings + warp) * 2 * std::numbers::pi);
            const double pores = noise(u * 10, v * 220, tone.seed + 7);
            const double grain = tone.grainContrast * (0.75 * std::pow(ring, 1.6) + 0.25 * pores);
            const double t = std::clamp(std::max(grain, groove), 0.0, 1.0);
            const auto ch = [t](int l, int d) { return int(l + (d - l) * t); };
            line[x] = qRgb(ch(tone.light.red(), tone.dark.red()), ch(tone.light.green(), tone.dark.green()),
                           ch(tone.light.blue(), tone.dark.blue()));
        }
    }
    return img;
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
    if (name == u"wood_walnut")
        return paintWood({QColor(0xE8, 0xCC, 0xAA), QColor(0xA2, 0x78, 0x52), 11, 9, 1, 1.0});
    if (name == u"wood_bg")
        return paintWood({QColor(0x8A, 0x5E, 0x3A), QColor(0x3E, 0x26, 0x14), 23, 10, 5, 0.55});
    if (name == u"wood_maple")
        return paintWood({QColor(0xFF, 0xF4, 0xE4), QColor(0xD8, 0xBC, 0x96), 37, 6, 1, 1.0});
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

std::optional<QImage> pictureOrPainted(const QString& name, const QString& type)
{
    if (auto picture = bundleImage(name, type))
        return picture;
    return paintedPicture(name);
}

} // namespace theme
