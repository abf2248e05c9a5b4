// A blur over a widget that keeps its last result. Qt's blur effect renders the widget it blurs and blurs
// it again on every repaint of anything over it, so a card animating above a blurred screen paid for both
// on each frame. This one still renders the widget, but blurs only when what it rendered has changed;
// the picture is the same as the plain effect's.
#pragma once

#include <QGraphicsBlurEffect>
#include <QImage>
#include <QPixmap>

namespace kit {

class StillBlurEffect : public QGraphicsBlurEffect {
  public:
    explicit StillBlurEffect(QObject* parent = nullptr);
    int blurs() const { return m_blurs; }

  protected:
    void draw(QPainter* painter) override;

  private:
    QImage m_source;
    QPoint m_offset;
    QPixmap m_blurred;
    int m_blurs = 0;
};

} // namespace kit
