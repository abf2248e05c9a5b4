// A booster's button on the block-placing screen: the booster's symbol and name on a glossy body in its
// colour, gold with a white ring and a little larger while armed, with a red badge of the stock or, when
// none is owned, a gold price tag. It is faded while the player can neither use nor buy one. It shows
// what it is given and reports clicks; arming and buying are the session's.
#pragma once

#include "session/booster.h"
#include "ui/kit/button.h"
#include "ui/kit/face_cache.h"

namespace blocks {

class EndlessBoosterButton : public kit::Button {
    Q_OBJECT

  public:
    static constexpr double UNAFFORDABLE_OPACITY = 0.45;

    explicit EndlessBoosterButton(Booster booster, QWidget* parent = nullptr);

    Booster booster() const { return m_booster; }
    void setState(bool armed, long long stock, long long coins);
    void setScale(double scale);
    bool armed() const { return m_armed; }
    bool affordable() const;

    // The face's size without the room for the badge and the shadow, and the whole button's, at a scale.
    static QSizeF faceSizeAt(double scale);
    static QSize sizeAt(double scale);
    QSizeF faceSize() const { return faceSizeAt(m_scale); }
    QSize sizeHint() const override { return sizeAt(m_scale); }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintFace(QPainter& painter, const QRectF& rect) override;

  private:
    void paintBody(QPainter& painter, const QRectF& rect) const;
    void paintBadge(QPainter& painter, const QRectF& face) const;
    QRectF faceRect(const QRectF& rect) const;

    Booster m_booster;
    bool m_armed = false;
    long long m_stock = 0;
    long long m_coins = 0;
    double m_scale = 1;
    kit::FaceCache m_face;
};

} // namespace blocks
