// The cards of the home screen's puzzle section and the header's controls:
// the continue card, the daily puzzle card, the garden card, the bot card,
// the coin pill and the round header buttons. Each is built for one state and
// one width; the home screen builds them again when anything they show changes.
#pragma once

#include "ui/home/home_rules.h"
#include "ui/theme/sizes.h"

#include <functional>
#include <string>

class BotSettings;
class FaceButton;
class QWidget;
namespace theme {
class CandyButton;
}

namespace home {

FaceButton* continueCard(const Sizes& sizes, int level, bool anyWon, QWidget* parent);
// `playable`: the bank holds today's puzzle; without it the card offers no Play and is disabled.
FaceButton* dailyCard(const Sizes& sizes, bool done, std::int64_t streak, bool playable, QWidget* parent);
FaceButton* gardenCard(const Sizes& sizes, const GardenProgress& garden, QWidget* parent);
// The bot card for a column of `width`; its start button runs onStart.
QWidget* botCard(const Sizes& sizes, qreal width, BotSettings& bot, std::function<void()> onStart,
                 QWidget* parent);

QWidget* coinPill(const Sizes& sizes, std::int64_t coins, QWidget* parent);
theme::CandyButton* roundButton(const Sizes& sizes, const std::string& symbol, const QString& label,
                                const QColor& tint, QWidget* parent);

} // namespace home
