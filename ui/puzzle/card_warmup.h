// Draws ahead, between frames, the cards a game screen is likely to show, so
// the frame a card first comes in lays its parts down rather than drawing
// them: each card is built off screen at the width it will have and every
// part of it painted once into a scratch picture at the screen's pixel ratio,
// which fills the caches the parts share with the card that comes later (the
// panel's body and shadow, the buttons' faces, the texts' shadows and fonts,
// the stars, the mascot's pose). A guess that misses costs only its drawing.
// A card that comes with its screen (the first level's walkthrough) is drawn
// among the soon steps that a screen change waits for.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace puzzle {

class CardWarmup {
  public:
    using Builder = std::function<QWidget*()>;

    // Queues the drawing of the cards `builders` make, `width` wide at pixel ratio `ratio`, one part a step
    // on kit::DrawAhead while `owner` lives; `soon` for a card that shows within a frame or two (one coming
    // with its screen), whose steps then go among kit::DrawAhead's soon ones.
    static void start(QObject* owner, std::vector<Builder> builders, int width, qreal ratio,
                      bool soon = false);

  private:
    struct Run;
    static void step(const std::shared_ptr<Run>& run);
};

} // namespace puzzle
