// Frame, floor and wall cells of the board.
#include "ui/puzzle/board_base_painter.h"

#include "engine/rules.h"
#include "session/look.h"
#include "ui/kit/gradient.h"
#include "ui/kit/image_buffers.h"
#include "ui/kit/layer.h"
#include "ui/kit/picture_aside.h"
#include "ui/kit/picture_memory.h"
#include "ui/kit/shadow.h"
#include "ui/kit/shapes.h"
#include "ui/kit/style_source.h"
#include "ui/puzzle/fixture_painter.h"
#include "ui/theme/backdrop.h"
#include "ui/theme/palette.h"

#include <QCache>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>

namespace puzzle {
namespace {

using kit::withAlpha;

struct RimStyle {
    qreal k;
    QColor color;
};

RimStyle rimStyle()
{
    switch (currentLook()) {
    case Look::children:
        return {0.1, Qt::white};
    case Look::young:
        return {0.02, withAlpha(Qt::white, 0.22)};
    case Look::seniors: {
        QColor rim = theme::color::frameGold();
        rim.setAlpha(int(0.85 * 255));
        return {0.05, rim};
    }
    }
    return {0.02, Qt::white};
}

void paintWall(QPainter& p, const QRectF& r, qreal cell)
{
    const qreal in = 0.03 * cell;
    const QRectF ri = r.adjusted(in, in, -in, -in);
    p.fillPath(kit::continuousRoundedRect(ri.translated(0, 0.05 * cell), 0.14 * cell), QColor(57, 64, 106));
    const QColor rim = theme::fromRgb(looks::boardRim(currentLook()));
    p.fillPath(kit::continuousRoundedRect(ri, 0.14 * cell),
               kit::linearGradient(ri.topLeft(), ri.bottomLeft(),
                                   {QColor(163, 172, 208), rim, QColor(99, 109, 150)}));
    const QPointF c = r.center();
    const qreal d = 0.13 * cell;
    QPainterPath stud;
    stud.moveTo(c.x(), c.y() - d);
    stud.lineTo(c.x() + d, c.y());
    stud.lineTo(c.x(), c.y() + d);
    stud.lineTo(c.x() - d, c.y());
    stud.closeSubpath();
    p.fillPath(stud, QColor(255, 226, 160, int(0.75 * 255)));
}

// Room for the frames of a few board sizes (about 2.5 MB each in a large window): a bot run or a
// chapter moves between a handful of sizes, and each comes back soon.
constexpr int FRAME_CACHE_KILOBYTES = 10 * 1024;

QCache<QString, QImage>& frameImages()
{
    static QCache<QString, QImage> images;
    images.setMaxCost(kit::pictureBudget(FRAME_CACHE_KILOBYTES));
    return images;
}

// A transparent picture laid out as the cached base is (`area` at `scale`), so copying in what is drawn
// into it in board coordinates gives the very pixels drawing there would.
QImage blankPicture(const QRectF& area, qreal scale)
{
    return kit::PictureAside::blank(
        QSize(int(std::ceil(area.width() * scale)), int(std::ceil(area.height() * scale))), scale);
}

void drawOnto(QImage& image, const QRectF& area, const std::function<void(QPainter&)>& draw)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-area.topLeft());
    draw(p);
}

QImage drawnPicture(const QRectF& area, qreal scale, const std::function<void(QPainter&)>& draw)
{
    QImage image = blankPicture(area, scale);
    drawOnto(image, area, draw);
    return image;
}

QString frameKey(const BoardGeometry& g, qreal scale)
{
    return QStringLiteral("%1|%2x%3|%4|%5|%6")
        .arg(g.cell)
        .arg(g.w)
        .arg(g.h)
        .arg(scale)
        .arg(int(currentLook()))
        .arg(kit::styleSource().key());
}

QImage keepFrame(const QString& key, const QImage& image)
{
    frameImages().insert(key, new QImage(image), std::max(1, int(image.sizeInBytes() / 1024)));
    return image;
}

// The frame alone, which depends only on the board's size: levels of one size share it.
QImage frameImage(const BoardGeometry& g, const QRectF& area, qreal scale)
{
    const QString key = frameKey(g, scale);
    if (const QImage* kept = frameImages().object(key))
        return *kept;
    return keepFrame(key,
                     drawnPicture(area, scale, [&g](QPainter& p) { BoardBasePainter::paintFrame(p, g); }));
}

