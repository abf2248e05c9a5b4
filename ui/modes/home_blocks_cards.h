// Faces of the home screen's Blocks cards: the classic and daily Endless
// cards, the Endless statistics line, the Adventure continue and map cards and
// the two help cards. Each face is built for one state and measures its height
// for a width, so the home screen can size a button or a box around it; the
// faces themselves hold no state and start nothing.
#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QPainter;

namespace modes {

// The home column's zoom and the look's scale: fonts and symbols follow both,
// lengths follow the zoom alone.
struct CardScale {
    qreal zoom = 1;
    qreal look = 1;

    qreal font(qreal base) const { return base * zoom * look; }
    qreal px(qreal base) const { return base * zoom; }
    // Room around a glossy card body for its drop shadow.
    QMarginsF shadowRoom() const { return QMarginsF(5 * zoom, 3 * zoom, 5 * zoom, 9 * zoom); }
};

struct CardFace {
    std::function<qreal(qreal width)> height;
    std::function<void(QPainter&, const QRectF&)> paint;
    QString accessibleName;
};

// `runScore`: the score of a saved run that is still going; `saved`: any saved
// run, also one that has ended.
CardFace endlessCard(const CardScale& scale, bool saved, std::optional<std::int64_t> runScore);
// `bestToday`: the best daily score of today, 0 when none.
CardFace endlessDailyCard(const CardScale& scale, std::int64_t bestToday,
                          std::optional<std::int64_t> runScore);
CardFace endlessStatsLine(const CardScale& scale, std::int64_t best, std::int64_t played,
                          std::int64_t bestCombo);
// The help card of a title key and its bullets prefix1..prefixN.
CardFace blocksHelpCard(const CardScale& scale, const char* titleKey, const char* bulletPrefix, int bullets);
// `goal`: the highest open Adventure level; `anyStars`: some level has been won.
CardFace adventureCard(const CardScale& scale, bool anyStars, int goal);
CardFace adventureMapCard(const CardScale& scale, std::int64_t stars, std::int64_t maxStars);

} // namespace modes
