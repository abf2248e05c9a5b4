// The screens the readability checks walk (home on both sides of its switch, settings, the game
// screen in play, with its bot banner and pause card and with its won card, help, the first-run picker, an
// Endless run and the Adventure map), each built for the look and language in force at a window size, and the
// texts a screen draws as it is painted. A new screen joins every check with one line in screens().
#pragma once

#include "app/screen_factory.h"
#include "app_fixture.h"
#include "tests/ui/layout_checks.h"
#include "ui/kit/text.h"

#include <QSize>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Test names carry the look; gtest prints it by its stored name too.
inline void PrintTo(Look look, std::ostream* out)
{
    *out << looks::rawValue(look);
}

namespace readable {

// One built screen: the fixture it runs on and the widget shown in the window.
struct BuiltScreen {
    std::unique_ptr<apptest::AppFixture> fixture;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<EndlessSession> endless;
    std::unique_ptr<QWidget> widget;
};

struct Screen {
    const char* name;
    std::function<void(BuiltScreen&)> build;      // sets widget (and a session when it needs one)
    std::function<void(BuiltScreen&)> shown = {}; // what the player does once the screen shows, if anything
    // Painted afresh rather than from kept faces, so the texts inside faces are measured too.
    bool afresh = false;
};

const std::vector<Screen>& screens();

// Builds a screen in a language and look, shown at `size` with layouts settled.
// The caller holds reduced motion on (a uitest::ReduceMotionScope) so sheets
// and cards stand at their ends, as a player sees them after their entrance.
BuiltScreen show(const Screen& screen, const QString& language, Look look, QSize size);

// The home screen in one language, look and window size, for the checks that page through it.
struct HomeCase {
    const char* language;
    Look look;
    QSize size;
};
std::vector<HomeCase> homeCases(std::initializer_list<Look> lookList);
std::string nameOf(const HomeCase& param); // "de_young_760"
inline void PrintTo(const HomeCase& param, std::ostream* out)
{
    *out << nameOf(param);
}

// The texts a screen draws as it is painted, and widget names for messages.
using uitest::describe;
using uitest::paint;
using uitest::PlacedText;

} // namespace readable
