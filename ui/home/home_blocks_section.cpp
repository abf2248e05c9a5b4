// Data, order and actions of the home screen's Endless and Adventure cards.
#include "ui/home/home_blocks_section.h"

#include "engine/adventure_levels.h"
#include "engine/endless_game.h"
#include "session/bot_settings.h"
#include "session/progress.h"
#include "ui/home/home_blocks_cards.h"
#include "ui/home/home_cards.h"
#include "ui/home/kept_face_button.h"
#include "ui/home/kept_painted_box.h"
#include "ui/kit/face_button.h"
#include "ui/kit/tab_navigation.h"

#include <QVBoxLayout>

#include <cmath>

namespace home {
namespace {

// What the two builders below share while they fill one column. It lives on the stack of
// blocksSection, so a click handler must not capture it; the handlers hold a reference to the bot
// settings and copies of the callbacks instead.
struct Section {
    const HomeView::Services& services;
    Sizes scale;
    qreal width;
    QWidget* box;
    QVBoxLayout* layout;

    // `values`: what the face is drawn from besides the sizes and the look, for its shared picture.
    FaceButton* card(const CardFace& face, const char* name, std::initializer_list<QString> values,
                     std::function<void()> action)
    {
        // The height is rounded up, so a fraction of a pixel is not cut off the bottom of the
        // face.
        auto* button = new KeptFaceButton(QSize(int(width), int(std::ceil(face.height(width)))), face.paint,
                                          faceKey(name, scale, values), box);
        button->setStretchWidth(true);
        button->setObjectName(QString::fromLatin1(name));
        button->setAccessibleName(face.accessibleName);
        // With the box as context, the connection ends when the section is destroyed.
        QObject::connect(button, &QAbstractButton::clicked, box, std::move(action));
        layout->addWidget(button);
        return button;
    }
    void panel(const CardFace& face, const char* name, std::initializer_list<QString> values)
    {
        auto* panel = new KeptPaintedBox(QSize(int(width), int(std::ceil(face.height(width)))), face.paint,
                                         faceKey(name, scale, values), box);
        panel->setObjectName(QString::fromLatin1(name));
        panel->setAccessibleName(face.accessibleName);
        layout->addWidget(panel);
    }
    void botCard(const Sizes& sizes, std::function<void()> start)
    {
        // The qualifier is needed: inside this struct the plain name finds the method itself, not
        // the free function.
        layout->addWidget(home::botCard(sizes, width, services.bot, std::move(start), box));
    }
};

// A dash keeps "no score" apart from a running score of 0, whose card has one line more.
QString scoreKey(std::optional<std::int64_t> score)
{
    return score ? QString::number(*score) : QStringLiteral("-");
}

// The score line of a saved run: only for a run that is still going.
std::optional<std::int64_t> runningScore(const std::optional<EndlessGame>& game)
{
    // An ended run gives no score even though it is still saved, so its card offers to continue
    // without a score line.
    if (game && !game->over)
        return game->score;
    return std::nullopt;
}

void addEndless(Section& s, const Sizes& sizes, std::function<void(bool)> onEndless)
{
    Progress& progress = s.services.progress;
    BotSettings& bot = s.services.bot;
    const auto classic = progress.loadEndlessGame(false);
    const auto classicScore = runningScore(classic);
    // Both values are needed in the key. No run gives "0" and "-", an ended run "1" and "-", a run
    // at 1200 "1" and "1200"; with the score alone the first two would share a picture although
    // their titles differ.
    kit::markPrimary(s.card(endlessCard(s.scale, classic.has_value(), classicScore), "endlessCard",
                            {QString::number(classic.has_value()), scoreKey(classicScore)},
                            [&bot, onEndless] {
                                bot.setOn(false);
                                onEndless(false);
                            }));
    const std::int64_t day = s.services.today();
    auto daily = progress.loadEndlessGame(true);
    // This empties the local copy; the card then shows no score line.
    if (daily && daily->daily != day)
        daily.reset(); // a run of another day is not today's
    const std::int64_t bestToday = progress.endlessDailyBest(day);
    s.card(endlessDailyCard(s.scale, bestToday, runningScore(daily)), "endlessDailyCard",
           {QString::number(bestToday), scoreKey(runningScore(daily))}, [&bot, onEndless] {
               bot.setOn(false);
               onEndless(true);
           });
    const ProgressData& d = progress.data();
    // A statistic that was not recorded yet shows as 0.
    const std::int64_t best = d.endlessBest.value_or(0);
    const std::int64_t played = d.endlessPlayed.value_or(0);
    const std::int64_t combo = d.endlessBestCombo.value_or(0);
    s.panel(endlessStatsLine(s.scale, best, played, combo), "endlessStats",
            {QString::number(best), QString::number(played), QString::number(combo)});
    // The bot plays the classic run, not the daily one.
    s.botCard(sizes, [&bot, onEndless] {
        bot.setOn(true);
        onEndless(false);
    });
    // Reads the texts endlessHelp1 to endlessHelp4. The values are empty because nothing on this
    // card comes from the player's data.
    s.panel(blocksHelpCard(s.scale, "endlessHelpTitle", "endlessHelp", 4), "endlessHelp", {});
}

void addAdventure(Section& s, const Sizes& sizes, std::function<void(int)> onAdventure)
{
    Progress& progress = s.services.progress;
    BotSettings& bot = s.services.bot;
    // Fixed when the section is built: the continue and bot cards start this level until a new
    // section replaces it.
    const int goal = progress.adventureUnlocked();
    const std::int64_t stars = progress.adventureStarsTotal();
    // The key holds whether there are stars, not how many, because the face shows no count: going
    // from 5 to 8 stars leaves it unchanged.
    kit::markPrimary(s.card(adventureCard(s.scale, stars > 0, goal), "adventureCard",
                            {QString::number(stars > 0), QString::number(goal)}, [&bot, onAdventure, goal] {
                                bot.setOn(false);
                                onAdventure(goal);
                            }));
    // The map card passes 0 where the other two cards pass a level.
    s.card(adventureMapCard(s.scale, stars, ADVENTURE_MAX_STARS), "adventureMapCard",
           {QString::number(stars), QString::number(ADVENTURE_MAX_STARS)}, [&bot, onAdventure] {
               bot.setOn(false);
               onAdventure(0);
           });
    s.botCard(sizes, [&bot, onAdventure, goal] {
        bot.setOn(true);
        onAdventure(goal);
    });
    s.panel(blocksHelpCard(s.scale, "advHelpTitle", "advHelp", 3), "adventureHelp", {});
}

} // namespace

// The caller gets the box, owned by `parent`; cards and panels are children of the box. Only the
// callback of the chosen mode is used.
QWidget* blocksSection(const HomeView::Services& services, AppSettings::BlocksMode mode, const Sizes& sizes,
                       qreal width, std::function<void(bool)> onEndless, std::function<void(int)> onAdventure,
                       QWidget* parent)
{
    auto* box = new QWidget(parent);
    // A string view need not end in a null character, so its length is passed along.
    const std::string_view raw = AppSettings::rawValue(mode);
    box->setObjectName(QString::fromLatin1(raw.data(), qsizetype(raw.size())) + QStringLiteral("Section"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(sizes.px(12)));
    Section section{services, sizes, width, box, layout};
    if (mode == AppSettings::BlocksMode::adventure)
        addAdventure(section, sizes, std::move(onAdventure));
    else
        addEndless(section, sizes, std::move(onEndless));
    return box;
}

} // namespace home
