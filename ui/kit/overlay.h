// Layers laid over a whole screen: an Overlay dims what is under it, blocks
// its input and fades in and out; a card centres a panel on it; a sheet slides
// a panel down from the top edge. Fades follow the kit's clock and can be
// switched off (reduce motion) so tests see the end state at once. While it is
// up it holds the keyboard: its panel's primary or first control takes it as it
// comes, a plain key pressed inside it reaches its panel and never a shortcut
// of the screen behind it, and Tab walks only its panel. Screen readers meet
// its panel as a dialog named by its title, and nothing of the screen behind
// it. When it leaves, the keyboard goes back to the control that held it before.
#pragma once

#include "ui/kit/keyboard_return.h"
#include "ui/kit/motion.h"
#include "ui/kit/timeline.h"

#include <QColor>
#include <QList>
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
    // Plain keys that ask for dismissal as Escape does (P on a pause card).
    void setDismissKeys(QList<int> keys) { m_dismissKeys = std::move(keys); }

    void present(); // fade in (or slide in, for a sheet)
    void dismiss(); // fade out, then hide and emit dismissed()
    // Gives the keyboard to the panel's primary or first control (to the overlay when it has none),
    // unless a control of the panel holds it already.
    void takeKeyboard();
    qreal presence() const; // 0 hidden .. 1 fully shown, at the clock's now
    bool isLeaving() const { return m_leaving; }
    // Where the keyboard goes back to when the overlay leaves.
    const KeyboardReturn& keyboardReturn() const { return m_keyboardReturn; }

    Timeline& timeline() { return m_timeline; }

  Q_SIGNALS:
    void dismissRequested(); // Escape, or a click outside a sheet's panel
    void dismissed();
    // The panel starts or stops being drawn faded (through an opacity effect, over the fade).
    void panelFading(bool fading);

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void layoutPanel();
    void onTick(double now);

    QPointer<QWidget> m_host;
    QPointer<QWidget> m_panel;
    KeyboardReturn m_keyboardReturn;
    QColor m_dim{0, 0, 0, 128};
    int m_maxWidth = 360;
    int m_margin = 24;
    bool m_sheet = false;
    QList<int> m_dismissKeys;
    bool m_leaving = false;
    bool m_fading = false;
    bool m_fadingTold = false; // panelFading has been emitted since the panel was set
    AnimatedValue m_presence{0};
    Timeline m_timeline;
};

} // namespace kit
