// Faces of the home screen's Blocks cards: the classic and daily Endless
// cards, the Endless statistics line, the Adventure continue and map cards and
// the two help cards. Each face is built for one state and measures its height
// for a width, so the home screen can size a button or a box around it; the
// faces themselves hold no state and start nothing.
#pragma once

#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QPainter;
struct Sizes;

namespace home {

struct CardFace {
    std::function<qreal(qreal width)> height;
    std::function<void(QPainter&, const QRectF&)> paint;
    QString accessibleName;
};

// `runScore`: the score of a saved run that is still going; `saved`: any saved
// run, also one that has ended.
CardFace endlessCard(const Sizes& scale, bool saved, std::optional<std::int64_t> runScore);
// `bestToday`: the best daily score of today, 0 when none.
CardFace endlessDailyCard(const Sizes& scale, std::int64_t bestToday, std::optional<std::int64_t> runScore);
CardFace endlessStatsLine(const Sizes& scale, std::int64_t best, std::int64_t played, std::int64_t bestCombo);
// The help card of a title key and its bullets prefix1..prefixN.
CardFace blocksHelpCard(const Sizes& scale, const char* titleKey, const char* bulletPrefix, int bullets);
// `goal`: the highest open Adventure level; `anyStars`: some level has been won.
CardFace adventureCard(const Sizes& scale, bool anyStars, int goal);
CardFace adventureMapCard(const Sizes& scale, std::int64_t stars, std::int64_t maxStars);

} // namespace home
