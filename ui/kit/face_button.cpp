// Function-painted buttons and boxes.
#include "ui/kit/face_button.h"

#include <QPainter>

// Lets a painting function supply the face of a button or a plain widget, while the size given at
// construction drives the layout through size hints and policies. Both turn antialiasing on before
// they call the function.
FaceButton::FaceButton(QSize size, FacePainter paint, QWidget* parent)
    : kit::Button(parent), m_size(size), m_paint(std::move(paint))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void FaceButton::setStretchWidth(bool stretch)
{
    m_stretch = stretch;
    setSizePolicy(stretch ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
}

QSize FaceButton::minimumSizeHint() const
{
    // While stretching, the layout may squeeze the width below the hint, down to zero.
    return m_stretch ? QSize(0, m_size.height()) : m_size;
}

void FaceButton::paintFace(QPainter& painter, const QRectF& rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    m_paint(painter, rect);
}

PaintedBox::PaintedBox(QSize size, FacePainter paint, QWidget* parent)
    : QWidget(parent), m_size(size), m_paint(std::move(paint))
{
    // A default QSize is invalid and leaves the widget's ordinary policy, so the layout can resize
    // the box.
    if (size.isValid())
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PaintedBox::sizeHint() const
{
    // Without a size of its own the box is as large as its layout asks.
    return m_size.isValid() ? m_size : QWidget::sizeHint();
}

void PaintedBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_paint(painter, QRectF(rect()));
}
