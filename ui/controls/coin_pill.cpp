// The coin pill.
#include "ui/controls/coin_pill.h"

#include "session/localization.h"

namespace controls {

// Turns a coin count into a complete pill face and an accessible name on every change, starting
// from zero so the pill has a face before its first real count.
CoinPill::CoinPill(QWidget* parent) : IconPill(parent)
{
    setCoins(0);
}

QString CoinPill::label(long long coins)
{
    return l10n::qtr("coins") + QLatin1Char(' ') + QString::number(coins);
}

void CoinPill::setCoins(long long coins)
{
    m_coins = coins;
    setAccessibleName(label(coins));
    PillFace face;
    face.text = QString::number(coins);
    // The pill is sized for the figure itself, so it grows when 99 becomes 100.
    face.widest = face.text;
    face.symbol = "circle.hexagongrid.fill";
    face.symbolBase = 17;
    face.symbolRoom = 1.1;
    face.symbolDrawn = 1;
    face.symbolColor = QColor(255, 226, 122);
    face.symbolShadow = true;
    face.textBase = 17;
    face.padding = 13;
    face.body = QColor(30, 58, 140);
    setFace(std::move(face));
}

} // namespace controls
