// The red strip that announces a hard level, across the whole width. It
// springs in from the leading edge and fades out again.
#pragma once

#include "ui/kit/motion.h"
#include "ui/kit/timeline.h"

#include <QWidget>

namespace puzzle {

class HardBanner : public QWidget {
    Q_OBJECT

  public:
    explicit HardBanner(QWidget* parent = nullptr);
    QString text() const;
    QSize sizeHint() const override;

    void present();
    void dismiss();
    qreal presence() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    kit::AnimatedValue m_presence{0};
    bool m_leaving = false;
    kit::Timeline m_timeline;
};

} // namespace puzzle
