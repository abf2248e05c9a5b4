// An on/off switch in the settings' style: a capsule track tinted when on and
// a white knob that slides across. Clicking or pressing Space toggles it; the
// owner stores the value and the switch shows what was stored.
#pragma once

#include <QAbstractButton>
#include <QColor>

class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
  public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    void setTint(const QColor& tint);
    QSize sizeHint() const override { return QSize(50, 30); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor m_tint = Qt::white;
};
