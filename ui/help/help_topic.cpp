// Topic names and keys, and the topics a tutorial tip or a level introduces.
#include "ui/help/help_topic.h"

#include <algorithm>

namespace help {

namespace {

// Maps topics to their names and text keys through a table indexed by the enumeration, and maps
// tutorials and levels to topics. A level's tutorial is looked up first; only when that yields
// nothing are its blocks, gates, bars and gens examined. A level with none of the features tested
// falls back to three basic topics.
struct TopicInfo {
    std::string_view raw;
    std::string_view title;
    std::string_view text;
};

// Indexed by the enumeration. Several titles are the labels of the matching
// buttons, and the drag topic reuses the first tutorial tip as its text.
constexpr std::array<TopicInfo, 17> INFO = {{
    {"drag", "hDrag", "tut1"},
    {"doors", "hDoors", "hDoorsText"},
    {"chain", "hChain", "hChainText"},
    {"lock", "hLock", "hLockText"},
    {"ice", "hIce", "hIceText"},
    {"shared", "hShared", "hSharedText"},
    {"bar", "hBar", "hBarText"},
    {"gen", "hGen", "hGenText"},
    {"fuse", "hFuse", "hFuseText"},
    {"twin", "hTwin", "hTwinText"},
    {"limit", "hLimit", "hLimitText"},
    {"hint", "hint", "hHintText"},
    {"undo", "undo", "hUndoText"},
    {"hammer", "hammer", "hHammerText"},
    {"rocket", "rocket", "hRocketText"},
    {"lift", "ufo", "hLiftText"},
    {"bot", "botWatch", "hBot"},
}};

const TopicInfo& info(HelpTopic topic)
{
    // There is no range check, so a new enumerator needs a row at the same position in INFO as
    // well as an entry in ALL_TOPICS.
    return INFO[static_cast<std::size_t>(topic)];
}

struct TutorialEntry {
    std::string_view key;
    std::vector<HelpTopic> topics;
};

const std::vector<TutorialEntry>& tutorialTable()
{
    using T = HelpTopic;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<TutorialEntry> table = {
        {"tut1", {T::drag}},
        {"tut2", {T::doors}},
        {"tut3", {T::chain, T::undo}},
        {"tut4", {T::hint, T::limit}},
        {"tut5", {T::hammer, T::rocket, T::lift}},
        {"tutLock", {T::lock}},
        {"tutIce", {T::ice}},
        {"tutShared", {T::shared}},
        {"tutBar", {T::bar}},
        {"tutGen", {T::gen}},
        {"tutFuse", {T::fuse}},
        {"tutTwin", {T::twin}},
    };
    return table;
}

// The test is a plain function pointer, so a lambda passed here can't capture anything.
bool anyBlock(const Level& level, bool (*test)(const BlockDef&))
{
    return std::any_of(level.blocks.begin(), level.blocks.end(), test);
}

} // namespace

std::string_view rawValue(HelpTopic topic)
{
    return info(topic).raw;
}

std::optional<HelpTopic> topicFromRaw(std::string_view raw)
{
    // Only topics listed in ALL_TOPICS can be found.
    for (HelpTopic topic : ALL_TOPICS)
        if (rawValue(topic) == raw)
            return topic;
    return std::nullopt;
}

std::string_view titleKey(HelpTopic topic)
{
    return info(topic).title;
}

std::string_view textKey(HelpTopic topic)
{
    return info(topic).text;
}

std::vector<HelpTopic> tutorialTopics(std::string_view tutorialKey)
{
    for (const TutorialEntry& entry : tutorialTable())
        if (entry.key == tutorialKey)
            return entry.topics;
    return {};
}

std::vector<HelpTopic> topicsForLevel(const Level& level)
{
    if (level.tutorial) {
        std::vector<HelpTopic> taught = tutorialTopics(*level.tutorial);
        // A tutorial key missing from the table gives an empty list and falls through to the
        // level's features.
        if (!taught.empty())
            return taught;
    }
    // Features are listed in this fixed order, whatever order the level holds them in.
    std::vector<HelpTopic> topics;
    // Called once per feature, so a topic appears at most once: three frozen blocks still add a
    // single ice topic.
    const auto addIf = [&topics](bool present, HelpTopic topic) {
        if (present)
            topics.push_back(topic);
    };
    addIf(anyBlock(level, [](const BlockDef& b) { return b.lock.has_value(); }), HelpTopic::lock);
    addIf(anyBlock(level, [](const BlockDef& b) { return b.frozen; }), HelpTopic::ice);
    // A gate counts as shared from two colours up; one colour or none adds nothing.
    addIf(std::any_of(level.gates.begin(), level.gates.end(),
                      [](const GateDef& g) { return g.colors.size() > 1; }),
          HelpTopic::shared);
    addIf(!level.bars.empty(), HelpTopic::bar);
    addIf(!level.gens.empty(), HelpTopic::gen);
    addIf(anyBlock(level, [](const BlockDef& b) { return b.fuse.has_value(); }), HelpTopic::fuse);
    addIf(anyBlock(level, [](const BlockDef& b) { return b.twin.has_value(); }), HelpTopic::twin);
    if (topics.empty())
        return {HelpTopic::drag, HelpTopic::doors, HelpTopic::chain};
    return topics;
}

} // namespace help
