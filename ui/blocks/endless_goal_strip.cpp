// The goal strip.
#include "ui/blocks/endless_goal_strip.h"

#include "engine/adventure_level.h"
#include "session/localization.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/look_size.h"
#include "ui/kit/shapes.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text.h"
#include "ui/theme/palette.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace blocks {
namespace {

using kit::lookSize;

// Turns the state of an Adventure level into a goal count, the moves left and a progress bar, and
// paints them. GoalFigures::of does the counting; setState stores the result and starts the bar's
// easing, and the timeline's ticks then ask for repaints until the bar has settled. paintEvent
// goes through two kept pictures, each with a key built from what it shows, while paintStrip draws
// the same parts directly. Both painters take their geometry from row() and track(), so text and
// bar stay aligned.
constexpr double PAD_X = 6;
constexpr double SPACING = 6;
constexpr double BAR_HEIGHT = 8;
constexpr double MIN_GAP = 8;
const QColor ICE(127, 232, 255);
const QColor SKY(63, 169, 245);
const kit::Animation BAR_EASE = kit::Animation::timing(kit::Ease::easeOut, 0.3);

kit::TextStyle goalStyle()
{
    // Digits of equal width keep the text from shifting sideways as the count changes.
    return kit::roundedStyle(lookSize(22), kit::Weight::heavy)
        .withMonoDigits()
        .withMinScale(0.6)
        .withShadow({QColor(0, 0, 0, 102), 1, {0, 2}});
}

kit::TextStyle movesStyle(const QColor& color)
{
    return kit::roundedStyle(lookSize(15), kit::Weight::heavy, color).withMonoDigits().withMinScale(0.6);
}

const char* iconOf(AdventureGoal kind)
{
    switch (kind) {
    case AdventureGoal::gems:
        return "diamond.fill";
    case AdventureGoal::lines:
        return "line.3.horizontal";
    case AdventureGoal::score:
        return "star.fill";
    }
    // Reached only by a value outside the enumerators above; leaving out a default label lets the
    // compiler warn when a new goal kind has no case.
    return "star.fill";
}

const char* keyOf(AdventureGoal kind)
{
    switch (kind) {
    case AdventureGoal::gems:
        return "goalGems";
    case AdventureGoal::lines:
        return "goalLines";
    case AdventureGoal::score:
        return "goalScore";
    }
    return "goalScore";
}

} // namespace

GoalFigures GoalFigures::of(const AdventureState& state, long long lines, long long score, long long moves)
{
    GoalFigures f;
    switch (state.kind) {
    case AdventureGoal::gems:
        f.total = state.totalGems;
        // state.gems holds the gems still on the level, so 10 in total with 4 left gives a value
        // of 6. The cast keeps the unsigned size() from making the subtraction unsigned.
        f.value = state.totalGems - static_cast<long long>(state.gems.size());
        break;
    case AdventureGoal::lines:
        f.total = state.target;
        // 12 lines towards a target of 10 count as 10. The template argument is spelled out
        // because std::min takes two values of one type.
        f.value = std::min<long long>(lines, state.target);
        break;
    case AdventureGoal::score:
        f.total = state.target;
        f.value = std::min<long long>(score, state.target);
        break;
    }
    f.movesLeft = std::max<long long>(state.limit - moves, 0);
    return f;
}

double GoalFigures::fraction() const
{
    // Raising the divisor to at least 1 avoids dividing by zero: 0 of 0 gives 0, and 3 of 8 gives
    // 0.375.
    return std::clamp(double(value) / double(std::max(total, 1LL)), 0.0, 1.0);
}

EndlessGoalStrip::EndlessGoalStrip(QWidget* parent) : QWidget(parent), m_timeline(this)
{
    // The clock rests until setState starts an easing, so an idle strip causes no repaints.
    m_timeline.setPaused(true);
    connect(&m_timeline, &kit::Timeline::tick, this, [this](double now) {
        // The repaint is requested before the check, so the tick that finds the easing over still
        // shows the bar at its final value.
        update();
        if (!m_bar.animating(now))
            m_timeline.setPaused(true);
    });
}

void EndlessGoalStrip::setState(AdventureGoal kind, const GoalFigures& figures)
{
    // Must be worked out before m_figures is overwritten below. A move that alters only movesLeft
    // does not restart the easing; it just repaints.
    const bool changed = figures.value != m_figures.value || m_first;
    m_kind = kind;
    m_figures = figures;
    if (m_first) {
        // The first figures place the bar at once, so a strip that opens on a level in progress
        // does not grow from empty.
        m_bar.set(figures.fraction());
        m_first = false;
    } else if (changed) {
        // The start time comes from the same clock that paintEvent reads, so the easing and the
        // painting agree on the time.
        m_bar.animateTo(figures.fraction(), m_timeline.now(), BAR_EASE);
        m_timeline.setPaused(false);
    }
    setAccessibleName(goalText() + QStringLiteral(", ") + l10n::qtr("movesLeft", {figures.movesLeft}));
    update();
}

QString EndlessGoalStrip::goalText() const
{
    return l10n::qtr(keyOf(m_kind), {m_figures.value, m_figures.total});
}

bool EndlessGoalStrip::fewMoves() const
{
    return m_figures.movesLeft < FEW_MOVES;
}

