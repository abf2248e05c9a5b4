// The full-width action button of a card: green and larger for the primary
// choice, blue for the others. The primary choice takes the keyboard as its
// card comes.
#pragma once

#include "ui/theme/candy_button.h"

namespace controls {

class CardButton : public theme::CandyButton {
    Q_OBJECT

  public:
    CardButton(const QString& title, bool primary, QWidget* parent = nullptr);
    bool primary() const { return m_primary; }

  private:
    bool m_primary;
};

} // namespace controls
