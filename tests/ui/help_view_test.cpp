// The help screen: which topics, title, introduction and buttons each mode
// shows, the switch to every topic, the card layouts and the look's type sizes.
#include "session/localization.h"
#include "support.h"
#include "ui/help/demo_view.h"
#include "ui/help/help_entry.h"
#include "ui/help/help_topic_card.h"
#include "ui/help/help_view.h"
#include "ui/help/stars_demo.h"
#include "ui/kit/fonts.h"
#include "ui/kit/text_label.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

using namespace help;
using uitest::LookScope;

namespace {

QString titleOf(const HelpView& view)
{
    // Widgets are found by object name, so these names are part of what the view promises. The
    // title label must exist, as the result is used unchecked.
    return view.findChild<kit::TextLabel*>(QStringLiteral("helpTitle"))->text();
}

bool has(const HelpView& view, const char* name)
{
    // findChild searches all levels below the view and also finds hidden widgets, so this tells
    // whether the widget exists, not whether it can be seen.
    return view.findChild<QWidget*>(QString::fromLatin1(name));
}

std::vector<HelpTopic> cardTopics(const HelpView& view)
{
    std::vector<HelpTopic> topics;
    // Cards come in the order they stand among their parent's children, and the tests compare
    // whole lists, so the view has to add them in topic order.
    const auto cards = view.findChildren<HelpTopicCard*>();
    for (const HelpTopicCard* card : cards)
        topics.push_back(card->topic());
    return topics;
}

std::vector<HelpTopic> allTopics()
{
    return {ALL_TOPICS.begin(), ALL_TOPICS.end()};
}

// With no tutorial key set, the features decide the topics: one bar and one fuse give the bar
// topic, then the fuse topic.
Level barsAndFuse()
{
    Level level;
    level.width = level.height = 5;
    BlockDef fused;
    fused.cells = {{0, 0}};
    fused.fuse = 4;
    level.blocks = {fused};
    level.bars.resize(1);
    return level;
}

TEST(HelpView, LevelHelpShowsItsTopicsThenSwitchesToAll)
{
    HelpView view([] {}, topicsForLevel(barsAndFuse()));
    EXPECT_TRUE(view.showsList());
    EXPECT_EQ(titleOf(view), l10n::qtr("helpNew"));
    EXPECT_FALSE(has(view, "helpIntro"));
    EXPECT_EQ(cardTopics(view), (std::vector<HelpTopic>{HelpTopic::bar, HelpTopic::fuse}));
    auto* all = view.findChild<QAbstractButton*>(QStringLiteral("helpAll"));
    ASSERT_NE(all, nullptr);
    // The cards must sit on the scrolled page, not merely somewhere in the view.
    EXPECT_EQ(view.scrollArea()->widget()->findChildren<HelpTopicCard*>().size(), 2);

    // The button needs a real size and place before a click can be aimed at it.
    view.resize(760, 900);
    view.show();
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_TRUE(view.showAll());
    EXPECT_EQ(titleOf(view), l10n::qtr("help"));
    EXPECT_TRUE(has(view, "helpIntro"));
    EXPECT_FALSE(has(view, "helpAll"));
    // The two old cards must be gone from the view by now, not just hidden: left among its
    // children they would make 19 entries instead of 17.
    EXPECT_EQ(cardTopics(view), allTopics());
}

TEST(HelpView, FullHelpShowsEveryTopicWithItsDemonstration)
{
    HelpView view([] {});
    EXPECT_FALSE(view.showsList());
    EXPECT_EQ(titleOf(view), l10n::qtr("help"));
    EXPECT_EQ(view.findChild<kit::TextLabel*>(QStringLiteral("helpIntro"))->text(), l10n::qtr("helpIntro"));
    EXPECT_FALSE(has(view, "helpAll"));
    ASSERT_EQ(cardTopics(view), allTopics());
    for (const HelpTopicCard* card : view.findChildren<HelpTopicCard*>()) {
        SCOPED_TRACE(std::string(rawValue(card->topic())));
        // The limit topic has no scene to play, so its card carries the stars demonstration
        // instead.
        if (card->topic() == HelpTopic::limit) {
            EXPECT_NE(qobject_cast<StarsDemo*>(card->demo()), nullptr);
        } else {
            auto* demo = qobject_cast<DemoView*>(card->demo());
            ASSERT_NE(demo, nullptr);
            EXPECT_EQ(demo->cell(), 28);
        }
        const auto labels = card->texts()->findChildren<kit::TextLabel*>();
        // The count is required before the labels are indexed. The title must be created ahead of
        // the text, since the labels are told apart by order alone.
        ASSERT_EQ(labels.size(), 2);
        EXPECT_EQ(labels[0]->text(), l10n::qtr(titleKey(card->topic())));
        EXPECT_EQ(labels[1]->text(), l10n::qtr(textKey(card->topic())));
    }
}

TEST(HelpView, AnEmptyListStillOffersEveryTopic)
{
    // An empty list is not the same as no list: the view stays in level mode, with that mode's
    // title and the button that leads to every topic.
    HelpView view([] {}, std::vector<HelpTopic>{});
    EXPECT_EQ(titleOf(view), l10n::qtr("helpNew"));
    EXPECT_FALSE(has(view, "helpIntro"));
    EXPECT_TRUE(cardTopics(view).empty());
    EXPECT_TRUE(has(view, "helpAll"));
}

TEST(HelpView, DoneButtonOnlyWithAClosingAction)
{
    HelpView bare;
    EXPECT_FALSE(has(bare, "helpDone"));
    // The closing action refers to this counter, so it is declared before the view and outlives
    // it.
    int closed = 0;
    HelpView view([&closed] { ++closed; });
    view.resize(760, 900);
    view.show();
    auto* done = view.findChild<QAbstractButton*>(QStringLiteral("helpDone"));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->text(), l10n::qtr("done"));
    QTest::mouseClick(done, Qt::LeftButton);
    EXPECT_EQ(closed, 1);
}

