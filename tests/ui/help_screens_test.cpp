// The help in each look: demo scenes move from step to step at the moments
// picked through their loop, and the help screen shows every card whole (the
// pictures are kept for review).
#include "layout_checks.h"
#include "support.h"
#include "ui/help/demo_view.h"
#include "ui/help/help_topic.h"
#include "ui/help/help_view.h"
#include "ui/help/stars_demo.h"
#include "ui/kit/clock.h"
#include "ui/kit/motion.h"
#include "ui/theme/backdrop.h"

#include <QApplication>
#include <QScrollArea>
#include <gtest/gtest.h>

using namespace help;
using uitest::LookScope;

namespace {

// Frames side by side on the look's backdrop, for review.
QImage strip(const std::vector<QImage>& frames)
{
    // The same gap goes between frames and around the edge, so n frames need n + 1 gaps across.
    // Five frames 100 wide give 5 * 108 + 8 = 548.
    const int gap = 8;
    // The first frame sets the size for the whole strip, so the list must hold at least one frame
    // and the frames must share one size.
    const QSize frame = frames.front().size();
    QImage strip(int(frames.size()) * (frame.width() + gap) + gap, frame.height() + 2 * gap,
                 QImage::Format_ARGB32_Premultiplied);
    QPainter p(&strip);
    theme::paintLookBackdrop(p, QRectF(strip.rect()));
    // The cast to int keeps the position signed for the painter. Frame 0 starts at x = 8 and, with
    // frames 100 wide, frame 1 starts at 116.
    for (std::size_t i = 0; i < frames.size(); ++i)
        p.drawImage(gap + int(i) * (frame.width() + gap), gap, frames[i]);
    return strip;
}

// A scene's frames at the given moments of its loop.
std::vector<QImage> sceneFrames(HelpTopic topic, const std::vector<double>& moments, qreal cell)
{
    // The scene is taken out of its optional unchecked, so a topic without a scene, such as the
    // limit topic, must not be passed in.
    DemoView view(*scene(topic), cell);
    std::vector<QImage> frames;
    for (double t : moments) {
        QImage frame(view.sizeHint(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. Without the fill, the parts the scene leaves
        // unpainted could differ by chance and spoil the comparison of frames.
        frame.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is stored, so the copy is taken
            // from a finished picture.
            QPainter p(&frame);
            view.paintAt(p, t);
        }
        frames.push_back(frame);
    }
    return frames;
}

// The moments are picked one per step of the loop: each frame differs from the one before.
void expectEachMomentMoves(const std::vector<QImage>& frames, const std::string& what)
{
    // Only neighbours are compared, so a scene that returns to its starting picture still passes
    // as long as each step differs from the one just before. A list of fewer than two frames
    // checks nothing.
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_NE(frames[i], frames[i - 1]) << what << ": frames " << i - 1 << " and " << i;
}

// The moments are on the scene's own time scale and lie inside its loop: the last one for the drag
// scene is 4.4 of a loop of 4.6.
struct StripCase {
    HelpTopic topic;
    std::vector<double> moments;
};

// The limit topic is missing from the table because it has no scene. Its stars demonstration is
// checked in the next test.
TEST(HelpScreens, DemoScenesThroughTheirLoops)
{
    const StripCase cases[] = {
        {HelpTopic::drag, {0.2, 1.0, 1.45, 2.3, 4.4}},
        {HelpTopic::chain, {1.0, 1.8, 2.2, 2.9, 3.6}},
        {HelpTopic::ice, {1.2, 1.6, 2.0, 2.6, 3.4}},
        {HelpTopic::doors, {1.5, 2.4, 3.0}},
        {HelpTopic::lock, {1.3, 2.0, 3.2}},
        {HelpTopic::shared, {1.3, 2.0, 3.0}},
        {HelpTopic::bar, {1.2, 1.9, 2.4, 3.8}},
        {HelpTopic::gen, {0.9, 1.6, 2.9, 3.4}},
        {HelpTopic::fuse, {0.6, 1.8, 3.3, 4.5}},
        {HelpTopic::twin, {0.8, 1.5, 2.7}},
        {HelpTopic::hint, {0.6, 1.5, 2.2}},
        {HelpTopic::undo, {1.4, 2.8, 3.4}},
        {HelpTopic::hammer, {1.2, 1.7, 2.0}},
        {HelpTopic::rocket, {1.0, 1.5, 2.0}},
        {HelpTopic::lift, {0.5, 1.8, 3.4}},
        {HelpTopic::bot, {0.8, 1.5, 3.0}},
    };
    for (Look look : looks::ALL) {
        // The look has to be set before any frame is drawn and stay set until the strip is
        // painted, because neither the scene nor the backdrop is told the look as an argument.
        LookScope scope(look);
        for (const StripCase& c : cases) {
            const std::vector<QImage> frames = sceneFrames(c.topic, c.moments, 40);
            // The raw name comes as data and a length, so both are handed to fromLatin1 below
            // rather than relying on a closing zero.
            const auto raw = rawValue(c.topic);
            expectEachMomentMoves(frames, std::string(raw) + " " + std::string(looks::rawValue(look)));
            uitest::saveScreen(strip(frames), QStringLiteral("help_demo_%1_%2")
                                                  .arg(QString::fromLatin1(raw.data(), qsizetype(raw.size())),
                                                       uitest::lookName(look)));
        }
    }
}

TEST(HelpScreens, StarsDemoThroughItsLoop)
{
    for (Look look : looks::ALL) {
        LookScope scope(look);
        StarsDemo demo(28);
        std::vector<QImage> frames;
        for (double t : {0.6, 3.0, 3.4, 3.8})
            frames.push_back(demo.renderAt(t));
        expectEachMomentMoves(frames, "stars " + std::string(looks::rawValue(look)));
        uitest::saveScreen(strip(frames), QStringLiteral("help_stars_%1").arg(uitest::lookName(look)));
    }
}

// Every card of the help screen, the page scrolled through whole.
QImage fullPage(HelpView& view, int width)
{
    // The first layout, at a provisional height, only serves to settle the viewport's width, which
    // the page's height depends on.
    view.resize(width, 900);
    view.show();
    QApplication::processEvents();
    QWidget* page = view.scrollArea()->widget();
    // heightForWidth gives -1 when the page has no such layout, and the larger of the two values
    // then falls back to the page's present height.
    const int height = std::max(page->heightForWidth(view.scrollArea()->viewport()->width()), page->height());
    view.resize(width, height);
    // The new height reaches the layout only after the events have run, so grabbing before this
    // would picture the old arrangement.
    QApplication::processEvents();
    return view.grab().toImage();
}

// Saves the whole page and checks that every card on it shows whole.
void savePage(HelpView& view, int width, const QString& name)
{
    uitest::saveScreen(fullPage(view, width), name);
    // The check relies on fullPage having already stretched and laid out the view. Run earlier, it
    // would look at the view in another size.
    const QStringList faults = uitest::layoutFaults(view);
    EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":" << uitest::listed(faults);
}

TEST(HelpScreens, HelpScreenWithEveryTopic)
{
    // The clock stands at 1.5, so the demonstrations do not run on with real time while pictures
    // are taken. It is declared before its scope and so outlives it.
    kit::ManualClock clock(1.5);
    uitest::ClockScope clockScope(clock);
    for (Look look : looks::ALL) {
        LookScope scope(look);
        HelpView view([] {});
        savePage(view, 760, QStringLiteral("help_view_all_%1").arg(uitest::lookName(look)));
    }
    // This scope lasts to the end of the test, so both views below are drawn in the young look.
    LookScope scope(Look::young);
    HelpView level([] {}, std::vector<HelpTopic>{HelpTopic::bar, HelpTopic::fuse});
    savePage(level, 760, QStringLiteral("help_view_level_young"));
    // The two topics put a stars demonstration and a scene demonstration on one stacked page.
    HelpView stacked([] {}, std::vector<HelpTopic>{HelpTopic::limit, HelpTopic::twin});
    stacked.setStackedCards(true);
    savePage(stacked, 480, QStringLiteral("help_view_stacked_young"));
}

} // namespace
