// The kept blur draws what Qt's own blur draws, and blurs again only when the widget under it changed.
#include "ui/kit/still_blur_effect.h"

#include <QGraphicsBlurEffect>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class Face : public QWidget {
  public:
    QColor color = QColor(200, 80, 40);

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect().adjusted(20, 30, -40, -10), color);
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(0, 0, width(), height());
    }
};

// A blurred face on a plain host, as a screen blurs its column under a card.
struct Blurred {
    QWidget host;
    Face* face = new Face;
    explicit Blurred(QGraphicsBlurEffect* effect)
    {
        host.resize(200, 160);
        face->setParent(&host);
        face->setGeometry(20, 10, 150, 120);
        effect->setBlurRadius(3);
        effect->setBlurHints(QGraphicsBlurEffect::QualityHint);
        face->setGraphicsEffect(effect);
    }
    QImage picture()
    {
        QImage image(host.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(30, 40, 60));
        host.render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    }
};

TEST(StillBlurEffect, DrawsWhatTheBlurDrawsAndBlursAgainOnlyForAChangedWidget)
{
    Blurred plain(new QGraphicsBlurEffect);
    auto* still = new kit::StillBlurEffect;
    Blurred kept(still);
    EXPECT_EQ(kept.picture(), plain.picture());
    EXPECT_EQ(kept.picture(), plain.picture());
    EXPECT_EQ(still->blurs(), 1);
    kept.face->color = QColor(40, 160, 90);
    plain.face->color = kept.face->color;
    EXPECT_EQ(kept.picture(), plain.picture());
    EXPECT_EQ(still->blurs(), 2);
}

} // namespace
