// A row of equal segments of which one is selected, tinted in one colour: the
// settings' look picker and bot-speed picker.
// Picking a segment emits picked(); the owner stores the choice and calls
// setSelected, so the control never shows a choice that was not stored.
#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

class SegmentedControl : public QWidget {
    Q_OBJECT
  public:
    SegmentedControl(QStringList titles, qreal fontPoints, QWidget* parent = nullptr);

    void setSelected(int index);
    int selected() const { return m_selected; }
    // The selected segment's colour and the track's fill; the screen passes its look's.
    void setTint(const QColor& tint);
    void setFill(const QColor& fill);
    int count() const { return int(m_titles.size()); }
    // The centre of a segment, for tests and keyboard-free clicking.
    QPoint segmentCentre(int index) const;

    // Whether the focus ring is drawn: only for focus reached by the keyboard.
    bool showsFocusRing() const { return hasFocus() && m_keyboardFocus; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    void picked(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QRectF segmentRect(int index) const;
    QFont font() const;
    qreal titleScale() const;

    QStringList m_titles;
    qreal m_points;
    int m_selected = -1;
    QColor m_tint = Qt::white;
    QColor m_fill = QColor(255, 255, 255, 38);
    bool m_keyboardFocus = false;
};
