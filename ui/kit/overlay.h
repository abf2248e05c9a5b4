// Layers laid over a whole screen: an Overlay dims what is under it, blocks
// its input and fades in and out; a card centres a panel on it; a sheet slides
// a panel down from the top edge. Fades follow the kit's clock and can be
// switched off (reduce motion) so tests see the end state at once.
#pragma once

#include "ui/kit/motion.h"
#include "ui/kit/timeline.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace kit {

class Overlay : public QWidget {
    Q_OBJECT

  public:
    // Covers `host` entirely and follows its size.
    explicit Overlay(QWidget* host);

    void setDimColor(const QColor& color);
    // The content widget, centred (card) or at the top (sheet), at most maxWidth wide.
    void setPanel(QWidget* panel, int maxWidth = 360, int margin = 24);
    QWidget* panel() const { return m_panel; }
    void setSheetStyle(bool sheet);

    void present();         // fade in (or slide in, for a sheet)
    void dismiss();         // fade out, then hide and emit dismissed()
    qreal presence() const; // 0 hidden .. 1 fully shown, at the clock's now
    // Between dismiss() and the end of the fade. A leaving panel takes no
    // press, so a button pressed twice in a row acts once.
    bool leaving() const { return m_leaving; }
    // Whether `widget` sits on an overlay that is leaving.
    static bool leavingAround(const QWidget* widget);

    Timeline& timeline() { return m_timeline; }

  Q_SIGNALS:
    void dismissRequested(); // Escape, or a click outside a sheet's panel
    void dismissed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void layoutPanel();
    void onTick(double now);

    QPointer<QWidget> m_host;
    QPointer<QWidget> m_panel;
    QColor m_dim{0, 0, 0, 128};
    int m_maxWidth = 360;
    int m_margin = 24;
    bool m_sheet = false;
    bool m_leaving = false;
    AnimatedValue m_presence{0};
    Timeline m_timeline;
};

} // namespace kit
