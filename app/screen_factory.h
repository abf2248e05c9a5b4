// The screens the application shows: the home screen, the puzzle game screen,
// the help screen and the block-placing screens. RootView asks this factory for
// them, and the home for its help, so tests can hand in stand-ins.
#pragma once

#include "ui/home/home_view.h"

#include <functional>

class EndlessSession;
class GameSession;
class QWidget;
struct AppContext;

struct ScreenFactory {
    using Callback = std::function<void()>;

    // The game screen for a running session; onNext goes on after a win.
    std::function<QWidget*(AppContext&, GameSession&, Callback onClose, Callback onNext, QWidget* parent)>
        game;
    // The help screen with every topic.
    std::function<QWidget*(AppContext&, Callback onClose, QWidget* parent)> help;

    // The block-placing modes. The screen of a run leaves through its session's
    // close(); onNext goes on to the next Adventure level (empty for classic and
    // daily runs).
    std::function<QWidget*(AppContext&, EndlessSession&, Callback onNext, QWidget* parent)> endless;
    std::function<QWidget*(AppContext&, std::function<void(int)> onPlay, Callback onClose, QWidget* parent)>
        adventureMap;

    // The home screen over the context, starting games through the starts of
    // `links`; its help sheet shows this factory's help screen (none without one).
    HomeView* home(AppContext& context, HomeView::Links links, QWidget* parent = nullptr) const;

    // The screens this program has.
    static ScreenFactory standard();
};
