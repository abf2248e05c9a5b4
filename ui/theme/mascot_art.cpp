// Pose names and the painted jelly friend.
#include "ui/theme/mascot_art.h"

#include "ui/kit/gradient.h"
#include "ui/kit/shapes.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace {

// Paints the jelly figure in code and maps its poses to names and back. paintMascot() sets up a
// transparent square image and a painter scaled so that the helpers draw in a 100 × 100 box
// whatever the pixel size, then layers body, eyes and mouth, and sparkles for the cheer pose. The
// order matters, since later shapes cover earlier ones. The helpers share the one painter and
// leave their pen and brush behind, so each sets the paint it needs itself.
constexpr std::array<std::string_view, 3> RAW = {"happy", "cheer", "oops"};

// Body outline in a 100 × 100 box: a dome with a soft, wide base.
QPainterPath bodyPath()
{
    QPainterPath p;
    p.moveTo(14, 88);
    p.cubicTo(4, 86, 6, 62, 12, 50);
    p.cubicTo(20, 22, 36, 12, 50, 12);
    // The right side mirrors the left about x = 50 (the control point 36 answers to 64, 4 to 96),
    // so a change to one side needs its twin on the other.
    p.cubicTo(64, 12, 80, 22, 88, 50);
    p.cubicTo(94, 62, 96, 86, 86, 88);
    p.cubicTo(70, 92, 30, 92, 14, 88);
    p.closeSubpath();
    return p;
}

void paintBody(QPainter& p)
{
    const QPainterPath body = bodyPath();
    p.setPen(Qt::NoPen);
    // The feet go first, so the body painted over them hides their upper part.
    p.setBrush(QColor(0x1C, 0x6F, 0xB8));
    p.drawEllipse(QRectF(22, 84, 18, 12)); // feet
    p.drawEllipse(QRectF(60, 84, 18, 12));
    p.setBrush(
        kit::linearGradient(QPointF(30, 12), QPointF(70, 92),
                            {QColor(0x9C, 0xEC, 0xFF), QColor(0x3C, 0xB6, 0xF2), QColor(0x1F, 0x86, 0xD6)}));
    p.setPen(QPen(QColor(0x17, 0x5C, 0x9E), 2.4));
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.save();
    // Rotation turns about the origin, so the origin moves to the highlight's centre first;
    // restore() drops the tilt before the small dot is drawn.
    p.translate(30, 30);
    p.rotate(-28);
    p.drawEllipse(QRectF(-12, -6, 24, 12));
    p.restore();
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawEllipse(QRectF(44, 18, 6, 6));
}

void paintEyes(QPainter& p, Bubble::Pose pose)
{
    const QColor ink(0x10, 0x2A, 0x4A);
    if (pose == Bubble::Pose::cheer) {
        // Closed, smiling eyes.
        p.setPen(kit::roundPen(ink, 3.2));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock:
        // 20° to 160° is the upper part of the ellipse, an arch.
        p.drawArc(QRectF(31, 44, 12, 10), 20 * 16, 140 * 16);
        p.drawArc(QRectF(57, 44, 12, 10), 20 * 16, 140 * 16);
        return;
    }
    // Only the white grows for oops, down to y = 55 instead of 53; the pupils stay put, so the
    // eyes look wider.
    const qreal h = pose == Bubble::Pose::oops ? 15 : 13;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(31, 40, 12, h));
    p.drawEllipse(QRectF(57, 40, 12, h));
    p.setBrush(ink);
    p.drawEllipse(QRectF(34, 44, 7, 8));
    p.drawEllipse(QRectF(60, 44, 7, 8));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(35.5, 45, 2.6, 2.6));
    p.drawEllipse(QRectF(61.5, 45, 2.6, 2.6));
    if (pose == Bubble::Pose::oops) {
        p.setPen(kit::roundPen(ink, 2.2));
        p.drawLine(QPointF(31, 36), QPointF(41, 33));
        p.drawLine(QPointF(59, 33), QPointF(69, 36));
    }
}

void paintMouth(QPainter& p, Bubble::Pose pose)
{
    const QColor ink(0x10, 0x2A, 0x4A);
    p.setBrush(QColor(255, 130, 160, 150));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(22, 57, 10, 6)); // cheeks
    p.drawEllipse(QRectF(68, 57, 10, 6));
    switch (pose) {
    case Bubble::Pose::happy:
        p.setPen(kit::roundPen(ink, 3));
        p.setBrush(Qt::NoBrush);
        // From 200° on through 140° to 340° is the lower part of the ellipse, hence a smile.
        p.drawArc(QRectF(40, 52, 20, 12), 200 * 16, 140 * 16);
        break;
    case Bubble::Pose::cheer: {
        QPainterPath m;
        m.moveTo(38, 58);
        m.cubicTo(40, 76, 60, 76, 62, 58);
        m.closeSubpath();
        p.setPen(kit::roundPen(ink, 2.2));
        p.setBrush(QColor(0x7A, 0x1E, 0x3A));
        p.drawPath(m);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0x7A, 0x90));
        // The tongue ends at y = 71, just above the mouth's lowest point, 0.25 × 58 + 0.75 × 76 =
        // 71.5.
        p.drawEllipse(QRectF(44, 65, 12, 6));
        break;
    }
    case Bubble::Pose::oops:
        p.setPen(kit::roundPen(ink, 2.4));
        p.setBrush(QColor(0x7A, 0x1E, 0x3A));
        p.drawEllipse(QRectF(45, 60, 10, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xBF, 0xEE, 0xFF)); // a drop of sweat
        QPainterPath drop;
        drop.moveTo(82, 26);
        drop.cubicTo(76, 36, 78, 42, 82, 42);
        drop.cubicTo(86, 42, 88, 36, 82, 26);
        p.drawPath(drop);
        break;
    }
}

void paintSparkle(QPainter& p, QPointF c, qreal r)
{
    QPainterPath s;
    s.moveTo(c.x(), c.y() - r);
    // With the centre as control point each side bends inward, which gives a four-pointed star
    // instead of a diamond.
    s.quadTo(c, QPointF(c.x() + r, c.y()));
    s.quadTo(c, QPointF(c.x(), c.y() + r));
    s.quadTo(c, QPointF(c.x() - r, c.y()));
    s.quadTo(c, QPointF(c.x(), c.y() - r));
    p.fillPath(s, QColor(0xFF, 0xE2, 0x7A));
}

} // namespace

std::string_view Bubble::rawValue(Pose pose)
{
    // The enum value is the index, so RAW must keep the order of Pose's enumerators.
    return RAW[static_cast<std::size_t>(pose)];
}

std::optional<Bubble::Pose> Bubble::fromRaw(std::string_view raw)
{
    for (std::size_t i = 0; i < RAW.size(); ++i) {
        if (RAW[i] == raw)
            return static_cast<Pose>(i);
    }
    return std::nullopt;
}

namespace theme {

QImage paintMascot(Bubble::Pose pose, int side)
{
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it must be cleared before anything is blended onto
    // it.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 100.0, side / 100.0);
    // The feet end at y = 84 + 12 = 96, and 4 more reaches 100. Coming after scale(), the shift is
    // in box units: 10.24 pixels at side 256.
    p.translate(0, 4); // feet rest on the bottom edge
    paintBody(p);
    paintEyes(p, pose);
    paintMouth(p, pose);
    if (pose == Bubble::Pose::cheer) {
        paintSparkle(p, {10, 22}, 7);
        paintSparkle(p, {90, 16}, 6);
        paintSparkle(p, {93, 40}, 4);
    }
    return img;
}

} // namespace theme
