// The level clock in a glossy pill: the time left (minutes:seconds, rounded
// up) that turns pink in the last ten seconds, or an infinity mark and
// "Relax" when no clock runs.
#pragma once

#include "ui/puzzle/face_cache.h"

#include <QWidget>

namespace puzzle {

class ClockPill : public QWidget {
    Q_OBJECT

  public:
    explicit ClockPill(QWidget* parent = nullptr);

    // `on` false shows the relaxed pill whatever `remaining` holds.
    void setClock(bool on, double remaining);
    static QString timeText(double remaining);
    bool urgent() const { return m_on && m_remaining <= 10; }
    QString text() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void paintPill(QPainter& painter) const;

    bool m_on = false;
    double m_remaining = 0;
    FaceCache m_face;
};

} // namespace puzzle
