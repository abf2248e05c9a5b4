// Text on the glossy faces stays readable whatever the face's colour, size
// and the text's place on it: the face is painted once with a line of text
// and once without, and the ink the text was given is measured against the
// pixels of the bare face under it.
#include "support.h"
#include "ui/kit/text.h"
#include "ui/theme/candy.h"
#include "ui/theme/palette.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace theme;

struct Drawn {
    QImage image;
    QRectF box;
    QBrush ink;
};

// The face in a 200-wide canvas with one line of `style` at `box` (or none).
Drawn paintFace(const Candy& candy, qreal height, const QRectF& box, const kit::TextStyle& style, bool text)
{
    Drawn d{uitest::canvas(240, int(height) + 40), {}, {}};
    kit::setTextObserver([&](const kit::DrawnText& t) {
        d.box = t.box;
        d.ink = t.brush;
        return text;
    });
    QPainter p(&d.image);
    candy.paint(p, QRectF(20, 20, 200, height),
                [&](QPainter& q) { kit::drawLine(q, box, QStringLiteral("Start playing"), style); });
    p.end();
    kit::setTextObserver({});
    return d;
}

// The ratio that all but 15 % of the text's area reaches against the bare face.
double ratioUnder(const Drawn& text, const QImage& bare)
{
    const QRect area = text.box.toAlignedRect() & bare.rect();
    const QColor ink = text.ink.color();
    std::vector<double> ratios;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor back = bare.pixelColor(x, y);
            ratios.push_back(contrastRatio(color::mix(ink, back, ink.alphaF()), back));
        }
    const auto at = ratios.begin() + std::ptrdiff_t(double(ratios.size()) * 0.15);
    std::nth_element(ratios.begin(), at, ratios.end());
    return *at;
}

TEST(CandyInk, EveryTextOnAGlossyFaceIsReadableOnTheFaceUnderIt)
{
    const QColor faces[] = {color::accentGreen(), color::accentBlue(),  color::accentOrange(),
                            color::accentPink(),  QColor(63, 124, 240), QColor(255, 197, 58),
                            QColor(47, 79, 184)};
    struct Line {
        qreal points;
        qreal faceHeight;
        qreal top; // the share of the face above the text's box
        double need;
    };
    const Line lines[] = {{15, 44, 0.5, 4.5},  {15, 120, 0.1, 4.5}, {15, 120, 0.45, 4.5},
                          {15, 120, 0.8, 4.5}, {28, 60, 0.5, 3.0},  {28, 140, 0.15, 3.0}};
    for (Look look : looks::ALL) {
        uitest::LookScope scope(look);
        for (const QColor& face : faces)
            for (const Line& line : lines) {
                const kit::TextStyle style = kit::roundedStyle(line.points, kit::Weight::heavy);
                const qreal h = kit::lineSize(QStringLiteral("Start playing"), style).height();
                const QRectF box(40, 20 + (line.faceHeight - h) * line.top, 160, h);
                const Candy candy{face, 16, false};
                const Drawn with = paintFace(candy, line.faceHeight, box, style, true);
                const Drawn bare = paintFace(candy, line.faceHeight, box, style, false);
                EXPECT_GE(ratioUnder(with, bare.image), line.need)
                    << uitest::lookName(look).toStdString() << " face " << face.name().toStdString() << ", "
                    << line.points << " pt at " << line.top << " of " << line.faceHeight;
            }
    }
}

} // namespace
