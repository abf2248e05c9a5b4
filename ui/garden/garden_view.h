// The lantern garden as a widget: the picture (ui/theme/garden_art.h) at a
// fixed aspect, as wide as its layout allows. It reads how many levels are
// lit; it claims and changes nothing.
#pragma once

#include "ui/theme/garden_art.h"

#include <QWidget>

class GardenView : public QWidget {
    Q_OBJECT
  public:
    GardenView(int lit, qreal aspect, QWidget* parent = nullptr);
    int lit() const { return m_lit; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int m_lit;
    qreal m_aspect;
};
