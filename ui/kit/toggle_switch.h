// An on/off switch in the settings' style: a capsule track tinted when on and
// a white knob that slides across. A click, Space, Enter or a screen reader's
// toggle action flips it, and each of them emits toggled(); the owner stores
// the value from that one signal.
#pragma once

#include "ui/kit/button.h"

#include <QColor>

class ToggleSwitch : public kit::Button {
    Q_OBJECT
  public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    void setTint(const QColor& tint);
    QSize sizeHint() const override { return QSize(50, 30); }

  protected:
    void paintFace(QPainter& painter, const QRectF& rect) override;
    qreal focusRingRadius() const override { return height() / 2.0; }

  private:
    QColor m_tint = Qt::white;
};
