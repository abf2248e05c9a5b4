// A painted part of a home card (the bot card's ground and texts, the coin count, the Endless notes)
// that keeps its picture, as the home's cards do: drawn from values fixed when the column is built, it is
// drawn once and laid down on every repaint a scroll or a sheet over the column brings.
#pragma once

#include "ui/kit/face_button.h"
#include "ui/kit/face_cache.h"

#include <QString>

namespace home {

class KeptPaintedBox : public PaintedBox {
    Q_OBJECT
  public:
    // `sharedKey`, as a card's: everything it shows, so a home built again finds the picture.
    KeptPaintedBox(QSize size, FacePainter paint, QString sharedKey = {}, QWidget* parent = nullptr);
    // Drawings of the face so far.
    int faceRenders() const { return m_face.renders(); }
    // Draws the face on a screen of `deviceRatio` ahead, into its own picture and the pictures the home's
    // parts share.
    void drawFaceAhead(qreal deviceRatio);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    kit::FaceCache m_face;
    QString m_shared;
};

} // namespace home
