// The screens of this program: the puzzle game screen and the help screen.
// The help is also handed to the game screen for its own help sheets and the
// first level's walkthrough.
#include "app/screen_factory.h"

#include "app/app_context.h"
#include "session/app_settings.h"
#include "ui/help/help_entry.h"
#include "ui/puzzle/game_view.h"
#include "ui/puzzle/help_hooks.h"

ScreenFactory ScreenFactory::standard()
{
    puzzle::HelpHooks& hooks = puzzle::helpHooks();
    hooks.helpView = [](const Level* level, std::function<void()> onDone) {
        return help::makeHelpView(level, std::move(onDone), AppContext::shared().settings.symbols());
    };
    hooks.dragDemo = [](qreal cellPoints) {
        return help::makeDragDemo(cellPoints, AppContext::shared().settings.symbols());
    };

    ScreenFactory screens;
    screens.game = [](AppContext& context, GameSession& session, Callback onClose, Callback onNext, QWidget* parent) {
        puzzle::GameView::Services services{context.settings, context.bot, context.progress, context.sound,
                                            context.scheduler};
        return new puzzle::GameView(session, std::move(onClose), std::move(onNext), services, parent);
    };
    screens.help = [](Callback onClose, QWidget* parent) {
        QWidget* view = help::makeHelpView(nullptr, std::move(onClose), AppContext::shared().settings.symbols());
        view->setParent(parent);
        return view;
    };
    return screens;
}
