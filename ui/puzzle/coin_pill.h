// The player's coins in a glossy pill: a coin symbol and the count.
#pragma once

#include "ui/puzzle/face_cache.h"

#include <QWidget>

namespace puzzle {

class CoinPill : public QWidget {
    Q_OBJECT

  public:
    explicit CoinPill(QWidget* parent = nullptr);

    void setCoins(long long coins);
    long long coins() const { return m_coins; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void paintPill(QPainter& painter) const;

    long long m_coins = 0;
    FaceCache m_face;
};

} // namespace puzzle
