// Help topics: names, keys, the topics of tutorial tips and of levels, and
// the scene tables every topic's demonstration is drawn from.
#include "session/localization.h"
#include "shipped_pack.h"
#include "ui/help/help_topic.h"

#include <gtest/gtest.h>
#include <set>

using namespace help;
using T = HelpTopic;

namespace {

TEST(HelpTopic, RawValuesMatchExactlyAndInDeclarationOrder)
{
    const char* expected[] = {"drag", "doors", "chain", "lock", "ice",    "shared", "bar",  "gen", "fuse",
                              "twin", "limit", "hint",  "undo", "hammer", "rocket", "lift", "bot"};
    // The lengths must agree before the loop, which uses one index for both lists. A topic added
    // to one list alone stops the test here.
    ASSERT_EQ(ALL_TOPICS.size(), std::size(expected));
    for (std::size_t i = 0; i < ALL_TOPICS.size(); ++i) {
        EXPECT_EQ(rawValue(ALL_TOPICS[i]), expected[i]);
        // Going from name to topic and back to the same entry also shows that no two topics share
        // a name.
        EXPECT_EQ(topicFromRaw(expected[i]), ALL_TOPICS[i]);
    }
    // Names are matched without folding case or trimming spaces. The last two are title keys, of
    // the lift and the bot, and must not be taken for topic names.
    for (const char* wrong : {"Drag", " drag", "drag ", "", "ufo", "botWatch"})
        EXPECT_FALSE(topicFromRaw(wrong).has_value()) << wrong;
}

TEST(HelpTopic, SharedKeysComeFromTheMatchingButtonsAndTheFirstTip)
{
    // The title key need not equal the raw name: the topic called lift borrows its title from the
    // key ufo.
    EXPECT_EQ(titleKey(*topicFromRaw("lift")), "ufo");
    EXPECT_EQ(titleKey(T::bot), "botWatch");
    EXPECT_EQ(textKey(T::bot), "hBot");
    EXPECT_EQ(textKey(T::drag), "tut1");
    // For these four the raw name doubles as the title key, so renaming one of them would also
    // lose its title.
    for (T t : {T::hint, T::undo, T::hammer, T::rocket})
        EXPECT_EQ(titleKey(t), rawValue(t));
    EXPECT_EQ(titleKey(T::limit), "hLimit");
    EXPECT_EQ(textKey(T::fuse), "hFuseText");
}

TEST(HelpTopic, EveryTitleAndTextHasAnEnglishText)
{
    const auto& table = l10n::translationTable();
    for (T t : ALL_TOPICS) {
        // A lookup that hands back the key itself is counted as a missing text, so a text spelt
        // exactly like its key would fail here too.
        EXPECT_NE(l10n::lookup(table, "en", titleKey(t)), titleKey(t)) << rawValue(t);
        EXPECT_NE(l10n::lookup(table, "en", textKey(t)), textKey(t)) << rawValue(t);
    }
}

// Every tip the shipped levels open with leads to help on the same subject; a key only counts when it
// is spelt exactly.
TEST(TutorialTopics, EveryTipOfTheShippedLevelsHasATopic)
{
    const auto& pack = uitest::shippedPack();
    ASSERT_TRUE(pack.has_value());
    std::set<std::string> keys;
    for (const Level& level : pack->levels) {
        if (level.tutorial)
            keys.insert(*level.tutorial);
    }
    // With no tips collected the loop below would pass without checking anything.
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys)
        EXPECT_FALSE(tutorialTopics(key).empty()) << key;
    // An unknown key gives an empty list rather than an error, and topicsForLevel can then fall
    // back to the level's features.
    for (const char* wrong : {"TUT1", "tutlock", " tut1", ""})
        EXPECT_TRUE(tutorialTopics(wrong).empty()) << wrong;
}

// Small builders for levels that differ only in the features looked at.
BlockDef plainBlock()
{
    // One cell and otherwise default values, so a test that sets one field knows which feature it
    // has switched on.
    BlockDef b;
    b.cells = {{0, 0}};
    return b;
}

