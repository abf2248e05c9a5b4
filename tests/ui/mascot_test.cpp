// The mascot's poses, its bob and where it shows.
#include "support.h"
#include "ui/kit/clock.h"
#include "ui/theme/mascot_view.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace theme;
using uitest::LookScope;

namespace {

// Goes to the raw string and back, so the two mappings must stay inverse for these poses. Lookup
// is exact: "Happy" with a capital gives an empty optional, just like the unknown "sad".
TEST(BubblePose, RawValuesRoundTripExactly)
{
    for (auto pose : {Bubble::Pose::happy, Bubble::Pose::cheer, Bubble::Pose::oops})
        EXPECT_EQ(Bubble::fromRaw(Bubble::rawValue(pose)), pose);
    EXPECT_FALSE(Bubble::fromRaw("Happy").has_value());
    EXPECT_FALSE(Bubble::fromRaw("sad").has_value());
}

TEST(MascotBob, SquashesAboutTheFeetAndHopsUpToTwoPoints)
{
    const QRectF square(0, 0, 100, 100);
    const QSizeF picture(100, 100);
    // Lift is the gap between the square's bottom at 100 and the frame's bottom. At d = 1 the
    // frame is 102 wide and 97 high with its bottom at 98; at d = -1 it is narrower and taller but
    // lifted by the same 2, so both ends of the bob leave the ground and only d = 0 stands on it.
    struct {
        double d, w, h, lift;
    } cases[] = {{1, 102, 97, 2}, {-1, 98, 103, 2}, {0, 100, 100, 0}};
    for (const auto& c : cases) {
        const QRectF f = mascotFrame(picture, square, c.d);
        EXPECT_NEAR(f.width(), c.w, 1e-9);
        EXPECT_NEAR(f.height(), c.h, 1e-9);
        EXPECT_NEAR(100 - f.bottom(), c.lift, 1e-9);
        EXPECT_NEAR(f.center().x(), 50, 1e-9);
    }
    // With motion off the bob is 0 whatever the time, which is the resting frame of the table
    // above.
    EXPECT_DOUBLE_EQ(mascotBob(1.234, false), 0);
    EXPECT_DOUBLE_EQ(mascotBob(1.234, true), std::sin(2.2 * 1.234));
}

TEST(MascotView, ShowsOnlyInTheChildrenLook)
{
    for (Look look : looks::ALL) {
        LookScope scope(look);
        MascotView view(Bubble::Pose::cheer, 92, true);
        EXPECT_EQ(view.shown(), look == Look::children);
        EXPECT_EQ(view.sizeHint().isEmpty(), look != Look::children);
        // A mascot that is not shown must also rest its timeline, or it would keep ticking for
        // nothing.
        EXPECT_EQ(view.timeline().paused(), look != Look::children);
    }
    // In the children look the view is shown, so the pause below can only come from the
    // constructor's last argument.
    LookScope scope(Look::children);
    MascotView still(Bubble::Pose::happy, 72, false);
    EXPECT_TRUE(still.timeline().paused());
}

TEST(MascotView, PosesOnTheChildrenSky)
{
    LookScope scope(Look::children);
    QImage img = uitest::canvas(420, 160, QColor(0x2F, 0x86, 0xE0));
    QPainter p(&img);
    const Bubble::Pose poses[] = {Bubble::Pose::happy, Bubble::Pose::cheer, Bubble::Pose::oops};
    for (int i = 0; i < 3; ++i) {
        MascotView view(poses[i], 110, true);
        // Frames at the rest, the top and the bottom of the bob.
        const double t[] = {0, std::asin(1.0) / 2.2, -std::asin(1.0) / 2.2};
        // The sine is at its ends when 2.2 t is a quarter turn, so t[1] is about 0.714 s and t[2]
        // the same before zero. The squares start at x = 20, 155 and 290, and the last ends at
        // 400, inside the 420 wide canvas.
        view.paintAt(p, QRectF(20 + i * 135, 25, 110, 110), t[i]);
    }
    p.end();
    uitest::saveScreen(img, QStringLiteral("mascot"));
    // This point lies in the first pose's square, x 20 to 130 and y 25 to 135, so the plain sky
    // colour here would mean nothing was drawn.
    EXPECT_NE(img.pixelColor(75, 110), QColor(0x2F, 0x86, 0xE0));
}

} // namespace
