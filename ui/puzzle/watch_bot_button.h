// The green square that lets the bot play the level: a play mark over the
// words "Watch it play" (up to two lines).
#pragma once

#include "ui/kit/button.h"
#include "ui/kit/face_cache.h"

namespace puzzle {

class WatchBotButton : public kit::Button {
    Q_OBJECT

  public:
    explicit WatchBotButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    int faceRenders() const { return m_face.renders(); }

  protected:
    void paintFace(QPainter& painter, const QRectF& rect) override;

  private:
    void paintBody(QPainter& painter, const QRectF& rect) const;
    kit::FaceCache m_face;
};

} // namespace puzzle