TEST(HelpView, LargeTypeStacksTheDemonstrationAboveTheTexts)
{
    for (bool stacked : {false, true}) {
        HelpView view([] {}, std::vector<HelpTopic>{HelpTopic::drag, HelpTopic::limit});
        // The arrangement is chosen before the view is shown, so the positions read below come
        // from a layout that already knows it.
        view.setStackedCards(stacked);
        view.resize(600, 900);
        view.show();
        QApplication::processEvents();
        for (const HelpTopicCard* card : view.findChildren<HelpTopicCard*>()) {
            SCOPED_TRACE(std::string(rawValue(card->topic())) + (stacked ? " stacked" : " row"));
            // The bottom and right of a QRect are its last pixels, one less than position plus
            // size. A demonstration 100 high at 0 ends at 99, and texts starting at 100 pass.
            const QRect demo = card->demo()->geometry();
            const QRect texts = card->texts()->geometry();
            if (stacked)
                EXPECT_LE(demo.bottom(), texts.top());
            else
                EXPECT_LE(demo.right(), texts.left());
        }
    }
}

TEST(HelpView, CardsKeepTwelvePointsAroundTheVisibleDemoCard)
{
    HelpView view([] {}, std::vector<HelpTopic>{HelpTopic::drag});
    view.resize(760, 900);
    view.show();
    QApplication::processEvents();
    const HelpTopicCard* card = view.findChild<HelpTopicCard*>();
    const auto* demo = qobject_cast<DemoView*>(card->demo());
    // cardRect is in the demonstration's own coordinates, so it is moved by the widget's position
    // to measure margins on the topic card. The drawn card, not the widget around it, has to keep
    // the distance.
    const QRectF visible = demo->cardRect().translated(demo->pos());
    EXPECT_NEAR(visible.left(), 12, 0.5);
    EXPECT_NEAR(visible.top(), 12, 0.5);
    EXPECT_NEAR(card->height() - visible.bottom(), 12, 1);
}

TEST(HelpView, TypeSizesFollowTheLook)
{
    // The young look has the base sizes 26 and 16. The children's look multiplies them by 1.12,
    // giving 29.12 and 17.92, and the seniors' look by 1.24, giving 32.24 and 19.84.
    const std::pair<Look, std::pair<qreal, qreal>> cases[] = {
        {Look::children, {29.12, 17.92}}, {Look::young, {26, 16}}, {Look::seniors, {32.24, 19.84}}};
    for (const auto& [look, sizes] : cases) {
        LookScope scope(look);
        HelpView view([] {}, std::vector<HelpTopic>{HelpTopic::ice});
        const auto* title = view.findChild<kit::TextLabel*>(QStringLiteral("helpTitle"));
        // The expected size is read from a font made by the same kit function, so any conversion
        // inside it applies to both sides. Titles use the rounded font and texts the plain one.
        EXPECT_DOUBLE_EQ(title->style().font.pointSizeF(), kit::roundedFont(sizes.first).pointSizeF());
        const auto* text = view.findChild<kit::TextLabel*>(QStringLiteral("topicText"));
        EXPECT_DOUBLE_EQ(text->style().font.pointSizeF(), kit::plainFont(sizes.second).pointSizeF());
    }
}

} // namespace

namespace {

TEST(HelpEntry, BuildsTheLevelHelpTheFullHelpAndTheWalkthroughDemo)
{
    const Level level = barsAndFuse();
    int done = 0;
    std::unique_ptr<QWidget> levelHelp(makeHelpView(
        &level, [&done] { ++done; }, true));
    auto* view = qobject_cast<HelpView*>(levelHelp.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->shownTopics(), (std::vector<HelpTopic>{HelpTopic::bar, HelpTopic::fuse}));
    // The flag given to makeHelpView has to travel down to the demonstration. The first card here
    // is the bar topic, which plays a scene, so the cast to DemoView holds.
    EXPECT_TRUE(qobject_cast<DemoView*>(view->findChild<HelpTopicCard*>()->demo())->symbols());
    view->findChild<QAbstractButton*>(QStringLiteral("helpDone"))->click();
    EXPECT_EQ(done, 1);

    // A null level asks for the full help, with no list of its own.
    std::unique_ptr<QWidget> fullHelp(makeHelpView(
        nullptr, [] {}, false));
    EXPECT_FALSE(qobject_cast<HelpView*>(fullHelp.get())->showsList());

    std::unique_ptr<QWidget> demo(makeDragDemo(40, false));
    auto* drag = qobject_cast<DemoView*>(demo.get());
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->cell(), 40);
    // The length of 4.6 identifies the drag scene, as no other scene in the topic tables lasts
    // that long.
    EXPECT_DOUBLE_EQ(drag->scene().duration, 4.6);
}

} // namespace
