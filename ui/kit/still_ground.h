// The still ground of a widget that redraws often over ancestors that do not move: while what the window
// paints under the widget is opaque, the widget keeps a picture of it, paints that first and declares
// itself opaque, so a frame of its own repaints nothing beneath it (the screen under a card, a blurred
// column behind it, the backdrop). The picture is the parent's own pixels and, where they leave the
// ground uncovered, those of the ancestors and of the widgets they lay beneath, so what shows is
// unchanged. It is opaque only for the frames it asks for; whenever a graphics effect above may blend it
// with what lies under it, a sibling lies under it, or it moves, it stays transparent.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <vector>

class QGraphicsEffect;
class QPainter;
class QWidget;

namespace kit {

class StillGround : public QObject {
  public:
    explicit StillGround(QWidget* widget);

    // Before a frame of the widget's own: takes the picture of the ground when needed and makes the widget
    // opaque when the picture can stand for what is under it.
    void beforeFrame();
    // In the widget's paint event: paints the ground while the widget is opaque, then makes it
    // transparent again.
    void paint(QPainter& painter);
    // Back to a transparent widget that its parent paints under.
    void release();
    bool opaque() const;
    // The picture of the ground as last taken.
    const QImage& picture() const { return m_ground; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Key {
        QRect inWindow;
        QSize windowSize;
        bool operator==(const Key&) const = default;
    };

    Key currentKey() const;
    bool blendedAbove();
    bool siblingBeneath() const;
    void capture();

    QPointer<QWidget> m_widget;
    QImage m_ground;
    bool m_groundOpaque = false;
    Key m_key;
    std::vector<QPointer<QGraphicsEffect>> m_watched;
};

} // namespace kit
