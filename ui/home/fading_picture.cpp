// The picture that fades.
#include "ui/home/fading_picture.h"

#include "ui/kit/paint_bands.h"

#include <QPainter>

namespace home {

// Shows a pixmap at an opacity set from outside: each new value asks for a repaint, and at zero or
// below the repaint draws nothing.
FadingPicture::FadingPicture(QPixmap picture, QWidget* parent)
    : QWidget(parent), m_picture(std::move(picture))
{
}

void FadingPicture::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

void FadingPicture::paintEvent(QPaintEvent*)
{
    if (m_opacity <= 0)
        return;
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    kit::drawPixmapInBands(painter, QPointF(), m_picture);
}

} // namespace home
