// A row of equal segments of which one is selected, tinted in one colour: the
// settings' look picker and bot-speed picker.
// Each segment is a button of its own, exclusive with its neighbours, so Tab
// reaches the control once, at its selected segment, the arrows move the
// choice, and a screen reader sees the segments as radio buttons with the
// selected one checked. A click, a key
// or a screen reader's action on a segment emits picked(); the owner stores
// the choice and calls setSelected, so the control shows what was stored.
#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

class QAbstractButton;

class SegmentedControl : public QWidget {
    Q_OBJECT
  public:
    SegmentedControl(QStringList titles, qreal fontPoints, QWidget* parent = nullptr);

    void setSelected(int index);
    int selected() const;
    // The selected segment's colour and the track's fill; the screen passes its look's.
    void setTint(const QColor& tint);
    void setFill(const QColor& fill);
    QColor tint() const { return m_tint; }
    int count() const { return int(m_titles.size()); }
    QAbstractButton* segment(int index) const;
    // The centre of a segment, in the control's coordinates.
    QPoint segmentCentre(int index) const;

    // Whether a segment draws the focus ring: only for focus reached by the keyboard.
    bool showsFocusRing() const;

    // The font, and the one scale every title is drawn at so that none stands out smaller.
    QFont titleFont() const;
    qreal cornerRadius() const { return height() / 2.6; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    void picked(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QRectF segmentRect(int index) const;
    QFont font() const;
    qreal titleScale() const;

    QStringList m_titles;
    qreal m_points;
    QList<QAbstractButton*> m_segments;
    QColor m_tint = Qt::white;
    QColor m_fill = QColor(255, 255, 255, 38);
    bool m_applying = false;
};
