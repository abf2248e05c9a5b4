// Small building blocks the screens are made of: a button and a plain widget
// whose faces are painted by a function, so a card is one painting function
// over the kit's drawing calls, sized once by its owner.
#pragma once

#include "ui/kit/button.h"

#include <QWidget>

#include <functional>

using FacePainter = std::function<void(QPainter&, const QRectF&)>;

class FaceButton : public kit::Button {
    Q_OBJECT
  public:
    FaceButton(QSize size, FacePainter paint, QWidget* parent = nullptr);
    // Width follows the layout (the given width is only the hint); the height is fixed.
    void setStretchWidth(bool stretch);
    QSize sizeHint() const override { return m_size; }
    QSize minimumSizeHint() const override;

  protected:
    void paintFace(QPainter& painter, const QRectF& rect) override;

  private:
    QSize m_size;
    FacePainter m_paint;
    bool m_stretch = false;
};

class PaintedBox : public QWidget {
    Q_OBJECT
  public:
    PaintedBox(QSize size, FacePainter paint, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    const FacePainter& facePainter() const { return m_paint; }

  private:
    QSize m_size;
    FacePainter m_paint;
};
