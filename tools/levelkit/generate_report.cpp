// The report on a level pack, grouped by chapter.
#include "tools/levelkit/generate_report.h"

#include "tools/levelkit/generate_judge.h"
#include "tools/levelkit/generate_plan.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace levelkit {
namespace {

// Turns a level pack into a text summary. Levels are gathered by chapter, each group goes through
// the same formatting pass, and the dailies follow as the last group. The groups hold pointers
// into the pack, so the pack must stay unchanged until the text is built.
int median(std::vector<int> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // An even count takes the upper of the two middle values: 3, 5, 8, 9 gives index 2, so 8.
    return v[v.size() / 2];
}

void reportGroup(std::ostringstream& out, const std::string& title, const std::vector<const Level*>& group)
{
    // The minimum and maximum below are dereferenced, so they need at least one level.
    if (group.empty())
        return;
    std::vector<int> pars, hardPars, rooms;
    std::map<std::string, int> sizes;
    int mech[MECHANIC_COUNT] = {};
    for (const Level* l : group) {
        pars.push_back(static_cast<int>(l->par));
        if (l->hard)
            hardPars.push_back(static_cast<int>(l->par));
        rooms.push_back(replayFacts(*l).roomMoves);
        ++sizes[std::to_string(l->width) + "x" + std::to_string(l->height)];
        const unsigned m = mechanicsOf(*l);
        // Bit b is the mechanic 1u << b, so each count lines up with the name printed for it
        // below.
        for (int b = 0; b < MECHANIC_COUNT; ++b)
            mech[b] += (m >> b) & 1u;
    }
    out << title << " (" << group.size() << "): par " << *std::min_element(pars.begin(), pars.end()) << "-"
        << *std::max_element(pars.begin(), pars.end()) << ", median " << median(pars);
    if (!hardPars.empty())
        out << ", hard median " << median(hardPars);
    out << ", shuffling moves median " << median(rooms) << "\n  boards:";
    for (const auto& [size, count] : sizes)
        out << " " << size << "×" << count;
    out << "\n  mechanics:";
    for (int b = 0; b < MECHANIC_COUNT; ++b)
        out << " " << mechanicName(1u << b) << " " << mech[b];
    out << "\n";
}

} // namespace

std::string packReport(const LevelPack& pack)
{
    std::ostringstream out;
    // The ordered map makes the chapters print in ascending order.
    std::map<std::int64_t, std::vector<const Level*>> chapters;
    for (const Level& l : pack.levels)
        chapters[l.chapter].push_back(&l);
    // Stored chapter 0 prints as "chapter 1".
    for (const auto& [chapter, group] : chapters)
        reportGroup(out, "chapter " + std::to_string(chapter + 1), group);
    std::vector<const Level*> dailies;
    for (const Level& l : pack.dailies)
        dailies.push_back(&l);
    reportGroup(out, "dailies", dailies);
    return out.str();
}

} // namespace levelkit
