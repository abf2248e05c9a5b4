// The game screen's small widgets: clock and move texts, the coin count-up,
// the star reveal, the chapter table, round buttons by look and the speed
// picker.
#include "puzzle_test_fixture.h"
#include "session/localization.h"
#include "ui/controls/round_button.h"
#include "ui/controls/speed_picker.h"
#include "ui/kit/shadow.h"
#include "ui/puzzle/chapter_names.h"
#include "ui/puzzle/clock_pill.h"
#include "ui/puzzle/count_up.h"
#include "ui/puzzle/hard_banner.h"
#include "ui/puzzle/moves_label.h"
#include "ui/puzzle/star_row.h"
#include "ui/theme/candy_button.h"
#include "ui/theme/palette.h"

#include <cmath>
#include <set>
#include <string>

using namespace puzzle;
using namespace controls;

namespace {

// The displayed time is rounded up to a whole second, and the pink state is checked against the
// exact remaining time, not the rounded text.
TEST(ClockPill, RoundsTheTimeUpAndTurnsPinkInTheLastTenSeconds)
{
    // 64.2 s rounds up to 65 and reads 1:05. A tenth of a second still reads 0:01, so 0:00 appears
    // only when nothing is left, and a negative time is held at 0:00.
    const std::pair<double, const char*> cases[] = {{64.2, "1:05"},  {0.1, "0:01"},  {0, "0:00"},
                                                    {10.05, "0:11"}, {600, "10:00"}, {-3, "0:00"}};
    for (const auto& [remaining, text] : cases)
        EXPECT_EQ(ClockPill::timeText(remaining), QString::fromLatin1(text)) << remaining;
    ClockPill pill;
    // Ten seconds exactly already counts as urgent. At 10.05 the text still reads 0:11, so the
    // colour changes together with the step to 0:10.
    pill.setClock(true, 10.0);
    EXPECT_TRUE(pill.urgent());
    pill.setClock(true, 10.05);
    EXPECT_FALSE(pill.urgent());
    pill.setClock(false, 2); // relaxed: never pink, whatever is left
    EXPECT_FALSE(pill.urgent());
}

TEST(MovesLabel, CountsAgainstTheLimitAndWarnsInTheLastTwoMoves)
{
    // The expected texts are English, so the language is pinned for as long as the label is used.
    uitest::LanguageScope language("en");
    MovesLabel label;
    // 9 of 12 leaves three moves and no warning; 10 of 12 leaves two and warns.
    label.setMoves(9, 12, 8, 4);
    EXPECT_EQ(label.movesText(), QStringLiteral("Moves 9 / 12"));
    EXPECT_FALSE(label.warning());
    label.setMoves(10, 12, 8, 4);
    EXPECT_TRUE(label.warning());
    // Without a limit the text drops its second number, and the warning left on by the previous
    // call has to go out, however many moves were made.
    label.setMoves(30, std::nullopt, 8, 4);
    EXPECT_EQ(label.movesText(), QStringLiteral("Moves 30"));
    EXPECT_FALSE(label.warning());
    EXPECT_EQ(label.parText(), QStringLiteral("Par 8 · 4 blocks"));
}

TEST(CountUp, StepsUpToItsTargetInAtMost24Steps)
{
    // A step pairs a time in seconds with the number shown from then on. A target of zero has no
    // steps at all.
    EXPECT_TRUE(CountUp::steps(0).empty());
    const auto ten = CountUp::steps(10);
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_NEAR(ten.back().first, 1.3, 1e-9);
    EXPECT_EQ(ten.back().second, 10);
    // 100 is spread over 24 steps of about 4.17 each, giving 4, then 8, and exactly 100 at the
    // end. The last step comes 0.56 s later than for ten coins, which is 0.04 s for each of the 14
    // extra steps.
    const auto hundred = CountUp::steps(100);
    ASSERT_EQ(hundred.size(), 24u);
    EXPECT_EQ(hundred[0].second, 4);
    EXPECT_EQ(hundred[1].second, 8);
    EXPECT_EQ(hundred.back().second, 100);
    EXPECT_NEAR(hundred.back().first, 1.86, 1e-9);
}

// Counts up once shown, on the clock it is given, and ends on its target.
TEST(CountUp, ReachesItsTargetOnItsClockOnceShown)
{
    VirtualScheduler clock;
    CountUp count(37, clock);
    count.show();
    EXPECT_EQ(count.shown(), 0);
    // Steps are timed in seconds and the scheduler runs in milliseconds. Stopping right at the
    // first step catches the count between its two ends.
    clock.advance(std::lround(CountUp::steps(37).front().first * 1000));
    EXPECT_GT(count.shown(), 0);
    EXPECT_LT(count.shown(), 37);
    clock.advance(2000);
    EXPECT_EQ(count.shown(), 37);
}

// All three stars appear whatever was earned; only the callback depends on the result, so two
// stars give three reveals and two sounds.
TEST(StarRow, RevealsThreeStarsOnItsClockAndSoundsOnlyTheEarnedOnes)
{
    for (int stars : {0, 2, 3}) {
        SCOPED_TRACE(stars);
        VirtualScheduler clock;
        int sounds = 0;
        StarRow row(
            stars, [&] { ++sounds; }, clock);
        row.show();
        EXPECT_EQ(row.shown(), 0);
        clock.advance(std::lround(StarRow::revealDelay(0) * 1000));
        EXPECT_EQ(row.shown(), 1);
        // The advance adds to the time already run, so the clock ends no earlier than the third
        // star's delay.
        clock.advance(std::lround(StarRow::revealDelay(2) * 1000));
        EXPECT_EQ(row.shown(), 3);
        EXPECT_EQ(sounds, stars);
    }
}

// A star springs in over many frames, each at another size: drawn afresh at each, its glow and shadow would
// be blurred again at every size it passes through.
TEST(StarRow, ASpringingStarBlursItsGlowOnlyForItsFirstFrame)
{
    // Two clocks are at work: the scheduler decides when a star is revealed, and this one drives
    // its spring frame by frame.
    kit::ManualClock animation(1000);
    uitest::ClockScope animationScope(animation);
    VirtualScheduler clock;
    StarRow row(3, {}, clock);
    row.resize(row.sizeHint());
    row.show();
    clock.advance(std::lround(StarRow::revealDelay(0) * 1000));
    // Twice the pixels at ratio 2 keeps the row's logical size while drawing it as on a dense
    // screen.
    QImage frame(row.size() * 2, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(2);
    const auto draw = [&] {
        frame.fill(Qt::transparent);
        row.render(&frame);
    };
    animation.advance(1.0 / 60); // the star's first frame
    draw();
    // The cache is shared by the whole process, so the count is compared with its value after the
    // first frame, not with zero.
    const int blurred = kit::ShadowCache::shared().misses();
    for (int step = 0; step < 20; ++step) {
        animation.advance(1.0 / 60);
        draw();
    }
    EXPECT_EQ(kit::ShadowCache::shared().misses(), blurred);
}

TEST(HardBanner, ReadsAsOnePhraseInEveryLanguage)
{
    // The banner joins two texts that also stand alone elsewhere, so their
    // wording has to agree in each language.
    const struct {
        const char* language;
        const char* text;
    } cases[] = {
        {"en", "HARD LEVEL"},      {"de", "PROFI LEVEL"},    {"fr", "DÉFI EN VUE"},
        {"es", "RETO A LA VISTA"}, {"it", "SFIDA IN VISTA"}, {"pt-BR", "DESAFIO À VISTA"},
        {"ru", "СЛОЖНЫЙ УРОВЕНЬ"},
    };
    kit::ManualClock clock(1000);
    uitest::ClockScope clockScope(clock);
    for (const auto& c : cases) {
        // The language is set before the banner is built and given back at the end of each round.
        uitest::LanguageScope language(c.language);
        puzzle::HardBanner banner;
        EXPECT_EQ(banner.text(), QString::fromUtf8(c.text)) << c.language;
        banner.resize(520, banner.sizeHint().height());
        banner.present();
        // Two seconds of animation pass before the picture is taken, so it doesn't depend on real
        // time.
        clock.advance(2);
        puzzle_test::saveWidget(&banner, QStringLiteral("hard_banner_") + QString::fromLatin1(c.language));
    }
}

// Ten chapters, each with a name of its own that has a text; chapters out of range take the nearest
// one's name and backdrop, and the backdrops are numbered by chapter.
TEST(ChapterNames, EachChapterHasItsOwnNamedKeyAndOutsideChaptersTakeTheNearest)
{
    const auto& table = l10n::translationTable();
    std::set<std::string> keys;
    for (long long chapter = 0; chapter < 10; ++chapter) {
        const std::string key = chapterKey(chapter);
        keys.insert(key);
        // A lookup that gives back the key itself counts as a missing text.
        EXPECT_NE(l10n::lookup(table, "en", key), key) << chapter;
        // Chapters count from 0 but pictures from 1: chapter 0 has ch1 and chapter 9 has ch10.
        EXPECT_EQ(chapterPicture(chapter), "ch" + std::to_string(chapter + 1));
    }
    // The set drops repeats, so ten entries mean that no two chapters share a key.
    EXPECT_EQ(keys.size(), 10u);
    const std::pair<long long, long long> outside[] = {{-1, 0}, {10, 9}, {14, 9}};
    for (const auto& [chapter, nearest] : outside) {
        EXPECT_EQ(chapterKey(chapter), chapterKey(nearest)) << chapter;
        EXPECT_EQ(chapterPicture(chapter), chapterPicture(nearest)) << chapter;
    }
}

TEST(RoundButton, CarriesItsCaptionOnlyInTheSeniorsLook)
{
    RoundButton button("pause.fill", QStringLiteral("Pause"), Qt::blue);
    int heights[3] = {};
    for (Look look : looks::ALL) {
        uitest::LookScope scope(look);
        button.refreshLook();
        // The face's size differs by look, so it is taken off; what remains is the room for the
        // shadow and any caption. The look's value serves as the index.
        heights[int(look)] = button.sizeHint().height() - int(looks::buttonSize(look));
    }
    EXPECT_EQ(heights[int(Look::children)], heights[int(Look::young)]);
    EXPECT_GT(heights[int(Look::seniors)], heights[int(Look::young)] + 10);
}

TEST(RoundButton, ASeniorsButtonIsAsWideAsItsFaceUnlessItsCaptionIsLonger)
{
    uitest::LookScope scope(Look::seniors);
    const int face = int(looks::buttonSize(Look::seniors));
    RoundButton shortCaption("pause.fill", QStringLiteral("Pause"), Qt::blue);
    RoundButton longCaption("questionmark", QStringLiteral("Spielanleitung und Hilfe"), Qt::blue);
    // If the short caption widened the button, this remainder would grow past the 12 pixels
    // allowed below.
    const int room = shortCaption.sizeHint().width() - face; // the shadow's room only
    EXPECT_LE(room, 12);
    EXPECT_GT(longCaption.sizeHint().width(), shortCaption.sizeHint().width());
    // A long caption may widen the button, but by no more than 30 pixels beyond the face.
    EXPECT_LE(longCaption.sizeHint().width(), face + 30 + room);
}

TEST(SpeedPicker, ShowsTheSpeedInForceInGreenAndStoresEveryPress)
{
    MemoryKeyValueStore store;
    BotSettings bot(store);
    bot.setSpeed(BotSettings::Speed::medium);
    SpeedPicker picker(bot, 1);
    picker.show();
    EXPECT_EQ(picker.colorOf(BotSettings::Speed::medium), theme::color::accentGreen());
    EXPECT_EQ(picker.colorOf(BotSettings::Speed::fast), theme::fromRgb(0x1E3A8C));
    auto* fast = picker.button(BotSettings::Speed::fast);
    QTest::mouseClick(fast, Qt::LeftButton, {}, fast->rect().center());
    EXPECT_EQ(bot.speed(), BotSettings::Speed::fast);
    EXPECT_EQ(store.stringValue(QStringLiteral("bot.speed")), QStringLiteral("fast"));
    EXPECT_EQ(picker.button(BotSettings::Speed::fast)->candy().color, theme::color::accentGreen());
    // Junk is written straight to the store, so a press that skipped saving because the speed
    // hadn't changed would leave it there.
    store.setString(QStringLiteral("bot.speed"), QStringLiteral("scribbled"));
    QTest::mouseClick(fast, Qt::LeftButton, {}, fast->rect().center()); // the same speed is stored again
    EXPECT_EQ(store.stringValue(QStringLiteral("bot.speed")), QStringLiteral("fast"));
    // Twice the scale, twice the row.
    SpeedPicker big(bot, 2);
    // The bound is 1.8 rather than 2, so a width that doesn't double exactly still passes.
    EXPECT_GT(big.sizeHint().width(), picker.sizeHint().width() * 1.8);
}

} // namespace
