// Text on the glossy faces stays readable whatever the face's colour, size
// and the text's place on it: the face is painted once with a line of text
// and once without, and the ink the text was given is measured against the
// pixels of the bare face under it. Whatever the face does for its text, it
// does across its whole width: no patch shows as a box behind the words.
#include "support.h"
#include "ui/kit/gradient.h"
#include "ui/kit/symbols.h"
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

const QColor FACES[] = {color::accentGreen(), color::accentBlue(),  color::accentOrange(),
                        color::accentPink(),  QColor(63, 124, 240), QColor(255, 197, 58),
                        QColor(47, 79, 184)};

struct Line {
    qreal points;
    qreal faceHeight;
    qreal top; // the share of the face above the text's box
    double need;
};
const Line LINES[] = {{15, 44, 0.5, 4.5},  {15, 120, 0.1, 4.5}, {15, 120, 0.45, 4.5},
                      {15, 120, 0.8, 4.5}, {28, 60, 0.5, 3.0},  {28, 140, 0.15, 3.0}};

// The largest contrast between pixels `step` apart along the row through the
// middle of `box`, inside the face from `left` to `right`.
double steepestAlong(const QImage& image, const QRectF& box, int left, int right, int step)
{
    const int y = int(box.center().y());
    double steepest = 1;
    for (int x = left; x + step <= right; ++x)
        steepest = std::max(steepest, contrastRatio(image.pixelColor(x, y), image.pixelColor(x + step, y)));
    return steepest;
}

TEST(CandyInk, EveryTextOnAGlossyFaceIsReadableOnTheFaceUnderIt)
{
    const auto& faces = FACES;
    const auto& lines = LINES;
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

// A short caption in the middle of a wide face: the face left bare of the
// text changes evenly along the caption's row, with no edge where a patch
// under the text would begin (the walnut's grain is left out of the measure).
TEST(CandyInk, AFaceHelpsItsCaptionAcrossItsWholeWidth)
{
    for (Look look : {Look::children, Look::young}) {
        uitest::LookScope scope(look);
        for (const QColor& face : FACES)
            for (const Line& line : LINES) {
                const kit::TextStyle style = kit::roundedStyle(line.points, kit::Weight::heavy);
                const QSizeF size = kit::lineSize(QStringLiteral("Start playing"), style);
                const QRectF box(120 - size.width() / 2, 20 + (line.faceHeight - size.height()) * line.top,
                                 size.width(), size.height());
                const Drawn bare = paintFace(Candy{face, 16, false}, line.faceHeight, box, style, false);
                EXPECT_LT(steepestAlong(bare.image, box, 34, 206, 3), 1.1)
                    << uitest::lookName(look).toStdString() << " face " << face.name().toStdString() << ", "
                    << line.points << " pt at " << line.top << " of " << line.faceHeight;
            }
    }
}

// What a face paints its texts and its symbol in: the texts' colours as drawn and the colour at the
// middle of a solid white-asked symbol.
struct Inks {
    std::vector<QRgb> texts;
    QRgb symbol;
};

Inks inksOn(const Candy& candy, qreal height, qreal titleTop)
{
    QImage image = uitest::canvas(240, int(height) + 40);
    Inks inks{{}, 0};
    kit::setTextObserver([&inks](const kit::DrawnText& t) {
        inks.texts.push_back(t.brush.color().rgb());
        return true;
    });
    const QPointF icon(48, 20 + height / 2);
    QPainter p(&image);
    candy.paint(p, QRectF(20, 20, 200, height), [&](QPainter& q) {
        kit::drawSymbol(q, "stop.fill", icon, 22, Qt::white);
        kit::drawLine(q, QRectF(70, 20 + titleTop, 140, 24), QStringLiteral("Daily Endless"),
                      kit::roundedStyle(17, kit::Weight::heavy));
        kit::drawLine(q, QRectF(70, 20 + titleTop + 24, 140, 18), QStringLiteral("Best today 120"),
                      kit::roundedStyle(12, kit::Weight::semibold, kit::withAlpha(Qt::white, 0.8)));
    });
    p.end();
    kit::setTextObserver({});
    inks.symbol = image.pixel(icon.toPoint());
    return inks;
}

// A control's texts and its symbol share one colour, and every face of a fill gets the same one
// wherever its captions lie: white, or in the young look a dark ink on a light fill, where white does
// not reach 3 : 1.
TEST(CandyInk, AFacesTextsAndSymbolShareTheOneInkItsFillChooses)
{
    for (Look look : looks::ALL) {
        uitest::LookScope scope(look);
        for (const QColor& face : FACES) {
            const Candy candy{face, 16, false};
            const std::string where =
                uitest::lookName(look).toStdString() + " face " + face.name().toStdString();
            std::vector<QRgb> seen;
            for (const auto& [height, top] :
                 {std::pair{72.0, 4.0}, std::pair{72.0, 26.0}, std::pair{130.0, 60.0}}) {
                const Inks inks = inksOn(candy, height, top);
                ASSERT_EQ(inks.texts.size(), 2u) << where;
                seen.insert(seen.end(), inks.texts.begin(), inks.texts.end());
                seen.push_back(inks.symbol);
            }
            for (QRgb ink : seen)
                EXPECT_EQ(QColor(ink).name().toStdString(), QColor(seen.front()).name().toStdString())
                    << where;
            // The children's and the seniors' faces deepen under white; the young keep their colours.
            const bool white = look != Look::young || contrastRatio(Qt::white, candy.fillColor()) >= 3.0;
            EXPECT_EQ(QColor(seen.front()) == QColor(Qt::white), white) << where;
        }
    }
}

} // namespace
