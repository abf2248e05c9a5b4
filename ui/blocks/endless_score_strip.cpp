// The score strip.
#include "ui/blocks/endless_score_strip.h"

#include "session/localization.h"
#include "ui/kit/fonts.h"
#include "ui/kit/look_size.h"
#include "ui/kit/text.h"
#include "ui/theme/palette.h"

#include <QPainter>
#include <cmath>

namespace blocks {
namespace {

using kit::lookSize;

constexpr double SPACING = 14;
constexpr double SHADOW_ROOM = 4;
const kit::Shadow LEGIBLE{QColor(0, 0, 0, 110), 1.5, {0, 1}};
const kit::Animation ROLL = kit::Animation::timing(kit::Ease::easeOut, 0.25);
const kit::Animation COMBO_SPRING = kit::Animation::springy(0.3, 0.7);

kit::TextStyle scoreStyle()
{
    return kit::roundedStyle(lookSize(40), kit::Weight::heavy)
        .withMonoDigits()
        .withShadow({QColor(0, 0, 0, 102), 1, {0, 2}});
}

kit::TextStyle bestStyle()
{
    return kit::roundedStyle(lookSize(14), kit::Weight::bold, theme::figureGoldColor()).withShadow(LEGIBLE);
}

kit::TextStyle comboStyle()
{
    return kit::roundedStyle(lookSize(13), kit::Weight::heavy, theme::color::accentOrange())
        .withShadow(LEGIBLE);
}

} // namespace

EndlessScoreStrip::EndlessScoreStrip(QWidget* parent) : QWidget(parent), m_timeline(this)
{
    m_timeline.setPaused(true);
    connect(&m_timeline, &kit::Timeline::tick, this, [this](double now) {
        update();
        if (!m_rolled.animating(now) && !m_comboPresence.animating(now))
            m_timeline.setPaused(true);
    });
}

void EndlessScoreStrip::setState(long long score, long long storedBest, long long combo, long long dry)
{
    const double now = m_timeline.now();
    const bool comboOn = combo >= 2 && dry <= 2;
    if (m_first) {
        m_rolled.set(double(score));
        m_comboPresence.set(comboOn ? 1 : 0);
        m_first = false;
    } else {
        if (score != m_score)
            m_rolled.animateTo(double(score), now, ROLL);
        if (comboOn != m_comboOn)
            m_comboPresence.animateTo(comboOn ? 1 : 0, now, COMBO_SPRING);
    }
    m_score = score;
    m_best = std::max(storedBest, score);
    if (comboOn)
        m_combo = combo;
    m_comboOn = comboOn;
    setAccessibleName(QString::number(score) + QStringLiteral(", ") + l10n::qtr("bestN", {m_best}));
    if (m_rolled.animating(now) || m_comboPresence.animating(now))
        m_timeline.setPaused(false);
    update();
}

long long EndlessScoreStrip::shownScore(double now) const
{
    return std::llround(m_rolled.value(now));
}

// Digits reach no lower than the baseline, so the strip ends just under it, with room for the shadow.
int EndlessScoreStrip::heightHint() const
{
    const double score = QFontMetricsF(scoreStyle().font).ascent() + SHADOW_ROOM;
    const double side = kit::lineSize(QStringLiteral("0"), bestStyle()).height() + 1 +
                        kit::lineSize(QStringLiteral("0"), comboStyle()).height();
    return int(std::ceil(std::max(score, side)));
}

// The side column (best over combo) ends where the strip ends, so the combo line stays inside the strip in
// every look; the best line holds its place whether or not the combo shows.
void EndlessScoreStrip::paintStrip(QPainter& p, double now) const
{
    const kit::TextStyle score = scoreStyle();
    const kit::TextStyle best = bestStyle();
    const kit::TextStyle combo = comboStyle();
    const QString scoreText = QString::number(shownScore(now));
    const QString bestText = l10n::qtr("bestN", {m_best});
    const QString comboText = l10n::qtr("comboN", {m_combo});
    const QSizeF scoreSize = kit::lineSize(scoreText, score);
    const double sideW =
        std::max(kit::lineSize(bestText, best).width(), kit::lineSize(comboText, combo).width());
    const double total = scoreSize.width() + SPACING + sideW;
    const double left = (width() - total) / 2;
    const double top = 0;
    kit::drawLine(p, QRectF(left, top, scoreSize.width(), scoreSize.height()), scoreText, score,
                  Qt::AlignLeft | Qt::AlignTop);
    const QSizeF bestSize = kit::lineSize(bestText, best);
    const double sideH = bestSize.height() + 1 + kit::lineSize(comboText, combo).height();
    const double bestTop = std::max(0.0, height() - sideH);
    const double sideLeft = left + scoreSize.width() + SPACING;
    kit::drawLine(p, QRectF(QPointF(sideLeft, bestTop), bestSize), bestText, best,
                  Qt::AlignLeft | Qt::AlignTop);
    const double presence = m_comboPresence.value(now);
    if (presence <= 0.001)
        return;
    const QSizeF comboSize = kit::lineSize(comboText, combo);
    const QRectF comboBox(QPointF(sideLeft, bestTop + bestSize.height() + 1), comboSize);
    p.save();
    p.setOpacity(std::clamp(presence, 0.0, 1.0));
    p.translate(comboBox.center());
    p.scale(std::max(presence, 0.00001), std::max(presence, 0.00001));
    p.translate(-comboBox.center());
    kit::drawLine(p, comboBox, comboText, combo, Qt::AlignLeft | Qt::AlignTop);
    p.restore();
}

void EndlessScoreStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double now = m_timeline.now();
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(shownScore(now))
                            .arg(m_best)
                            .arg(m_combo)
                            .arg(std::lround(m_comboPresence.value(now) * 100))
                            .arg(l10n::qtr("bestN", {0}));
    m_face.paint(p, QRectF(rect()), key, [&](QPainter& q) { paintStrip(q, now); });
}

} // namespace blocks
