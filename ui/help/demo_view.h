// A help scene playing in a widget: redrawn at most 30 times a second, in
// step with the wall clock so every copy of a scene shows the same moment,
// and held on the scene's still frame while motion is reduced.
#pragma once

// Qt comes first: moc then reads the standard headers the engine types need
// without tripping over their C++20 parts.
#include <QImage>
#include <QWidget>

#include "ui/help/demo_scene.h"
#include "ui/kit/timeline.h"

namespace help {

class DemoView : public QWidget {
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

    // The scene time on screen now: the still frame while motion is reduced,
    // else the timeline clock's time modulo the loop.
    double currentTime() const;
    // Room kept around the card for its shadow and for parts on their way out.
    int bleed() const;
    // Where the card lies inside the widget.
    QRectF cardRect() const;

    // Paints the frame at scene time t as the widget shows it (card at cardRect()).
    void paintAt(QPainter& painter, double t) const;
    QImage renderAt(double t, qreal scale = 1) const;

    kit::Timeline& timeline() { return m_timeline; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void onTick();

    DemoScene m_scene;
    qreal m_cell;
    bool m_symbols = false;
    bool m_paintedStill = false;
    kit::Timeline m_timeline;
};

} // namespace help