// The last moves are a warning: white on a red tag, which reads on the light sky as on the dark looks,
// where no red set straight on the backdrop would.
QColor EndlessGoalStrip::movesColor() const
{
    return fewMoves() ? QColor(Qt::white) : theme::figureGoldColor();
}

int EndlessGoalStrip::heightHint() const
{
    // Measures a plain digit, so the height does not depend on the goal's text. The sum mirrors
    // track(): a line of 26.4 gives 26.4 + 2 + 6 + 8 = 42.4, rounded up to 43 so that the bar's
    // lower edge is not cut.
    return int(
        std::ceil(kit::lineSize(QStringLiteral("0"), goalStyle()).height() + 2 + SPACING + BAR_HEIGHT));
}

QRectF EndlessGoalStrip::row() const
{
    const QRectF area = QRectF(rect()).adjusted(PAD_X, 0, -PAD_X, 0);
    return {area.left(), area.top(), area.width(), kit::lineSize(goalText(), goalStyle()).height()};
}

QRectF EndlessGoalStrip::track() const
{
    const QRectF r = row();
    // The same 2 + SPACING stands in heightHint(); change both together or the bar leaves the
    // widget.
    return {r.left(), r.bottom() + 2 + SPACING, r.width(), BAR_HEIGHT};
}

void EndlessGoalStrip::paintStrip(QPainter& p, double now) const
{
    paintFigures(p);
    paintBar(p, now);
}

void EndlessGoalStrip::paintFigures(QPainter& p) const
{
    const kit::TextStyle goal = goalStyle();
    const kit::TextStyle moves = movesStyle(movesColor());
    const QString movesText = l10n::qtr("movesLeft", {m_figures.movesLeft});
    const QRectF row = this->row();
    const double icon = lookSize(22);
    const double pad = fewMoves() ? lookSize(kit::TAG_PAD) : 0;
    // The moves, tag padding included, get at most 45% of the row. With a row of 400 and a pad of
    // 8 that is 180 - 16 = 164; a 22-point icon then leaves the goal 400 - 164 - 16 - 8 - 22 - 6 =
    // 184.
    const double movesW = std::min(kit::lineSize(movesText, moves).width(), row.width() * 0.45 - 2 * pad);
    const double goalRoom = row.width() - movesW - 2 * pad - MIN_GAP - icon - SPACING;
    kit::drawSymbol(p, iconOf(m_kind), QPointF(row.left() + icon / 2, row.center().y()), icon, ICE);
    kit::drawLine(p, QRectF(row.left() + icon + SPACING, row.top(), std::max(goalRoom, 10.0), row.height()),
                  goalText(), goal, Qt::AlignLeft | Qt::AlignVCenter);
    // The moves share the goal's baseline.
    const double baseline = row.top() + QFontMetricsF(goal.font).ascent();
    // The smaller font has the smaller ascent, so its box starts lower: ascents of 20 and 14 put
    // it 6 below the goal's top.
    const double movesTop = baseline - QFontMetricsF(moves.font).ascent();
    const QRectF movesBox(row.right() - pad - movesW, movesTop, movesW, QFontMetricsF(moves.font).height());
    if (fewMoves())
        kit::fillTag(p, movesBox, pad, theme::color::badgeRed());
    kit::drawLine(p, movesBox, movesText, moves, Qt::AlignRight | Qt::AlignTop);
}

void EndlessGoalStrip::paintBar(QPainter& p, double now) const
{
    const QRectF track = this->track();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, int(255 * 0.35)));
    p.drawPath(kit::capsule(track));
    const double w = track.width() * std::clamp(m_bar.value(now), 0.0, 1.0);
    // A fill of half a point or less is skipped, so a goal with no progress shows the bare track.
    if (w <= 0.5)
        return;
    const QRectF fill(track.left(), track.top(), w, track.height());
    // The gradient spans the fill, not the track, so both colours show however short the bar is.
    p.setBrush(kit::linearGradient(fill.topLeft(), fill.topRight(), {ICE, SKY}));
    p.drawPath(kit::capsule(fill));
}

// The figures and the bar are kept apart: while the bar eases, only the bar is drawn again. Their pictures
// do not meet, so laying one over the other gives the strip's very pixels; the bar's picture holds its
// track alone, on whole pixels, with a pixel's room for the capsule's antialiased rim.
void EndlessGoalStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double now = m_timeline.now();
    // The key must name everything paintFigures depends on. The kind stands for the icon; the tag
    // and the colour follow from the moves left, which are in the text.
    const QString figures = QStringLiteral("%1|%2|%3")
                                .arg(goalText())
                                .arg(l10n::qtr("movesLeft", {m_figures.movesLeft}))
                                .arg(int(m_kind));
    m_face.paint(p, QRectF(rect()), figures, [&](QPainter& q) { paintFigures(q); });
    const QRectF barRoom = track().adjusted(-1, -1, 1, 1).toAlignedRect();
    // The key is the bar's share in thousandths, so 0.4374 becomes "437" and steps too small to
    // see share one picture.
    m_barFace.paint(p, barRoom, QString::number(std::lround(m_bar.value(now) * 1000)),
                    [&](QPainter& q) { paintBar(q, now); });
}

} // namespace blocks