// The frame drawn ahead into a cleared picture made aside: the first call asks for the picture, a later
// one draws into it once it is there. Whether the frame is kept.
bool frameAhead(const BoardGeometry& g, const QRectF& area, qreal scale)
{
    static kit::PictureAside blank;
    static QString blankKey;
    const QString key = frameKey(g, scale);
    if (frameImages().contains(key)) {
        blank.reset();
        return true;
    }
    if (!blank.pending() || blankKey != key) {
        blank.start([area, scale] { return blankPicture(area, scale); });
        blankKey = key;
        return false;
    }
    QImage image = blank.take();
    if (image.isNull())
        return false;
    drawOnto(image, area, [&g](QPainter& p) { BoardBasePainter::paintFrame(p, g); });
    keepFrame(key, image);
    return true;
}

void paintFrameShadow(QPainter& p, const BoardGeometry& g)
{
    kit::paintRoundedRectShadow(p, QRectF(QPointF(0, 0), g.boardSize()), 0.6 * g.cell,
                                {withAlpha(Qt::black, 0.45), 0.3 * g.cell, {0, 0.15 * g.cell}});
}

// Everything a base depends on besides its level's walls and doors.
QString baseKey(const BoardGeometry& g, qreal scale, bool symbols)
{
    return frameKey(g, scale) + QStringLiteral("|%1").arg(symbols);
}

// A base starts as a copy of its frame, laid out as it is: the very pixels drawing the frame over a clear
// picture gives, without clearing and blending a picture of the whole board first. The copy goes into the
// memory the last board's base left, whose pages are mapped in already.
QImage baseOverFrame(const BoardGeometry& g, const QRectF& area, qreal scale)
{
    return kit::PictureMemory::copy(frameImage(g, area, scale));
}

QImage renderBase(const BoardGeometry& g, const Rules& rules, bool symbols, qreal scale)
{
    const QRectF area = BoardBasePainter::extent(g);
    QImage base = baseOverFrame(g, area, scale);
    drawOnto(base, area, [&](QPainter& p) {
        BoardBasePainter::paintFloor(p, g, rules);
        FixturePainter::paintDoors(p, g, rules, symbols);
    });
    // Not settled into a copy of its own: a board keeps one base, whose painter's buffers are a few
    // kilobytes, while copying the picture on a dense screen faults in megabytes on the frame it shows.
    return base;
}

// The one base drawn ahead, for the board about to show its level, and the last of the steps drawing it
// that is done.
struct PreparedBase {
    QString key;
    std::vector<Cell> walls;
    std::vector<GateDef> gates;
    QImage image;
    int done = 0;
    kit::PictureAside copy; // of the frame, being made into the image

    bool isFor(const QString& other, const Level& level) const
    {
        return (!image.isNull() || copy.pending()) && key == other && walls == level.walls &&
               gates == level.gates;
    }
    bool holds(const QString& other, const Level& level) const
    {
        return done == BoardBasePainter::PREPARE_STEPS - 1 && isFor(other, level);
    }
};

PreparedBase& preparedBase()
{
    static PreparedBase kept;
    return kept;
}

// The base drawn ahead when it is this one. Another stays: the board under the card may draw its own
// again (at the scale of its pop) before the next one shows.
QImage takePrepared(const QString& key, const Level& level)
{
    PreparedBase& kept = preparedBase();
    if (!kept.holds(key, level))
        return {};
    const QImage image = kept.image;
    kept = {};
    return image;
}

int& basesDrawnInFrames()
{
    static int drawn = 0;
    return drawn;
}

} // namespace

void BoardBasePainter::paintFrame(QPainter& p, const BoardGeometry& g)
{
    const qreal cell = g.cell;
    const QRectF box(QPointF(0, 0), g.boardSize());
    const QPainterPath face = kit::continuousRoundedRect(box, 0.6 * cell);
    paintFrameShadow(p, g);
    p.fillPath(face.translated(0, 0.08 * cell), theme::boardBaseColor());
    const auto stops = theme::boardGradientColors();
    p.fillPath(face, kit::verticalGradient(box, {stops[0], stops[1], stops[2]}));
    if (currentLook() == Look::seniors)
        theme::paintWoodOver(p, face, QStringLiteral("walnut"), 0.85);
    const RimStyle rim = rimStyle();
    kit::strokeInside(p, box, 0.6 * cell, kit::outlinePen(rim.color, std::max(1.5, rim.k * cell)));
    const qreal g7 = 0.07 * cell;
    kit::strokeInside(p, box.adjusted(g7, g7, -g7, -g7), 0.5 * cell,
                      kit::outlinePen(withAlpha(Qt::black, 0.25), std::max(1.0, 0.03 * cell)));
    const QSizeF well(g.w * cell + 0.16 * cell, g.h * cell + 0.16 * cell);
    const QPointF centre(g.m + g.w * cell / 2, g.m + g.h * cell / 2);
    const QRectF wellRect(centre - QPointF(well.width() / 2, well.height() / 2), well);
    p.fillPath(kit::continuousRoundedRect(wellRect, 0.2 * cell), withAlpha(Qt::black, 0.55));
}

