// The round icon button of the screens' bars: a glossy circle in a tint with a
// white symbol (or a spinner while busy) and, in the seniors look, its label
// written under it. Faded while disabled.
#pragma once

#include "ui/kit/button.h"
#include "ui/kit/face_cache.h"
#include "ui/kit/timeline.h"

#include <QColor>
#include <string>

namespace controls {

class RoundButton : public kit::Button {
    Q_OBJECT

  public:
    RoundButton(std::string symbol, const QString& label, const QColor& tint, QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool busy() const { return m_busy; }
    const std::string& symbol() const { return m_symbol; }
    int faceRenders() const { return m_face.renders(); }
    // Re-reads the look's sizes.
    void refreshLook();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintFace(QPainter& painter, const QRectF& rect) override;

  private:
    bool captioned() const;
    qreal captionWidth() const;
    void paintBody(QPainter& painter, const QRectF& rect);

    std::string m_symbol;
    QString m_label;
    QColor m_tint;
    bool m_busy = false;
    kit::Timeline m_spin;
    kit::FaceCache m_face;
};

} // namespace controls
