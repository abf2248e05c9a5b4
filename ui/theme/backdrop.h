// Full-window backdrops of each look — a sky for children, a dark aurora for
// young, a wooden wall for seniors — the wood texture layer, and ArtBackdrop,
// the widget every screen stands on. Backdrops are painted into an image once
// per look and size and then blitted.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>

class QPainter;

namespace theme {

// The look's backdrop stack in force, bottom first, filling `rect`.
void paintLookBackdrop(QPainter& painter, const QRectF& rect);
// The same, from a cache keyed by look and size (the aurora's blur is costly), with `veil` blended over it.
void paintLookBackdropCached(QPainter& painter, const QRectF& rect, const QColor& veil = Qt::transparent);

// The upper layers on their own.
void paintBubbleSky(QPainter& painter, const QRectF& rect);
void paintModernAurora(QPainter& painter, const QRectF& rect);

// The wood "wood_" + name laid over `rect` in tiles from its top-left corner, one texel per pixel, so
// the grain is as fine on a small control as on the wall. Returns false, drawing nothing, when there is
// no such wood.
bool paintWoodGrain(QPainter& painter, const QRectF& rect, const QString& name);

// Lays the wood texture over `shape` with multiply blending at `opacity`.
void paintWoodOver(QPainter& painter, const QPainterPath& shape, const QString& name, qreal opacity);

// The common screen background: the look's backdrop and, when enabled, a
// blurred, dimmed picture over it.
class ArtBackdrop : public QWidget {
    Q_OBJECT

  public:
    explicit ArtBackdrop(QWidget* parent = nullptr);
    // Every screen stands on one, so its going is when the screen's art may be given back.
    ~ArtBackdrop() override;

    void setImage(std::optional<QImage> image);
    // The screen picture "bg_" + name, read from disk only once the picture layer is shown: a screen
    // that keeps the layer off holds no decoded picture.
    void setImageName(const QString& name);
    void setBlur(qreal blur);
    void setDim(qreal dim);
    // The picture layer is off in every look; screens may turn it on.
    void setPictureShown(bool shown);
    // For screens that set text straight on the backdrop: lays the look's text veil over it.
    void setTextVeil(bool veil);

    // Paints the whole backdrop into `rect`.
    void paintBackdrop(QPainter& painter, const QRectF& rect);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const std::optional<QImage>& image();

    std::optional<QImage> m_image;
    QString m_imageName; // read into m_image when first needed
    qreal m_blur = 0;
    qreal m_dim = 0;
    bool m_pictureShown = false;
    bool m_textVeil = false;
    QImage m_blurred;
    QSize m_blurredFor;
};

} // namespace theme
