// The garden's element table: every stage grows something visible, and an
// index outside the table never reads past it.
#include "ui/theme/garden_art.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage element(int index)
{
    QImage image(190, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    garden::paintElement(p, index, image.width(), image.height(), 1);
    return image;
}

bool isBlank(const QImage& image)
{
    QImage blank(image.size(), image.format());
    blank.fill(Qt::transparent);
    return image == blank;
}

TEST(GardenArt, EveryStageDrawsAnElementOfItsOwn)
{
    for (int i = 0; i < garden::STAGES; ++i) {
        EXPECT_FALSE(isBlank(element(i))) << i;
        if (i > 0) {
            EXPECT_NE(element(i), element(i - 1)) << i;
        }
    }
}

TEST(GardenArt, IndicesOutsideTheTableDrawTheGateOrNothing)
{
    const QImage gate = element(garden::STAGES - 1);
    EXPECT_EQ(element(garden::STAGES), gate);
    EXPECT_EQ(element(1000), gate);
    EXPECT_TRUE(isBlank(element(-1)));
}

} // namespace