void BoardBasePainter::paintFloor(QPainter& p, const BoardGeometry& g, const Rules& rules)
{
    const qreal cell = g.cell;
    const QColor tile = theme::fromRgb(looks::boardTile(currentLook()));
    const QColor lighter = theme::color::mix(Qt::white, tile, 0.05);
    const QPen seam =
        kit::outlinePen(theme::fromRgb(looks::boardTileAlt(currentLook())), std::max(0.5, 0.02 * cell));
    for (int y = 0; y < g.h; ++y) {
        for (int x = 0; x < g.w; ++x) {
            const QRectF r(g.m + x * cell + 0.5, g.m + y * cell + 0.5, cell - 1, cell - 1);
            if (rules.isWall(x, y)) {
                paintWall(p, r, cell);
                continue;
            }
            const QPainterPath tilePath = kit::continuousRoundedRect(r, 0.08 * cell);
            p.fillPath(tilePath, (x + y) % 2 ? lighter : tile);
            p.strokePath(tilePath, seam);
        }
    }
}

QRectF BoardBasePainter::extent(const BoardGeometry& g)
{
    // The frame's shadow spreads beyond the board; the image keeps room for it.
    const qreal pad = std::ceil(0.3 * g.cell * 2 + 0.15 * g.cell + 2);
    return {QPointF(-pad, -pad), g.boardSize() + QSizeF(2 * pad, 2 * pad)};
}

void BoardBasePainter::paint(QPainter& painter, const BoardGeometry& g, const Rules& rules, bool symbols)
{
    const qreal scale = kit::deviceScale(painter);
    const QString base = baseKey(g, scale, symbols);
    const QString key = base + QLatin1Char('|') + QString::number(quintptr(&rules));
    if (key != m_key || m_image.isNull()) {
        m_image = takePrepared(base, rules.level());
        if (m_image.isNull()) {
            m_image = renderBase(g, rules, symbols, scale);
            ++basesDrawnInFrames();
        }
        m_key = key;
        ++m_renders;
    }
    painter.drawImage(extent(g).topLeft(), m_image);
}

int BoardBasePainter::drawnInFrames()
{
    return basesDrawnInFrames();
}

bool BoardBasePainter::prepare(QPainter& scratch, const BoardGeometry& g, const Rules& rules, bool symbols,
                               int step)
{
    const qreal scale = kit::deviceScale(scratch);
    const QRectF area = extent(g);
    if (step == 0) {
        // The frame's picture is cleared aside while the shadow is drawn here.
        frameAhead(g, area, scale);
        paintFrameShadow(scratch, g);
        return true;
    }
    if (step == 1)
        return frameAhead(g, area, scale);
    PreparedBase& kept = preparedBase();
    const QString key = baseKey(g, scale, symbols);
    if (step == 2) {
        if (kept.holds(key, rules.level()))
            return true;
        const QImage frame = frameImage(g, area, scale);
        kept = {key, rules.level().walls, rules.level().gates, {}, step, {}};
        kept.copy.start([frame] { return kit::PictureMemory::copy(frame); });
        return true;
    }
    // Each later step carries on only from the one before it, for the same base.
    if (!kept.isFor(key, rules.level()) || kept.done != step - 1)
        return true;
    if (kept.image.isNull())
        kept.image = kept.copy.take();
    if (kept.image.isNull())
        return false;
    if (step == 3)
        drawOnto(kept.image, area, [&](QPainter& p) { paintFloor(p, g, rules); });
    else
        drawOnto(kept.image, area, [&](QPainter& p) { FixturePainter::paintDoors(p, g, rules, symbols); });
    kept.done = step;
    return true;
}

} // namespace puzzle
