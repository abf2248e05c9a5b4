// The end cards' revive offer: the primary "Revive (100 coins)" button over a
// short note on what it does. Below 100 coins the button is shown disabled,
// so a press that could not pay is never taken for one that did.
#pragma once

#include <QWidget>
#include <functional>

namespace puzzle {
class CardButton;
}

namespace modes {

class EndlessReviveButton : public QWidget {
    Q_OBJECT

  public:
    EndlessReviveButton(bool affordable, std::function<void()> revive, QWidget* parent = nullptr);

    void setAffordable(bool affordable);
    bool affordable() const;
    puzzle::CardButton* button() const { return m_button; }

  private:
    puzzle::CardButton* m_button;
};

} // namespace modes
