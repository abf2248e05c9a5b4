// A chapter header over its picture: the picture fills the whole face at every width, and every text on
// it stays readable over whatever part of the picture lies under it, with no patch of its own.
#include "support.h"
#include "ui/home/chapter_section.h"
#include "ui/kit/face_button.h"
#include "ui/kit/face_cache.h"
#include "ui/kit/text.h"
#include "ui/theme/palette.h"
#include "ui/theme/pictures.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

struct Placed {
    QString text;
    QRectF box;
    QColor ink;
    bool large;
};

// The header of the first chapter at a width, painted with or without its texts; the texts it draws go
// to `texts`.
QImage paintHeader(int width, bool withTexts, std::vector<Placed>* texts = nullptr)
{
    std::unique_ptr<FaceButton> header(home::chapterHeader(Sizes::current(), 0, 26, false, nullptr));
    header->resize(width, header->sizeHint().height());
    kit::setTextObserver([&](const kit::DrawnText& t) {
        if (texts)
            texts->push_back({t.text, t.transform.mapRect(t.box), t.brush.color(), kit::isLargeText(t.font)});
        return withTexts;
    });
    QImage image(header->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    header->render(&image);
    kit::setTextObserver({});
    return image;
}

// How much the grey level changes across an area, 0 … 255: its spread along each row, on average. The
// face's own shading runs from top to bottom and hardly counts; a picture's shapes do.
double spread(const QImage& image, const QRect& area)
{
    double total = 0;
    int rows = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        double sum = 0, squares = 0;
        int n = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            const double g = qGray(image.pixel(x, y));
            sum += g;
            squares += g * g;
            ++n;
        }
        const double mean = sum / std::max(1, n);
        total += std::sqrt(std::max(0.0, squares / std::max(1, n) - mean * mean));
        ++rows;
    }
    return total / std::max(1, rows);
}

// The share of the face's six middle strips of eight (between the number's disc and the stars) in
// which the picture shows: the grey levels spread along its rows more than on the bare face.
double pictureShare(const QImage& pictured, const QImage& bare, const QRectF& face)
{
    constexpr int STRIPS = 8;
    const QRectF inner = face.adjusted(6, 6, -6, -6);
    int showing = 0;
    for (int i = 1; i < STRIPS - 1; ++i) {
        const QRect strip = QRectF(inner.left() + inner.width() * i / STRIPS, inner.top(),
                                   inner.width() / STRIPS, inner.height())
                                .toAlignedRect();
        showing += spread(pictured, strip) > spread(bare, strip) + 0.5 ? 1 : 0;
    }
    return double(showing) / (STRIPS - 2);
}

// The ratio all but 15 % of the text's box reaches over the pixels under it.
double ratioUnder(const Placed& t, const QImage& under)
{
    const QRect area = t.box.toAlignedRect() & under.rect();
    std::vector<double> ratios;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor back = under.pixelColor(x, y);
            ratios.push_back(theme::contrastRatio(theme::color::mix(t.ink, back, t.ink.alphaF()), back));
        }
    const auto at = ratios.begin() + std::ptrdiff_t(double(ratios.size()) * 0.15);
    std::nth_element(ratios.begin(), at, ratios.end());
    return *at;
}

TEST(ChapterHeader, ThePictureFillsTheFaceAtEveryWidthAndItsTextsStayReadableOverIt)
{
    kit::FaceCache::setCaching(false);
    auto& loader = theme::backgroundLoader();
    const QStringList folders = theme::resourceFolders();
    const auto restore = qScopeGuard([&] {
        loader.setFolders(folders);
        kit::FaceCache::setCaching(true);
    });
    for (Look look : {Look::children, Look::young}) {
        uitest::LookScope scope(look);
        const QMarginsF room = candyShadowRoom(Sizes::current());
        // The headers' widths in a window 520, 760 and 1400 wide.
        for (int width : {480, 720, 1360}) {
            const std::string where = uitest::lookName(look).toStdString() + " " + std::to_string(width);
            loader.setFolders(folders);
            std::vector<Placed> texts;
            const QImage pictured = paintHeader(width, false, &texts);
            uitest::saveScreen(paintHeader(width, true),
                               QStringLiteral("chapter_header_%1_%2").arg(uitest::lookName(look)).arg(width));
            loader.setFolders({});
            loader.forget();
            const QImage bare = paintHeader(width, false);
            const QRectF face = QRectF(pictured.rect()).marginsRemoved(room);
            EXPECT_EQ(pictureShare(pictured, bare, face), 1.0) << where;
            ASSERT_GE(texts.size(), 3u);
            for (const Placed& t : texts) {
                if (t.text == QStringLiteral("1")) // the chapter's number has a white disc of its own
                    continue;
                EXPECT_GE(ratioUnder(t, pictured), t.large ? 3.0 : 4.5)
                    << where << " \"" << t.text.toStdString() << "\"";
            }
        }
    }
}

} // namespace
