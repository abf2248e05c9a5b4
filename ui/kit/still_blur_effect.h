// A blur over a widget that keeps its last result. Qt's blur effect renders the whole widget it blurs and
// blurs it again on every repaint of anything over it, so a card animating above a blurred screen paid
// for both on each frame. This one keeps the widget's rendering and renders again only the part being
// repainted, and blurs only when that part has changed; the picture is the same as the plain effect's.
// It knows its widget as its parent; on any other widget it renders the whole widget on each repaint.
#pragma once

#include "ui/kit/exp_blur.h"

#include <QGraphicsBlurEffect>
#include <QImage>
#include <QPointer>
#include <QRegion>

class QWidget;

namespace kit {

class StillBlurEffect : public QGraphicsBlurEffect {
  public:
    // `widget` is the widget the effect is set on.
    explicit StillBlurEffect(QWidget* widget = nullptr);
    int blurs() const { return m_blurs; }
    // Widget pixels rendered for the blur so far.
    qint64 renderedPixels() const { return m_renderedPixels; }

  protected:
    void draw(QPainter* painter) override;

  private:
    QWidget* ownWidget() const;
    void release();
    bool renderPart(QWidget& widget, const QRect& part);
    void blurSource();

    QImage m_source; // the widget and the blur's margin, at m_area in the widget's coordinates
    QImage m_before; // the source's pixels before the last render, for the part rendered
    QRect m_area;
    QImage m_blurred;
    ExpBlur m_blur; // Qt's blur, so the pictures stay those of the plain effect
    int m_blurs = 0;
    qint64 m_renderedPixels = 0;
};

} // namespace kit
