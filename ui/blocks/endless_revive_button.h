// The end cards' revive offer: the primary "Revive (100 coins)" button over a
// short note on what it does. Below 100 coins the button stays enabled, so it
// can still be reached and is still announced, but it is dimmed and a press
// does nothing: no coins are spent and the run is not revived.
#pragma once

#include <QWidget>
#include <functional>

namespace controls {
class CardButton;
}

namespace blocks {

class EndlessReviveButton : public QWidget {
    Q_OBJECT

  public:
    static constexpr double UNAFFORDABLE_OPACITY = 0.5;

    EndlessReviveButton(bool affordable, std::function<void()> revive, QWidget* parent = nullptr);

    void setAffordable(bool affordable);
    bool affordable() const;
    controls::CardButton* button() const { return m_button; }

  private:
    controls::CardButton* m_button;
    bool m_affordable = false;
};

} // namespace blocks
