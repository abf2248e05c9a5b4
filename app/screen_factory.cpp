// The screens of this program. The puzzle game screen is a plain stand-in
// until the game view is part of the build.
#include "app/screen_factory.h"

#include "app/placeholder_game.h"

ScreenFactory ScreenFactory::standard()
{
    ScreenFactory screens;
    screens.game = [](AppContext& context, GameSession& session, Callback onClose, Callback onNext, QWidget* parent) {
        return new PlaceholderGame(context, session, std::move(onClose), std::move(onNext), parent);
    };
    return screens;
}
