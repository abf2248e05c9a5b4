// The player's coins in a glossy pill: a coin symbol and the count.
#pragma once

#include "ui/controls/icon_pill.h"

namespace controls {

class CoinPill : public IconPill {
    Q_OBJECT

  public:
    explicit CoinPill(QWidget* parent = nullptr);

    void setCoins(long long coins);
    long long coins() const { return m_coins; }
    // What screen readers hear for a count of coins, wherever the count is shown.
    static QString label(long long coins);

  private:
    long long m_coins = 0;
};

} // namespace controls
