// Spark fields from a SplitMix-style hash, and their drawing.
#include "ui/puzzle/spark_burst.h"

#include "engine/level.h"
#include "engine/splitmix64.h"
#include "ui/kit/gradient.h"
#include "ui/kit/image_buffers.h"
#include "ui/kit/images.h"
#include "ui/kit/layer.h"
#include "ui/kit/stamps.h"
#include "ui/theme/palette.h"

#include <QCache>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace puzzle {
namespace {

std::uint64_t mix64(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// u in [0, 1) in steps of 0.0001 for spark j's field with stream number k.
double unit(std::uint64_t seed, int j, int k)
{
    const std::uint64_t x = seed + std::uint64_t(k + 5 * j) * SplitMix64::GAMMA;
    return double(mix64(x) % 10000) / 10000.0;
}

bool allRound(const GameSession::Leaving& item)
{
    return item.dx == 0 && item.dy == 0;
}

QPointF burstOrigin(const BoardGeometry& g, const GameSession::Leaving& item, const BlockDef& def)
{
    const double bw = double(def.width()), bh = double(def.height());
    const QPointF centre = g.toBoard(QPointF(item.x + bw / 2, item.y + bh / 2));
    return centre + QPointF((bw / 2 + 0.55) * item.dx * g.cell, (bh / 2 + 0.55) * item.dy * g.cell);
}

// Round sprites drawn once per colour and size (in whole device pixels) and
// blitted unscaled: a filled disc (halo and core) and a thin ring (the core's
// rim). Dozens of sparks a frame then cost small image copies instead of
// antialiased ellipses or scaled images. A burst shrinks each spark through
// every size below its largest, so the cache holds one burst's sizes in its
// own colour and gold at a large cell (about 2 MB on a plain screen, four
// times that at pixel ratio 2): smaller, it would lose each sprite before the
// next spark comes to that size and draw most of them anew on every frame.
// Sizes follow the board's cell, so the sprites of boards played before are
// dropped once the cache is full.
constexpr int SPRITE_CACHE_KILOBYTES = 4096;
int spritesMade = 0;

// A frame blits a hundred sprites and more: their key is a few numbers, not a text.
struct SpriteKey {
    QRgb color = 0;
    bool ring = false;
    int half = 0;
    qreal scale = 1;
    bool operator==(const SpriteKey&) const = default;
};

std::size_t qHash(const SpriteKey& key, std::size_t seed = 0)
{
    return qHashMulti(seed, key.color, key.ring, key.half, key.scale);
}

QImage sprite(const QColor& color, bool ring, qreal radius, qreal scale)
{
    static QCache<SpriteKey, QImage> sprites;
    sprites.setMaxCost(
        std::max(kit::pictureBudget(SPRITE_CACHE_KILOBYTES), int(SPRITE_CACHE_KILOBYTES * scale * scale)));
    const int half = std::max(1, int(std::lround(radius * scale * 2)));
    const SpriteKey key{color.rgba(), ring, half, scale};
    if (const QImage* kept = sprites.object(key))
        return *kept;
    ++spritesMade;
    const qreal r = half / 2.0;
    const int side = int(std::ceil(2 * r)) + 2;
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(side / 2.0, side / 2.0);
    if (ring) {
        p.setPen(QPen(color, 0.8 * scale));
        p.setBrush(Qt::NoBrush);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
    }
    p.drawEllipse(c, r, r);
    p.end();
    img = kit::settled(img);
    img.setDevicePixelRatio(scale);
    sprites.insert(key, new QImage(img), std::max<int>(1, int(img.sizeInBytes() / 1024)));
    return img;
}

void blit(QPainter& p, const QColor& color, bool ring, QPointF centre, qreal radius, qreal opacity,
          qreal scale)
{
    if (opacity <= 0.003 || radius <= 0.05)
        return;
    const QImage image = sprite(color, ring, radius, scale);
    p.setOpacity(opacity);
    const QSizeF size(image.width() / scale, image.height() / scale);
    // Whole device pixels keep the copy on the fast path.
    const QPointF at(std::round((centre.x() - size.width() / 2) * scale) / scale,
                     std::round((centre.y() - size.height() / 2) * scale) / scale);
    p.drawImage(at, image);
}

// The ring a booster's gate sends out, in this many steps of its growth: each step is drawn once for the
// board's cells and then copied.
constexpr int RING_STEPS = 32;
constexpr int RING_CACHE_KILOBYTES = 4096;

void paintGateRing(QPainter& p, QPointF centre, qreal cell, double elapsed)
{
    const double r = std::round(std::min(elapsed / 0.45, 1.0) * RING_STEPS) / RING_STEPS;
    if (r >= 1)
        return;
    static kit::Stamps rings(RING_CACHE_KILOBYTES);
    const qreal width = 0.08 * cell * (1 - r);
    const qreal radius = (0.3 + 0.9 * r) * cell;
    const qreal side = 2 * (radius + width) + 2;
    const QImage ring = rings.picture(
        QStringLiteral("%1|%2").arg(r).arg(cell), kit::deviceScale(p), [side] { return QSizeF(side, side); },
        [=](QPainter& q) {
            q.setPen(QPen(theme::color::gold(), width));
            q.setBrush(Qt::NoBrush);
            q.drawEllipse(QPointF(side / 2, side / 2), radius, radius);
        });
    p.save();
    p.setOpacity(p.opacity() * 0.8 * (1 - r));
    kit::Stamps::layCentred(p, ring, centre);
    p.restore();
}

} // namespace

int SparkBurst::spritesDrawn()
{
    return spritesMade;
}

std::uint64_t SparkBurst::seedOf(const QUuid& id)
{
    const QByteArray bytes = id.toRfc4122();
    std::uint64_t hi = 0, lo = 0;
    for (int i = 0; i < 8; ++i) {
        hi = (hi << 8) | std::uint8_t(bytes[i]);
        lo = (lo << 8) | std::uint8_t(bytes[i + 8]);
    }
    return mix64(hi ^ mix64(lo));
}

std::vector<SparkBurst::Spark> SparkBurst::sparks(const GameSession::Leaving& item)
{
    const std::uint64_t seed = seedOf(item.id);
    const bool round = allRound(item);
    const int count = round ? 20 : 36;
    const double heading = std::atan2(double(item.dy), double(item.dx));
    std::vector<Spark> out(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j) {
        Spark& s = out[std::size_t(j)];
        const double ua = unit(seed, j, 2);
        s.angle = round ? ua * 2 * std::numbers::pi : heading + (ua - 0.5) * 2.1;
        s.speed = 1.4 + 3.4 * unit(seed, j, 3);
        s.size = 0.07 + 0.1 * unit(seed, j, 4);
        s.gold = unit(seed, j, 5) < 0.6;
        s.life = 0.55 + 0.35 * unit(seed, j, 6);
    }
    return out;
}

double SparkBurst::delay(const GameSession::Leaving& item)
{
    return item.gate == GameSession::GATE_ROCKET ? 0.4 : 0;
}

bool SparkBurst::alive(const GameSession::Leaving& item, double elapsed)
{
    return elapsed - delay(item) < 0.9;
}

void SparkBurst::paint(QPainter& p, const BoardGeometry& g, const GameSession::Leaving& item,
                       const BlockDef& def, double elapsed)
{
    const double t = elapsed - delay(item);
    if (t < 0)
        return;
    const QPointF o = burstOrigin(g, item, def);
    const qreal cell = g.cell;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (item.gate >= 0)
        paintGateRing(p, o, cell, t);
    const QColor own = theme::color::mix(Qt::white, theme::blockColor(int(def.color)), 0.1);
    const QColor gold(255, 176, 32);
    const QColor rim(90, 59, 16);
    const qreal base = p.opacity();
    const qreal scale = kit::deviceScale(p);
    for (const Spark& s : sparks(item)) {
        if (t >= s.life)
            continue;
        const double q = t / s.life;
        const double e = 1 - (1 - q) * (1 - q);
        const double d = 0.55 * s.speed * cell * e;
        const QPointF at(o.x() + std::cos(s.angle) * d, o.y() + std::sin(s.angle) * d + 0.25 * cell * q * q);
        const double radius = 1.35 * s.size * cell * (1 - 0.55 * q);
        const QColor& c = s.gold ? gold : own;
        blit(p, c, false, at, 1.9 * radius, base * 0.28 * (1 - q), scale);
        blit(p, c, false, at, radius, base * (1 - 0.7 * q), scale);
        blit(p, rim, true, at, radius, base * 0.5 * (1 - q), scale);
    }
    p.restore();
}

} // namespace puzzle
