// A glossy pill holding a symbol and a figure in digits of equal width: the
// one drawing behind the clock pill and the coin pill, which differ only in
// their symbol, colours, text size and text. Sizes are base points times the
// look's scale, read each time the pill is measured or painted.
#pragma once

#include "ui/kit/face_cache.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace controls {

struct PillFace {
    QString text;
    QString widest; // the text the pill is sized for, so the pill does not twitch as digits change
    const char* symbol = "";
    qreal symbolBase = 14; // the symbol's base size in points
    qreal symbolRoom = 1;  // width kept for the symbol, times its size
    qreal symbolDrawn = 1; // size the symbol is drawn at, times its size
    QColor symbolColor = Qt::white;
    bool symbolShadow = false; // a faint dark copy one point below
    qreal textBase = 17;
    qreal padding = 14; // from the body's ends to the symbol and to the text
    QColor body;
};

class IconPill : public QWidget {
    Q_OBJECT

  public:
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    int faceRenders() const { return m_cache.renders(); }

  protected:
    explicit IconPill(QWidget* parent = nullptr);
    // Shows a new face; the pill asks for a new size when its text changes.
    void setFace(PillFace face);
    const PillFace& face() const { return m_face; }
    void paintEvent(QPaintEvent* event) override;

  private:
    void paintPill(QPainter& painter) const;
    QString sharedKey() const;

    PillFace m_face;
    kit::FaceCache m_cache;
};

} // namespace controls
