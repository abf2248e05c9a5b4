// The screens of this program: the home screen, the puzzle game screen, the
// help screen, the Endless screen and the Adventure map.
// This is also the one place that hands the help to the game screen, for its
// own help sheets and the first level's walkthrough.
#include "app/screen_factory.h"

#include "app/app_context.h"
#include "session/app_settings.h"
#include "session/endless_session.h"
#include "ui/blocks/adventure_map.h"
#include "ui/blocks/endless_view.h"
#include "ui/help/help_entry.h"
#include "ui/puzzle/game_view.h"
#include "ui/puzzle/help_hooks.h"

namespace {

// The game screen's help builders read the settings of the context that
// screen plays in, never the program's own when a test hands in another.
puzzle::HelpHooks helpFor(AppSettings& settings)
{
    puzzle::HelpHooks hooks;
    hooks.helpView = [&settings](const Level* level, std::function<void()> onDone) {
        return help::makeHelpView(level, std::move(onDone), settings.symbols());
    };
    hooks.dragDemo = [&settings](qreal cellPoints) {
        return help::makeDragDemo(cellPoints, settings.symbols());
    };
    return hooks;
}

} // namespace

ScreenFactory ScreenFactory::standard()
{
    ScreenFactory screens;
    screens.game = [](AppContext& context, GameSession& session, Callback onClose, Callback onNext,
                      QWidget* parent) {
        puzzle::GameView::Services services{context.settings, context.bot,       context.progress,
                                            context.sound,    context.scheduler, helpFor(context.settings)};
        return new puzzle::GameView(session, std::move(onClose), std::move(onNext), services, parent);
    };
    screens.help = [](AppContext& context, Callback onClose, QWidget* parent) {
        QWidget* view = help::makeHelpView(nullptr, std::move(onClose), context.settings.symbols());
        view->setParent(parent);
        return view;
    };
    screens.endless = [](AppContext& context, EndlessSession& session, Callback onNext,
                         QWidget* parent) -> QWidget* {
        return new blocks::EndlessView(session, std::move(onNext),
                                       {context.settings, context.bot, context.progress}, parent);
    };
    screens.adventureMap = [](AppContext& context, std::function<void(int)> onPlay, Callback onClose,
                              QWidget* parent) -> QWidget* {
        return new blocks::AdventureMapView(context.progress, context.sound, std::move(onPlay),
                                            std::move(onClose), true, parent);
    };
    return screens;
}

HomeView* ScreenFactory::home(AppContext& context, HomeView::Links links, QWidget* parent) const
{
    links.help = nullptr;
    if (help)
        links.help = [&context, build = help](Callback onClose) {
            return build(context, std::move(onClose), nullptr);
        };
    return new HomeView(context.homeServices(), std::move(links), parent);
}
