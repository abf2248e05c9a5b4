// A home card whose face is drawn once and then laid down as a kept picture. The home's cards are drawn
// from values fixed when the card is built (the column is built again when any of them changes), yet a
// scroll, a sheet sliding over the column or a screen sliding over home repaints every card under it
// again, at four times the pixels on a high-density screen. A card given a shared key (everything its
// face shows) also finds the picture a card of the home built before drew, so home coming back after a
// game lays its cards down rather than drawing them anew.
#pragma once

#include "ui/kit/face_button.h"
#include "ui/kit/face_cache.h"

#include <QString>
#include <initializer_list>

struct Sizes;

namespace home {

// A shared key: the kind of card and every value its face is drawn from, with the sizes and the look.
QString faceKey(const char* kind, const Sizes& sizes, std::initializer_list<QString> values);

class KeptFaceButton : public FaceButton {
    Q_OBJECT
  public:
    KeptFaceButton(QSize size, FacePainter paint, QString sharedKey = {}, QWidget* parent = nullptr);
    // Drawings of the face so far.
    int faceRenders() const { return m_face.renders(); }
    // Draws the face as the card at rest will show it on a screen of `deviceRatio`, ahead, into its own
    // picture and the pictures cards share.
    void drawFaceAhead(qreal deviceRatio);

  protected:
    void paintFace(QPainter& painter, const QRectF& rect) override;

  private:
    kit::FaceCache m_face;
    QString m_shared;
};

} // namespace home
