// The garden scene: sky, hill, thirty elements and the lantern row, and its golden frame.
#include "ui/theme/garden_art.h"

#include "engine/splitmix64.h"
#include "ui/kit/gradient.h"
#include "ui/kit/shapes.h"
#include "ui/theme/palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>

namespace garden {
namespace {

using theme::color::mix;

// Opacity is given as a fraction and rounded to eight bits, so 0.9 is stored as 230. Channels
// outside 0 to 255 would make the colour invalid.
QColor rgb(int r, int g, int b, qreal a = 1)
{
    return QColor(r, g, b, int(std::lround(255 * a)));
}

// The same colour at an opacity, rounded to the eight-bit alpha the scene was tuned with.
QColor faded(QColor color, qreal a)
{
    // The colour's own alpha is replaced, not multiplied: a half-clear colour faded to 0.6 ends at
    // 153, not at half of that.
    color.setAlpha(int(std::lround(255 * a)));
    return color;
}

// The scene's colours, named by what they paint.
const QColor SKY_TOP = rgb(35, 48, 127);
const QColor SKY_MIDDLE = rgb(108, 71, 153);
const QColor SKY_DUSK = rgb(242, 149, 106);
const QColor HILL_TOP = rgb(45, 74, 110);
const QColor HILL_FOOT = rgb(23, 36, 71);
const QColor WOOD_DARK = rgb(58, 43, 36);
const QColor WINDOW = rgb(255, 199, 102);
const QColor RED = rgb(196, 65, 47);
const QColor STONE = rgb(107, 106, 116);
const QColor PAGODA_WALL = rgb(74, 46, 36);
const QColor PAGODA_ROOF = rgb(42, 30, 44);
const QColor FIREFLY_GLOW = rgb(239, 255, 138);
const QColor FIREFLY = rgb(247, 255, 194);
const QColor PATH_FAR = rgb(92, 75, 58);
const QColor PATH_NEAR = rgb(138, 115, 82);
const QColor GATE_BEAM = rgb(36, 25, 20);
const QColor PINE_DARK = rgb(22, 53, 43);
const QColor PINE_HILL = rgb(29, 64, 51);
const QColor POND_TOP = rgb(31, 75, 107);
const QColor POND_DEEP = rgb(14, 34, 54);
const QColor MOON_LIGHT = rgb(255, 246, 216);
const QColor MOON_EDGE = rgb(242, 221, 160);
const QColor LANTERN_CORAL = rgb(255, 138, 92);
const QColor LANTERN_RED = rgb(255, 107, 92);
const QColor LANTERN_AMBER = rgb(255, 170, 92);
const QColor LANTERN_LIT = rgb(255, 176, 74);
// Slightly clear, so the overlapping circles of the tree's crown look denser where they cross.
const QColor BLOSSOM = rgb(242, 166, 190, 0.9);
const QColor KOI = rgb(255, 138, 74);
const QColor BAMBOO = rgb(78, 154, 99);
const QColor PETAL = rgb(244, 166, 200);
const QColor FENCE = rgb(107, 78, 58);
const QColor AURORA_GREEN = rgb(79, 209, 165);
const QColor AURORA_VIOLET = rgb(106, 92, 224);

// A radial gradient from its centre (first colour) out to `radius`.
QRadialGradient radial(QPointF centre, qreal radius, std::initializer_list<QColor> colors)
{
    // Past the radius a radial gradient goes on in its last colour, so glows end in transparent to
    // leave no rim.
    QRadialGradient g(centre, radius);
    const int n = int(colors.size());
    int i = 0;
    // The stops are spread evenly: three colours land at 0, 0.5 and 1. A single colour is placed
    // at 0, which avoids dividing by zero.
    for (const QColor& c : colors)
        g.setColorAt(n == 1 ? 0 : qreal(i++) / (n - 1), c);
    return g;
}

void ellipse(QPainter& p, const QRectF& r, const QBrush& b)
{
    p.fillPath(kit::ellipse(r), b);
}

void rounded(QPainter& p, const QRectF& r, qreal radius, const QBrush& b)
{
    p.fillPath(kit::continuousRoundedRect(r, radius), b);
}

void polygon(QPainter& p, std::initializer_list<QPointF> points, const QBrush& b)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    p.fillPath(path, b);
}

// Everything is measured in u from the centre c. The glow goes down first, reaching 2.4u, then the
// body, 1.6u by 2u, and last the two caps, which straddle its ends and bring the whole height to
// 2.3u.
void paperLantern(QPainter& p, QPointF c, qreal u, const QColor& color)
{
    ellipse(p, QRectF(c.x() - 2.4 * u, c.y() - 2.4 * u, 4.8 * u, 4.8 * u),
            radial(c, 2.4 * u, {kit::withAlpha(color, 0.45), Qt::transparent}));
    const QRectF body(c.x() - 0.8 * u, c.y() - u, 1.6 * u, 2 * u);
    rounded(p, body, 0.7 * u, kit::verticalGradient(body, {mix(Qt::white, color, 0.45), color}));
    p.fillRect(QRectF(c.x() - 0.45 * u, c.y() - 1.15 * u, 0.9 * u, 0.25 * u), WOOD_DARK);
    p.fillRect(QRectF(c.x() - 0.45 * u, c.y() + 0.9 * u, 0.9 * u, 0.25 * u), WOOD_DARK);
}

// The tree stands on y0. Three triangles 0.34s tall step up by 0.27s, so each overlaps the one
// below, and the tip ends at 1.06s above the foot. The lowest starts at 0.18s, which hides the top
// of the 0.2s trunk.
void pine(QPainter& p, const QColor& c, qreal x, qreal y0, qreal s)
{
    p.fillRect(QRectF(x - 0.03 * s, y0 - 0.2 * s, 0.06 * s, 0.2 * s), WOOD_DARK);
    for (int i = 0; i < 3; ++i) {
        const qreal b = y0 - 0.18 * s - 0.27 * s * i;
        const qreal half = (0.34 - 0.07 * i) * s;
        polygon(p, {{x, b - 0.34 * s}, {x + half, b}, {x - half, b}}, mix(Qt::white, c, 0.05 * i));
    }
}

// The lantern stands on y and its roof ends exactly s above it. The parts stack upward: foot,
// post, lamp box, lit window, roof. The glow is laid over them last, so it also warms the stone.
void stoneLantern(QPainter& p, qreal x, qreal y, qreal s)
{
    const QColor g = STONE;
    p.fillRect(QRectF(x - 0.2 * s, y - 0.12 * s, 0.4 * s, 0.12 * s), mix(Qt::black, g, 0.2));
    p.fillRect(QRectF(x - 0.07 * s, y - 0.45 * s, 0.14 * s, 0.34 * s), g);
    p.fillRect(QRectF(x - 0.2 * s, y - 0.75 * s, 0.4 * s, 0.3 * s), mix(Qt::black, g, 0.1));
    p.fillRect(QRectF(x - 0.12 * s, y - 0.68 * s, 0.24 * s, 0.18 * s), WINDOW);
    polygon(p, {{x, y - s}, {x + 0.3 * s, y - 0.75 * s}, {x - 0.3 * s, y - 0.75 * s}},
            mix(Qt::black, g, 0.25));
    ellipse(p, QRectF(x - 0.5 * s, y - 0.9 * s, s, s),
            radial(QPointF(x, y - 0.6 * s), 0.5 * s, {kit::withAlpha(WINDOW, 0.28), Qt::transparent}));
}

// Tiers are painted from the ground up, 0.3s apart, because each roof peaks at 0.34s and the next
// tier's wall has to cover that tip. Half widths shrink from 0.34s by 0.06s a tier, which stays
// positive for up to six tiers. Three tiers reach 0.94s.
void pagoda(QPainter& p, int tiers, qreal x, qreal y, qreal s)
{
    for (int d = 0; d < tiers; ++d) {
        const qreal g = (0.34 - 0.06 * d) * s;
        const qreal e = y - 0.3 * s * d;
        p.fillRect(QRectF(x - 0.7 * g, e - 0.2 * s, 1.4 * g, 0.2 * s), PAGODA_WALL);
        p.fillRect(QRectF(x - 0.18 * g, e - 0.15 * s, 0.36 * g, 0.1 * s), WINDOW);
        polygon(p, {{x - 1.2 * g, e - 0.18 * s}, {x, e - 0.34 * s}, {x + 1.2 * g, e - 0.18 * s}},
                PAGODA_ROOF);
    }
}

// A fixed seed puts the nine dots in the same places at every repaint and at any canvas size. The
// draws alternate x, then y, so adding or reordering one moves the dots after it. Heights fall
// between 0.4h and 0.88h.
void glowingDots(QPainter& p, std::uint64_t seed, qreal w, qreal h)
{
    SplitMix64 rng{seed + SplitMix64::GAMMA};
    const qreal v = 0.014 * h;
    for (int i = 0; i < 9; ++i) {
        const qreal x = qreal(rng.next() % 1000) / 1000 * w;
        const qreal y = (0.4 + qreal(rng.next() % 480) / 1000) * h;
        ellipse(p, QRectF(x - 3 * v, y - 3 * v, 6 * v, 6 * v),
                radial(QPointF(x, y), 3 * v, {faded(FIREFLY_GLOW, 0.6), Qt::transparent}));
        ellipse(p, QRectF(x - v, y - v, 2 * v, 2 * v), FIREFLY);
    }
}

// Shared by the red gate and the golden one, so the later gold posts cover the red ones exactly.
void gatePosts(QPainter& p, qreal w, qreal h, const QColor& color)
{
    rounded(p, QRectF(0.4 * w - 0.03 * h, 0.26 * h, 0.06 * h, 0.4 * h), 2, color);
    rounded(p, QRectF(0.6 * w - 0.03 * h, 0.26 * h, 0.06 * h, 0.4 * h), 2, color);
}

// One painter per element kind, in the order the stages grow them.
void paintPath(QPainter& p, qreal w, qreal h)
{
    polygon(p, {{0.47 * w, 0.64 * h}, {0.53 * w, 0.64 * h}, {0.72 * w, 0.9 * h}, {0.28 * w, 0.9 * h}},
            kit::linearGradient({0.5 * w, 0.64 * h}, {0.5 * w, 0.9 * h}, {PATH_FAR, PATH_NEAR}));
}

void paintGatePosts(QPainter& p, qreal w, qreal h)
{
    gatePosts(p, w, h, RED);
}

void paintGateBeam(QPainter& p, qreal w, qreal h)
{
    rounded(p, QRectF(0.34 * w, 0.2 * h, 0.32 * w, 0.07 * h), 4, GATE_BEAM);
    p.fillRect(QRectF(0.375 * w, 0.33 * h, 0.25 * w, 0.04 * h), RED);
    rounded(p, QRectF(0.455 * w, 0.14 * h, 0.09 * w, 0.07 * h), 3, theme::color::gold());
}

void paintLeftStoneLantern(QPainter& p, qreal w, qreal h)
{
    stoneLantern(p, 0.3 * w, 0.86 * h, 0.3 * h);
}

void paintRightStoneLantern(QPainter& p, qreal w, qreal h)
{
    stoneLantern(p, 0.7 * w, 0.86 * h, 0.3 * h);
}

void paintTallPine(QPainter& p, qreal w, qreal h)
{
    pine(p, PINE_DARK, 0.1 * w, 0.9 * h, 0.62 * h);
}

void paintPond(QPainter& p, qreal w, qreal h)
{
    ellipse(p, QRectF(0.05 * w, 0.8 * h, 0.26 * w, 0.14 * h),
            kit::linearGradient({0.1 * w, 0.8 * h}, {0.2 * w, 0.95 * h}, {POND_TOP, POND_DEEP}));
}

void paintMoon(QPainter& p, qreal w, qreal h)
{
    // The bright point of both gradients, not the disc's centre, which lies at 0.8w + 0.1h and
    // 0.2h. Whatever part of the disc is beyond the gradient's radius takes the edge colour.
    const QPointF c(0.82 * w, 0.18 * h);
    ellipse(p, QRectF(0.8 * w, 0.1 * h, 0.2 * h, 0.2 * h), radial(c, 0.1 * h, {MOON_LIGHT, MOON_EDGE}));
    ellipse(p, QRectF(0.8 * w - 0.2 * h, -0.1 * h, 0.6 * h, 0.6 * h),
            radial(c, 0.3 * h, {faded(MOON_LIGHT, 0.18), Qt::transparent}));
}

void paintStars(QPainter& p, qreal w, qreal h)
{
    // Seeded with a constant so the stars hold still between repaints. They stay in the top 0.48h,
    // and their size is two units whatever the canvas measures.
    SplitMix64 rng{41 + SplitMix64::GAMMA};
    for (int k = 0; k < 26; ++k) {
        const qreal x = qreal(rng.next() % 1000) / 1000 * w;
        const qreal y = qreal(rng.next() % 480) / 1000 * h;
        ellipse(p, QRectF(x, y, 2, 2), faded(Qt::white, 0.75));
    }
}

void paintBridge(QPainter& p, qreal w, qreal h)
{
    // The bridge starts and ends at the pond's left and right extremes, 0.05w and 0.31w, so the
    // two have to be moved together.
    QPainterPath bridge(QPointF(0.05 * w, 0.86 * h));
    bridge.quadTo(QPointF(0.18 * w, 0.74 * h), QPointF(0.31 * w, 0.86 * h));
    QPen pen(RED, 0.045 * h, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    p.strokePath(bridge, pen);
}

void paintSmallPagoda(QPainter& p, qreal w, qreal h)
{
    pagoda(p, 2, 0.86 * w, 0.72 * h, 0.5 * h);
}

void paintLanternString(QPainter& p, qreal w, qreal h)
{
    QPainterPath string(QPointF(0, 0.14 * h));
    string.quadTo(QPointF(0.5 * w, 0.42 * h), QPointF(w, 0.14 * h));
    p.strokePath(string, QPen(WOOD_DARK, 1.2));
    // With its control point at mid-width, the string passes x = t·w at height 0.14h + 0.56h·t(1 -
    // t). The lanterns use the same curve 0.05h lower, so their top caps hang just under it: at k
    // = 4 the string is at 0.278h and the lantern's centre at 0.328h. Changing the string's curve
    // means changing this formula.
    for (int k = 1; k <= 8; ++k) {
        const qreal t = k / 9.0;
        paperLantern(p, {t * w, (0.19 + 0.56 * t * (1 - t)) * h}, 0.04 * h, k % 2 ? WINDOW : LANTERN_CORAL);
    }
}

void paintBlossomTree(QPainter& p, qreal w, qreal h)
{
    p.fillRect(QRectF(0.935 * w, 0.5 * h, 0.04 * w, 0.4 * h), WOOD_DARK);
    ellipse(p, QRectF(0.955 * w - 0.17 * h, 0.25 * h, 0.34 * h, 0.34 * h), BLOSSOM);
    ellipse(p, QRectF(0.91 * w - 0.12 * h, 0.36 * h, 0.24 * h, 0.24 * h), BLOSSOM);
    ellipse(p, QRectF(0.995 * w - 0.12 * h, 0.37 * h, 0.24 * h, 0.24 * h), BLOSSOM);
}

void paintFireflies(QPainter& p, qreal w, qreal h)
{
    // A different seed from the later swarm's, so the two do not fall on the same spots.
    glowingDots(p, 13 + 70, w, h);
}

void paintKoi(QPainter& p, qreal w, qreal h)
{
    ellipse(p, QRectF(0.14 * w, 0.86 * h, 0.1 * h, 0.04 * h), KOI);
}

void paintPathLantern(QPainter& p, qreal w, qreal h)
{
    stoneLantern(p, 0.4 * w, 0.93 * h, 0.2 * h);
}

void paintBamboo(QPainter& p, qreal w, qreal h)
{
    // Each stalk starts 0.04h higher and is 0.04h longer than the last, so all three stand on
    // 0.9h.
    for (int k = 0; k < 3; ++k)
        rounded(p, QRectF((0.77 + 0.02 * k) * w, (0.5 - 0.04 * k) * h, 0.025 * h, (0.4 + 0.04 * k) * h), 2,
                BAMBOO);
}

void paintHillPine(QPainter& p, qreal w, qreal h)
{
    pine(p, PINE_HILL, 0.62 * w, 0.7 * h, 0.4 * h);
}

void paintMist(QPainter& p, qreal w, qreal h)
{
    // The gradient fades out at 0.5w from the middle, short of the ellipse's 0.6w, so the band's
    // ends show no edge.
    ellipse(p, QRectF(-0.1 * w, 0.6 * h, 1.2 * w, 0.2 * h),
            radial(QPointF(0.5 * w, 0.7 * h), 0.5 * w, {faded(Qt::white, 0.12), Qt::transparent}));
}

void paintShrine(QPainter& p, qreal w, qreal h)
{
    pagoda(p, 1, 0.2 * w, 0.66 * h, 0.34 * h);
}

void paintLanternGroup(QPainter& p, qreal w, qreal h)
{
    for (int k = 0; k < 4; ++k)
        paperLantern(p, {(0.09 + 0.07 * k) * w, (0.46 + 0.02 * (k % 2)) * h}, 0.035 * h, LANTERN_RED);
}

void paintPetals(QPainter& p, qreal w, qreal h)
{
    for (int k = 0; k < 3; ++k)
        ellipse(p, QRectF((0.08 + 0.05 * k) * w, 0.86 * h, 0.05 * h, 0.025 * h), PETAL);
}

void paintFence(QPainter& p, qreal w, qreal h)
{
    // Six posts 0.03w apart run from 0.74w to 0.89w, which is where the rail ends too. Their
    // thickness is a fixed two units.
    for (int k = 0; k < 6; ++k)
        p.fillRect(QRectF(0.74 * w + 0.03 * w * k, 0.78 * h, 2, 0.1 * h), FENCE);
    p.fillRect(QRectF(0.74 * w, 0.8 * h, 0.15 * w, 2), FENCE);
}

void paintHighLantern(QPainter& p, qreal w, qreal h)
{
    paperLantern(p, {0.5 * w, 0.2 * h}, 0.05 * h, WINDOW);
}

void paintTallPagoda(QPainter& p, qreal w, qreal h)
{
    pagoda(p, 3, 0.66 * w, 0.62 * h, 0.44 * h);
}

void paintGoldenHalo(QPainter& p, qreal w, qreal h)
{
    ellipse(p, QRectF(0.3 * w, 0.1 * h, 0.4 * w, 0.6 * h),
            radial(QPointF(0.5 * w, 0.45 * h), 0.22 * w,
                   {kit::withAlpha(theme::color::gold(), 0.28), Qt::transparent}));
}

void paintSkyLanterns(QPainter& p, qreal w, qreal h)
{
    for (int k = 0; k < 5; ++k)
        paperLantern(p, {(0.15 + 0.17 * k) * w, (0.1 + 0.08 * (k % 3)) * h}, 0.03 * h, LANTERN_AMBER);
}

void paintMoreFireflies(QPainter& p, qreal w, qreal h)
{
    glowingDots(p, 27 + 70, w, h);
}

void paintAurora(QPainter& p, qreal w, qreal h)
{
    // Centred on the canvas's top edge, so only the lower part of the glow falls inside the
    // picture: green at the middle, violet halfway out, then clear.
    ellipse(p, QRectF(-0.1 * w, -0.35 * h, 1.2 * w, 0.75 * h),
            radial(QPointF(0.5 * w, 0), 0.55 * w,
                   {faded(AURORA_GREEN, 0.22), faded(AURORA_VIOLET, 0.1), Qt::transparent}));
}

void paintGoldenGate(QPainter& p, qreal w, qreal h)
{
    // The same rectangle and corner radius as the dark beam, so the gold covers it exactly. The
    // red crossbar below is not repainted and still shows between the posts.
    rounded(p, QRectF(0.34 * w, 0.2 * h, 0.32 * w, 0.07 * h), 4, theme::color::gold());
    gatePosts(p, w, h, mix(Qt::white, theme::color::gold(), 0.2));
}

using ElementPainter = void (*)(QPainter&, qreal, qreal);

// The position in this table is both the stage that brings an element and its place in the
// painting order, so later entries cover earlier ones: the pond must precede the bridge and the
// koi, and the red gate the golden one. A missing entry would compile as a null pointer and crash
// when called.
constexpr std::array<ElementPainter, STAGES> ELEMENT_PAINTERS = {
    paintPath,
    paintGatePosts,
    paintGateBeam,
    paintLeftStoneLantern,
    paintRightStoneLantern,
    paintTallPine,
    paintPond,
    paintMoon,
    paintStars,
    paintBridge,
    paintSmallPagoda,
    paintLanternString,
    paintBlossomTree,
    paintFireflies,
    paintKoi,
    paintPathLantern,
    paintBamboo,
    paintHillPine,
    paintMist,
    paintShrine,
    paintLanternGroup,
    paintPetals,
    paintFence,
    paintHighLantern,
    paintTallPagoda,
    paintGoldenHalo,
    paintSkyLanterns,
    paintMoreFireflies,
    paintAurora,
    paintGoldenGate,
};

// Any index past the last draws the last (the golden gate); a negative one draws nothing.
void paintElementKind(QPainter& p, int index, qreal w, qreal h)
{
    if (index < 0)
        return;
    ELEMENT_PAINTERS[std::size_t(std::min(index, STAGES - 1))](p, w, h);
}

// Ten places centred on the canvas, from 0.2975w to 0.7025w. The first g.lanterns are lit, or all
// of them once the garden is full, whatever the count says. An unlit place is a pale oval as tall
// as a lit body, 2u or 0.056h.
void paintLanternRow(QPainter& p, const GardenGrowth& g, qreal w, qreal h)
{
    const qreal u = 0.028 * h;
    for (int k = 0; k < 10; ++k) {
        const qreal x = ((k - 4.5) * 0.045 + 0.5) * w;
        if (k < g.lanterns || g.full)
            paperLantern(p, {x, 0.955 * h}, u, LANTERN_LIT);
        else
            ellipse(p, QRectF(x - 0.02 * h, 0.955 * h - u, 0.04 * h, 0.056 * h), faded(Qt::white, 0.14));
    }
}

} // namespace

// Even a growth of 1 gives only 0.66, so a growing element never takes paintElement's full-opacity
// path and visibly jumps when its stage is complete.
double growingFade(double growth)
{
    return 0.16 + 0.5 * growth;
}

void paintElement(QPainter& painter, int index, qreal w, qreal h, qreal fade)
{
    // Each element is drawn as one layer so its overlapping parts fade together.
    if (fade <= 0)
        return;
    // At full opacity later parts simply cover earlier ones, so the element goes straight to the
    // painter and no layer is allocated.
    if (fade >= 1) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        paintElementKind(painter, index, w, h);
        painter.restore();
        return;
    }
    // The layer is sized in device pixels so that it stays sharp on dense screens, rounded up to
    // keep a partial last pixel: a width of 100.3 at ratio 2 gives 201.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QImage layer(QSize(int(std::ceil(w * dpr)), int(std::ceil(h * dpr))),
                 QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, a painter on the layer works in the same logical units, so w and h are
    // passed on unchanged.
    layer.setDevicePixelRatio(dpr);
    // A new image's pixels are uninitialised, so it has to be cleared before anything is blended
    // onto it.
    layer.fill(Qt::transparent);
    {
        // Lives only in this inner scope, so that painting on the layer has ended before the layer
        // is drawn below.
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        paintElementKind(lp, index, w, h);
    }
    painter.save();
    // Multiplied with the painter's opacity, not set over it, so a scene that is itself being
    // faded keeps its fade: 0.5 and 0.16 give 0.08.
    painter.setOpacity(painter.opacity() * fade);
    painter.drawImage(QRectF(0, 0, w, h), layer);
    painter.restore();
}

