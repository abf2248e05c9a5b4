// The clock and coin pills on their shared drawing: the clock keeps its width
// while the time runs, the coin pill grows with the count, and the clock's
// body turns pink in its last ten seconds, read from the painted pixels.
#include "support.h"
#include "ui/controls/coin_pill.h"
#include "ui/puzzle/clock_pill.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace puzzle;
using namespace controls;

namespace {

// The mean colour of a small patch at the body's left end, between its rim and the symbol.
QColor bodyColour(QWidget& pill)
{
    pill.resize(pill.sizeHint());
    const QImage image = pill.grab().toImage();
    long r = 0, b = 0, n = 0;
    for (int y = image.height() / 2 - 3; y <= image.height() / 2 + 3; ++y) {
        for (int x = 10; x <= 14; ++x) {
            const QColor c = image.pixelColor(x, y);
            r += c.red();
            b += c.blue();
            ++n;
        }
    }
    return QColor(int(r / n), 0, int(b / n));
}

TEST(IconPill, TheClockKeepsItsWidthWhileTheTimeRuns)
{
    uitest::LanguageScope english("en");
    ClockPill pill;
    pill.setClock(true, 605);
    const QSize running = pill.sizeHint();
    for (double left : {599.0, 61.0, 9.5, 0.0}) {
        pill.setClock(true, left);
        EXPECT_EQ(pill.sizeHint(), running) << left;
    }
}

TEST(IconPill, TheCoinPillGrowsWithTheCount)
{
    CoinPill pill;
    pill.setCoins(7);
    const int one = pill.sizeHint().width();
    pill.setCoins(12345);
    EXPECT_GT(pill.sizeHint().width(), one);
    EXPECT_EQ(pill.coins(), 12345);
}

TEST(IconPill, TheClockBodyTurnsPinkInTheLastTenSeconds)
{
    uitest::LanguageScope english("en");
    ClockPill pill;
    pill.setClock(true, 30);
    const QColor calm = bodyColour(pill);
    EXPECT_GT(calm.blue(), calm.red());
    pill.setClock(true, 8);
    const QColor urgent = bodyColour(pill);
    EXPECT_GT(urgent.red(), urgent.blue());
}

} // namespace