// Bars and generators are given as counts because the tests below only look at whether a level has
// them, not at what they contain.
Level levelWith(std::optional<std::string> tutorial, std::vector<BlockDef> blocks,
                std::vector<GateDef> gates = {}, std::size_t bars = 0, std::size_t gens = 0)
{
    Level level;
    level.width = 6;
    level.height = 6;
    level.tutorial = std::move(tutorial);
    level.blocks = std::move(blocks);
    level.gates = std::move(gates);
    level.bars.resize(bars);
    // The second argument is the value for each added entry; with a count of zero the list stays
    // empty.
    level.gens.resize(gens, {0});
    return level;
}

// The level has bars in both cases, yet the bar topic does not appear: a known tutorial key
// replaces the feature topics instead of adding to them.
TEST(TopicsForLevel, TutorialTopicsWinOverFeatures)
{
    EXPECT_EQ(topicsForLevel(levelWith("tut4", {plainBlock()}, {}, 2)), (std::vector<T>{T::hint, T::limit}));
    EXPECT_EQ(topicsForLevel(levelWith("tutIce", {plainBlock()}, {}, 1, 1)), (std::vector<T>{T::ice}));
}

TEST(TopicsForLevel, FeaturesInFixedOrderWhateverTheFileOrder)
{
    BlockDef fused = plainBlock();
    fused.fuse = 0; // a fuse of zero still counts
    BlockDef locked = plainBlock();
    locked.lock = Axis::vertical;
    BlockDef frozen = plainBlock();
    frozen.frozen = true;
    BlockDef twin = plainBlock();
    twin.twin = 3;
    twin.queued = true; // queued blocks are looked at too
    // A gate counts as shared by the number of entries in its colour list, not by how many differ:
    // {2, 5} and {4, 4} both count, {1} does not.
    const GateDef shared{Side::left, 0, 1, {2, 5}};
    const GateDef sameTwice{Side::top, 1, 2, {4, 4}};
    const GateDef single{Side::right, 0, 2, {1}};

    struct Case {
        const char* name;
        Level level;
        std::vector<T> topics;
    };
    // A missing key and one that has no topics are treated alike: the features decide, and a level
    // with none of them gets the three basic topics. In the last case the blocks come as twin,
    // fuse, ice, lock, but the topics still come out with lock first and twin last.
    const Case cases[] = {
        {"unknown tutorial, fuse and bars",
         levelWith("tutNone", {fused, plainBlock()}, {}, 1),
         {T::bar, T::fuse}},
        {"no tutorial, nothing special",
         levelWith(std::nullopt, {plainBlock()}, {single}),
         {T::drag, T::doors, T::chain}},
        {"unlisted tutorial, nothing special",
         levelWith("walk", {plainBlock()}),
         {T::drag, T::doors, T::chain}},
        {"one colour listed twice is shared",
         levelWith(std::nullopt, {plainBlock()}, {single, sameTwice}),
         {T::shared}},
        {"everything, listed backwards",
         levelWith(std::nullopt, {twin, fused, frozen, locked}, {shared}, 1, 1),
         {T::lock, T::ice, T::shared, T::bar, T::gen, T::fuse, T::twin}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(topicsForLevel(c.level), c.topics) << c.name;
}

// Expected numbers for one scene. They are written out here rather than computed, so a change of a
// scene's timing has to be made in both places.
struct Timing {
    T topic;
    double duration;
    double restT;
    std::size_t gates;
};

TEST(SceneTables, EveryTopicButTheLimitHasAFourByThreeScene)
{
    const Timing timings[] = {
        {T::drag, 4.6, 1.4, 1},   {T::doors, 4.8, 1.6, 1},  {T::chain, 5.2, 3.4, 2}, {T::lock, 5.4, 1.2, 1},
        {T::ice, 5.6, 1.0, 2},    {T::shared, 5.2, 1.2, 1}, {T::bar, 6.0, 1.0, 1},   {T::gen, 5.6, 0.9, 1},
        {T::fuse, 6.4, 0.6, 2},   {T::twin, 6.0, 2.2, 0},   {T::hint, 4.4, 1.5, 1},  {T::undo, 5.0, 1.8, 1},
        {T::hammer, 4.4, 1.2, 0}, {T::rocket, 5.0, 1.0, 0}, {T::lift, 5.2, 1.8, 0},  {T::bot, 5.6, 1.8, 2},
    };
    // This is the one topic without a scene, so callers must check the optional before using it.
    EXPECT_FALSE(scene(T::limit).has_value());
    for (const Timing& timing : timings) {
        SCOPED_TRACE(std::string(rawValue(timing.topic)));
        const std::optional<DemoScene> s = scene(timing.topic);
        // A missing scene ends the whole test here, before the optional is read below.
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->w, 4);
        EXPECT_EQ(s->h, 3);
        EXPECT_DOUBLE_EQ(s->duration, timing.duration);
        EXPECT_DOUBLE_EQ(s->restT, timing.restT);
        EXPECT_EQ(s->gates.size(), timing.gates);
        EXPECT_FALSE(s->blocks.empty());
    }
}

// Every track of every scene: keys in ascending time, at most 13 of them, all
// inside the loop, so sampling never runs backwards and nothing pops at the seam.
TEST(SceneTables, TracksAscendAndFitTheLoop)
{
    for (T topic : ALL_TOPICS) {
        const std::optional<DemoScene> s = scene(topic);
        if (!s)
            continue;
        SCOPED_TRACE(std::string(rawValue(topic)));
        // The pointers lead into the scene held by s, so they are good only within this pass of
        // the loop. Gathering them lets blocks, bars, fingers and icons go through one set of
        // checks.
        std::vector<const Track*> tracks;
        for (const DemoBlock& b : s->blocks)
            tracks.push_back(&b.keys);
        for (const DemoBar& b : s->bars)
            tracks.push_back(&b.keys);
        for (const DemoFinger& f : s->fingers)
            tracks.push_back(&f.keys);
        for (const DemoIcon& i : s->icons)
            tracks.push_back(&i.keys);
        for (const Track* track : tracks) {
            ASSERT_FALSE(track->empty());
            EXPECT_LE(track->size(), 13u);
            for (std::size_t k = 0; k < track->size(); ++k) {
                EXPECT_GE((*track)[k].t, 0);
                // A key exactly at the duration would fall on the start of the next round, so the
                // limit is strict. In the drag scene a key may sit at 4.5 but not at 4.6.
                EXPECT_LT((*track)[k].t, s->duration);
                if (k > 0) {
                    // Two keys at the same time fail as well, which leaves a positive span between
                    // neighbours to divide by when blending from one to the next.
                    EXPECT_LT((*track)[k - 1].t, (*track)[k].t);
                }
            }
        }
        for (const DemoGate& g : s->gates) {
            // A gate on the left or right runs along the height, one at the top or bottom along
            // the width. In a 4 by 3 scene a left gate starting at 1 with length 2 ends at 3 and
            // just fits.
            const int along = (g.side == Side::left || g.side == Side::right) ? s->h : s->w;
            EXPECT_LE(g.start + g.length, along);
            EXPECT_FALSE(g.colors.empty());
        }
        EXPECT_LE(s->restT, s->duration);
    }
}

TEST(SceneTables, TheBotSceneReplaysTheChainWithoutItsBadge)
{
    const DemoScene chain = *scene(T::chain);
    const DemoScene bot = *scene(T::bot);
    // Equal lengths are required first because the loop indexes both lists together.
    ASSERT_EQ(chain.blocks.size(), bot.blocks.size());
    // The replay is compared by the number of keys in each block's track; their times and
    // positions are not looked at.
    for (std::size_t i = 0; i < chain.blocks.size(); ++i)
        EXPECT_EQ(chain.blocks[i].keys.size(), bot.blocks[i].keys.size());
    EXPECT_EQ(chain.badges.size(), 1u);
    EXPECT_TRUE(bot.badges.empty());
    // The expected text goes through the same translation, with 2 filled in, so the check does not
    // depend on the language in use.
    EXPECT_EQ(chain.badges[0].text, l10n::qtr("chainN", {2}));
}

} // namespace
