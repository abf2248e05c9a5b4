// The Blocks side of the home screen: the Endless section (classic and daily
// Endless cards, the statistics line, the bot card, the help card) and the
// Adventure section (continue card, map card, bot card, help card), built from
// the player's data at the moment of building. Every start the player makes
// here turns the bot off first; only the bot cards turn it on.
#pragma once

#include "session/app_settings.h"
#include "ui/home/home_view.h"
#include "ui/theme/sizes.h"

#include <functional>

class QWidget;

namespace home {

// The section of `mode` for a column `width` wide.
QWidget* blocksSection(const HomeView::Services& services, AppSettings::BlocksMode mode, const Sizes& sizes,
                       qreal width, std::function<void(bool daily)> onEndless,
                       std::function<void(int adventure)> onAdventure, QWidget* parent);

} // namespace home
