// A help scene playing in a widget: a looping demo of the scene's length,
// redrawn at most 30 times a second and held on the scene's still frame while
// motion is reduced.
#pragma once

// Qt comes first: moc then reads the standard headers the engine types need
// without tripping over their C++20 parts.
#include <QWidget>

#include "ui/help/demo_scene.h"
#include "ui/help/looping_demo.h"

namespace help {

class DemoView : public LoopingDemo {
    Q_OBJECT

  public:
    static constexpr double FRAME_INTERVAL = 1.0 / 30;

    // `cell` is points per cell: 28 on help cards, 40 in the first-level walkthrough.
    DemoView(DemoScene scene, qreal cell, QWidget* parent = nullptr);

    const DemoScene& scene() const { return m_scene; }
    qreal cell() const { return m_cell; }
    // Draw the colour-blind symbols on blocks (the player's setting).
    void setSymbols(bool on);
    bool symbols() const { return m_symbols; }

    // Room kept around the card for its shadow and for parts on their way out.
    int bleed() const;
    // Where the card lies inside the widget.
    QRectF cardRect() const;

    // Paints the frame at scene time t as the widget shows it (card at cardRect()).
    void paintAt(QPainter& painter, double t) const override;

    QSize sizeHint() const override;

  private:
    DemoScene m_scene;
    qreal m_cell;
    bool m_symbols = false;
};

} // namespace help
