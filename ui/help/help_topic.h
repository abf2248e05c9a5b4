// The subjects the help screen explains: their stable names, the keys of
// their titles and texts, their demonstrations, and which of them a level or
// a tutorial tip introduces.
#pragma once

#include "engine/level.h"
#include "ui/help/demo_scene.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace help {

// Declaration order is the order of the full help.
enum class HelpTopic {
    drag,
    doors,
    chain,
    lock,
    ice,
    shared,
    bar,
    gen,
    fuse,
    twin,
    limit,
    hint,
    undo,
    hammer,
    rocket,
    lift,
    bot,
};

inline constexpr std::array<HelpTopic, 17> ALL_TOPICS = {
    HelpTopic::drag,   HelpTopic::doors, HelpTopic::chain, HelpTopic::lock,   HelpTopic::ice,
    HelpTopic::shared, HelpTopic::bar,   HelpTopic::gen,   HelpTopic::fuse,   HelpTopic::twin,
    HelpTopic::limit,  HelpTopic::hint,  HelpTopic::undo,  HelpTopic::hammer, HelpTopic::rocket,
    HelpTopic::lift,   HelpTopic::bot,
};

// The stable name that identifies a topic (also the row identity on the help screen).
std::string_view rawValue(HelpTopic topic);
// The topic whose name is exactly `raw` (case-sensitive, no trimming).
std::optional<HelpTopic> topicFromRaw(std::string_view raw);

std::string_view titleKey(HelpTopic topic);
std::string_view textKey(HelpTopic topic);

// A freshly built demonstration scene; none for `limit`, which the stars demo shows.
std::optional<DemoScene> scene(HelpTopic topic);

// The topics a tutorial tip introduces; empty for a key that introduces none.
std::vector<HelpTopic> tutorialTopics(std::string_view tutorialKey);

// The topics a level introduces: its tutorial's topics when it has some, else
// the special pieces it contains in a fixed order, else the basics. Never empty.
std::vector<HelpTopic> topicsForLevel(const Level& level);

} // namespace help
