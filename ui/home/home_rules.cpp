// The home screen's numbers: scale, chapters, level cells, continue level, garden.
#include "ui/home/home_rules.h"

#include "engine/garden_growth.h"
#include "engine/level_bank.h"
#include "session/app_settings.h"
#include "session/localization.h"
#include "session/progress.h"
#include "ui/theme/palette.h"

#include <algorithm>

namespace home {

// Works out the numbers and colours the home screen shows from the player's progress, the settings
// and the level bank, without changing any of them. The ordered map from level number to stars
// feeds the cells, the chapter sums and the garden alike. For the column's scale the tighter
// direction wins: 900 by 1360 gives min(1.5, 2) = 1.5.
double columnScale(QSizeF available)
{
    const double scale = std::min(available.width() / 600.0, available.height() / 680.0);
    return std::clamp(scale, 1.0, 2.5);
}

QColor chapterColor(int chapter)
{
    return theme::blockColor(CHAPTER_COLOR_INDICES[std::size_t(std::clamp(chapter, 0, CHAPTERS - 1))]);
}

int chapterOf(int level)
{
    // Levels count from 1, so with 30 to a chapter level 30 gives 29 / 30 = 0 and level 31 gives
    // 1.
    return std::clamp((level - 1) / Progress::CHAPTER_SIZE, 0, CHAPTERS - 1);
}

int chapterStars(const ProgressData& data, int chapter)
{
    // Chapter 1 takes the keys 31 to 60; levels without an entry add nothing.
    const auto first = data.stars.lower_bound(chapter * Progress::CHAPTER_SIZE + 1);
    const auto end = data.stars.upper_bound((chapter + 1) * Progress::CHAPTER_SIZE);
    std::int64_t sum = 0;
    for (auto it = first; it != end; ++it)
        sum += it->second;
    return int(sum);
}

namespace {

// Level n is the bank's n-th, the one its cell starts; a number the bank does not hold is not hard.
bool isHard(const LevelBank& bank, int level)
{
    const auto& levels = bank.levels();
    return level >= 1 && std::size_t(level) <= levels.size() && levels[std::size_t(level - 1)].hard;
}

} // namespace

LevelCell levelCell(int level, const Progress& progress, const AppSettings& settings, const LevelBank& bank)
{
    LevelCell cell;
    cell.unlocked = progress.isUnlocked(level, settings.openAll(), settings.lowestOpenLevel());
    const auto found = progress.data().stars.find(level);
    cell.stars = found == progress.data().stars.end() ? 0 : int(found->second);
    cell.hard = isHard(bank, level);
    // The order decides: a locked level hides its hardness, and a hard one stays pink even when
    // won.
    if (!cell.unlocked)
        cell.color = QColor(86, 96, 143);
    else if (cell.hard)
        cell.color = theme::color::accentPink();
    else if (cell.stars < 1)
        cell.color = QColor(63, 124, 240);
    else
        cell.color = theme::color::accentGreen();
    return cell;
}

QString levelCellLabel(int level, const LevelCell& cell)
{
    QString label = l10n::qtr("levelN", {level});
    if (cell.hard)
        label += QStringLiteral(", ") + l10n::qtr("hard");
    return label + QStringLiteral(", ") + QString::number(cell.stars) + QStringLiteral(" / 3");
}

int continueLevel(const Progress& progress, const AppSettings& settings)
{
    return progress.highestUnlocked(settings.lowestOpenLevel());
}

bool anyLevelWon(const ProgressData& data)
{
    // The last key is the greatest, so one look tells whether any level number above 0 is present.
    return !data.stars.empty() && data.stars.rbegin()->first > 0;
}

GardenProgress gardenProgress(const ProgressData& data)
{
    GardenProgress g;
    // Counts levels, not stars: one with three stars adds 1.
    g.lit = int(data.stars.size());
    const GardenGrowth growth = gardenGrowth(g.lit);
    g.stage = growth.stage;
    g.rem = growth.lanterns;
    // With ten levels to a stage, a remainder of 7 leaves 3, and 0 leaves the full 10.
    g.toNext = LEVELS_PER_GARDEN_STAGE - g.rem;
    return g;
}

QColor starYellow()
{
    return QColor(255, 226, 122);
}

} // namespace home
