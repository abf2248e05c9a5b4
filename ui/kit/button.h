// The base of every pressable control: a button whose face is painted by a
// subclass, shrunk a little while pressed and faded while disabled, with no
// native chrome. Tab reaches it (a mouse press does not take the keyboard),
// Space and Enter press it, and while it holds keyboard focus it draws the
// kit's focus ring.
#pragma once

#include <QAbstractButton>

namespace kit {

class Button : public QAbstractButton {
    Q_OBJECT

  public:
    explicit Button(QWidget* parent = nullptr);

    void setDisabledOpacity(qreal opacity); // default 0.4
    void setPressedScale(qreal scale);      // default 0.96
    // Extra opacity the owner applies in every state (e.g. a booster it can't afford).
    void setContentOpacity(qreal opacity);
    qreal contentOpacity() const { return m_contentOpacity; }

    // The opacity and scale the face is drawn with in the current state.
    qreal faceOpacity() const;
    qreal faceScale() const;
    // Whether the focus ring is drawn: focus that was not taken by a mouse press.
    bool showsFocusRing() const { return hasFocus() && m_ring; }

  protected:
    // Paints the face into `rect` (the widget's rectangle); the painter already
    // carries the state's opacity and scale.
    virtual void paintFace(QPainter& painter, const QRectF& rect) = 0;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The corner radius of the focus ring, which follows the widget's edge.
    virtual qreal focusRingRadius() const;

  private:
    qreal m_disabledOpacity = 0.4;
    qreal m_pressedScale = 0.96;
    qreal m_contentOpacity = 1.0;
    bool m_ring = false;
};

} // namespace kit
