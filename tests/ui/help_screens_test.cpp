// Screenshots of the help for review: demo scenes at several moments of their
// loop and the help screen with every topic, in each look.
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

// One strip per scene: frames at the given moments side by side on the look's backdrop.
QImage sceneStrip(HelpTopic topic, const std::vector<double>& moments, qreal cell)
{
    DemoView view(*scene(topic), cell);
    const QSize frame = view.sizeHint();
    const int gap = 8;
    QImage strip(int(moments.size()) * (frame.width() + gap) + gap, frame.height() + 2 * gap,
                 QImage::Format_ARGB32_Premultiplied);
    QPainter p(&strip);
    theme::paintLookBackdrop(p, QRectF(strip.rect()));
    for (std::size_t i = 0; i < moments.size(); ++i) {
        p.save();
        p.translate(gap + int(i) * (frame.width() + gap), gap);
        view.paintAt(p, moments[i]);
        p.restore();
    }
    return strip;
}

struct StripCase {
    HelpTopic topic;
    std::vector<double> moments;
};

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
        LookScope scope(look);
        for (const StripCase& c : cases) {
            const QImage strip = sceneStrip(c.topic, c.moments, 40);
            const auto raw = rawValue(c.topic);
            uitest::saveScreen(strip, QStringLiteral("help_demo_%1_%2")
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
        const double moments[] = {0.6, 3.0, 3.4, 3.8};
        const QSize frame = demo.sizeHint();
        QImage strip(4 * (frame.width() + 8) + 8, frame.height() + 16, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&strip);
        theme::paintLookBackdrop(p, QRectF(strip.rect()));
        for (int i = 0; i < 4; ++i)
            p.drawImage(QPointF(8 + i * (frame.width() + 8), 8), demo.renderAt(moments[i]));
        p.end();
        uitest::saveScreen(strip, QStringLiteral("help_stars_%1").arg(uitest::lookName(look)));
    }
}

// Every card of the help screen, the page scrolled through whole.
QImage fullPage(HelpView& view, int width)
{
    view.resize(width, 900);
    view.show();
    QApplication::processEvents();
    QWidget* page = view.scrollArea()->widget();
    const int height = std::max(page->heightForWidth(view.scrollArea()->viewport()->width()), page->height());
    view.resize(width, height);
    QApplication::processEvents();
    return view.grab().toImage();
}

TEST(HelpScreens, HelpScreenWithEveryTopic)
{
    kit::ManualClock clock(1.5);
    uitest::ClockScope clockScope(clock);
    for (Look look : looks::ALL) {
        LookScope scope(look);
        HelpView view([] {});
        uitest::saveScreen(fullPage(view, 760),
                           QStringLiteral("help_view_all_%1").arg(uitest::lookName(look)));
    }
    LookScope scope(Look::young);
    HelpView level([] {}, std::vector<HelpTopic>{HelpTopic::bar, HelpTopic::fuse});
    uitest::saveScreen(fullPage(level, 760), QStringLiteral("help_view_level_young"));
    HelpView stacked([] {}, std::vector<HelpTopic>{HelpTopic::limit, HelpTopic::twin});
    stacked.setStackedCards(true);
    uitest::saveScreen(fullPage(stacked, 480), QStringLiteral("help_view_stacked_young"));
}

} // namespace
