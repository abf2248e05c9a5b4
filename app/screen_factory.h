// The screens the application shows but does not build itself: the puzzle
// game screen, the help screen, and the block-placing screens with their home
// section. RootView and HomeView ask this factory for them, so tests can hand
// in stand-ins.
#pragma once

#include <QString>

#include <functional>
#include <optional>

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

    // The block-placing modes.
    std::function<QWidget*(AppContext&, bool daily, std::optional<int> adventureLevel, Callback onClose,
                           Callback onNext, QWidget* parent)>
        endless;
    std::function<QWidget*(AppContext&, std::function<void(int)> onPlay, Callback onClose, QWidget* parent)>
        adventureMap;
    // The cards of the home's "endless" or "adventure" section, for a column
    // `width` wide that the home enlarges by `zoom`.
    std::function<QWidget*(AppContext&, const QString& mode, qreal zoom, qreal width,
                           std::function<void(bool)> onEndless, std::function<void(int)> onAdventure,
                           QWidget* parent)>
        blocksSection;

    // The screens this program has.
    static ScreenFactory standard();
};