// Painted back to front: sky, hill, finished elements, the growing one, then the lantern row on
// top. Nothing here clips to w by h, and the blossoms and the aurora reach past it, so a caller
// that needs clean edges sets the clip, as paintFramed does.
void paintGarden(QPainter& p, int lit, qreal w, qreal h)
{
    const GardenGrowth g = gardenGrowth(lit);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, w, h), kit::linearGradient({0, 0}, {0, h}, {SKY_TOP, SKY_MIDDLE, SKY_DUSK}));
    // Two humps that meet at 0.45w. The curves only bend toward their control points, so the
    // crests stay well below the 0.5h and 0.46h given here.
    QPainterPath hill(QPointF(0, 0.66 * h));
    hill.quadTo(QPointF(0.2 * w, 0.5 * h), QPointF(0.45 * w, 0.62 * h));
    hill.quadTo(QPointF(0.75 * w, 0.46 * h), QPointF(w, 0.6 * h));
    hill.lineTo(w, h);
    hill.lineTo(0, h);
    hill.closeSubpath();
    p.fillPath(hill, kit::linearGradient({0, 0.5 * h}, {0, h}, {HILL_TOP, HILL_FOOT}));
    // Finished stages are elements 0 to stage - 1, and the one in progress has index stage: at
    // stage 3, elements 0, 1 and 2 are whole and 3 is faint.
    for (int i = 0; i < g.stage; ++i)
        paintElement(p, i, w, h, 1);
    // A full garden has nothing left to grow. Without this test an index past the table would be
    // taken as the last entry, and the golden gate would be laid over itself.
    if (!g.full)
        paintElement(p, g.stage, w, h, growingFade(g.growth));
    paintLanternRow(p, g, w, h);
    p.restore();
}

void paintFramed(QPainter& p, const QRectF& area, int lit, qreal aspect)
{
    // Fit the picture's aspect inside the area, centred.
    QRectF frame = area;
    // The side that is too long is shortened: an area of 400 by 200 at aspect 1.6 gives a frame of
    // 320 by 200. The area's height and the aspect must not be zero, as both are divisors.
    if (frame.width() / frame.height() > aspect)
        frame.setWidth(frame.height() * aspect);
    else
        frame.setHeight(frame.width() / aspect);
    // Resizing keeps the top-left corner in place, so the frame has to be centred again; in that
    // example it moves 40 to the right.
    frame.moveCenter(area.center());
    const QPainterPath clip = kit::continuousRoundedRect(frame, 22);
    p.save();
    // Set before the translation because the path is in the caller's coordinates. It replaces any
    // clip the caller had set, until the restore below.
    p.setClipPath(clip);
    p.translate(frame.topLeft());
    paintGarden(p, lit, frame.width(), frame.height());
    p.restore();
    // Drawn after the restore, since the frame is in untranslated coordinates, and outside the
    // clip, so the gold line covers the picture's cut edge.
    kit::strokeInside(p, frame, 22, kit::outlinePen(theme::color::frameGold(), 3));
}

} // namespace garden
