// A button on the look's glossy body: an optional symbol and an optional
// title, in a row or stacked, with padding, on Candy of a colour, radius and
// shape. The screens' pills, card buttons, round buttons and segment buttons
// are configurations of it. Its face is kept as a picture until one of these
// changes, so a repaint around it (a card fading in over it) costs one blit.
#pragma once

#include "ui/kit/button.h"
#include "ui/kit/face_cache.h"
#include "ui/kit/text.h"
#include "ui/theme/candy.h"

#include <QString>
#include <string>

namespace theme {

class CandyButton : public kit::Button {
    Q_OBJECT

  public:
    explicit CandyButton(QWidget* parent = nullptr);

    void setCandy(const Candy& candy);
    const Candy& candy() const { return m_candy; }
    void setTitle(const QString& title, const kit::TextStyle& style);
    void setSymbol(const std::string& name, qreal points, const QColor& color = Qt::white);
    void setStacked(bool stacked, qreal spacing = 2); // symbol above title
    void setSpacing(qreal spacing);
    void setPadding(qreal horizontal, qreal vertical);
    // A square face of this side instead of the content's size (0 = content size).
    void setFaceSide(qreal side);
    void setFullWidth(bool full);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // How often the face has been drawn into its kept picture.
    int faceRenders() const { return m_face.renders(); }

  protected:
    void paintFace(QPainter& painter, const QRectF& rect) override;
    qreal focusRingRadius() const override;

  private:
    QSizeF contentSize() const;
    void paintContent(QPainter& painter, const QRectF& rect) const;
    // Something the face shows has changed: its kept picture is drawn again.
    void faceChanged();
    bool keepsFace(const QPainter& painter) const;
    QString sharedFaceKey() const;

    Candy m_candy{QColor(47, 79, 184), 16, false};
    QString m_title;
    kit::TextStyle m_style;
    std::string m_symbol;
    qreal m_symbolPoints = 17;
    QColor m_symbolColor{Qt::white};
    bool m_stacked = false;
    qreal m_spacing = 6;
    qreal m_padX = 16;
    qreal m_padY = 9;
    qreal m_faceSide = 0;
    bool m_fullWidth = false;
    kit::FaceCache m_face;
    quint64 m_faceVersion = 0;
};

} // namespace theme
