// The screens the readability checks walk (home on both sides of its switch, settings, the game
// screen with its bot banner and pause card, help, the first-run picker, an Endless run and the
// Adventure map), each built for the look and
// language in force at a window size, and the texts a screen draws as it is
// painted. A new screen joins every check with one line in screens().
#pragma once

#include "app/screen_factory.h"
#include "app_fixture.h"
#include "ui/kit/text.h"

#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace readable {

// One built screen: the fixture it runs on and the widget shown in the window.
struct BuiltScreen {
    std::unique_ptr<apptest::AppFixture> fixture;
    ScreenFactory screens = ScreenFactory::standard(); // a home keeps a reference to the one it is given
    std::unique_ptr<GameSession> session;
    std::unique_ptr<EndlessSession> endless;
    std::unique_ptr<QWidget> widget;
};

struct Screen {
    const char* name;
    std::function<void(BuiltScreen&)> build; // sets widget (and a session when it needs one)
};

const std::vector<Screen>& screens();

// Builds a screen in a language and look, shown at `size` with layouts settled.
// The caller holds reduced motion on (a uitest::ReduceMotionScope) so sheets
// and cards stand at their ends, as a player sees them after their entrance.
BuiltScreen show(const Screen& screen, const QString& language, Look look, QSize size);

// A text drawn while the screen was painted, placed in the screen's coordinates.
struct PlacedText {
    QString text;
    QString widget; // object name or class of the widget that drew it
    const QWidget* source = nullptr;
    QRectF box; // the area it takes, in screen coordinates
    QFont font;
    QBrush brush;
    bool cut = false;
    bool onSurface = false;
};

// Paints the screen into an image (texts painted when `withTexts`) and lists
// every text drawn.
QImage paint(QWidget& screen, bool withTexts, std::vector<PlacedText>* texts = nullptr);

// A widget's name for messages: object name, else class name, with its parent's.
QString describe(const QWidget* widget);

} // namespace readable
