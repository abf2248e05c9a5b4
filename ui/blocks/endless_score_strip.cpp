// The score strip.
#include "ui/blocks/endless_score_strip.h"

#include "session/localization.h"
#include "ui/kit/fonts.h"
#include "ui/kit/look_size.h"
#include "ui/kit/shapes.h"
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
const QColor COMBO_TAG(200, 70, 10); // the combo's orange, deep enough for 4.5 : 1 under white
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

// The combo stands in white on an orange tag: no orange set straight on the light sky reaches 4.5 : 1.
kit::TextStyle comboStyle()
{
    return kit::roundedStyle(lookSize(13), kit::Weight::heavy);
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
    setAccessibleName(l10n::qtr("scoreN", {score}) + QStringLiteral(", ") + l10n::qtr("bestN", {m_best}));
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

// The strip is painted on many frames where its texts stay the same (whatever passes over it): they are
// shaped again only when they change.
QSizeF EndlessScoreStrip::Measured::size(const QString& text, const kit::TextStyle& style)
{
    if (text != m_text || style.font != m_font) {
        m_text = text;
        m_font = style.font;
        m_size = kit::lineSize(text, style);
    }
    return m_size;
}

// The side column (best over combo) ends where the strip ends, so the combo line stays inside the strip in
// every look; the best line holds its place whether or not the combo shows.
EndlessScoreStrip::Layout EndlessScoreStrip::layout(double now) const
{
    Layout l;
    l.scoreText = QString::number(shownScore(now));
    l.bestText = l10n::qtr("bestN", {m_best});
    l.comboText = l10n::qtr("comboN", {m_combo});
    l.scoreSize = m_measured[0].size(l.scoreText, scoreStyle());
    l.bestSize = m_measured[1].size(l.bestText, bestStyle());
    l.comboSize = m_measured[2].size(l.comboText, comboStyle());
    const double sideW = std::max(l.bestSize.width(), l.comboSize.width() + 2 * lookSize(kit::TAG_PAD));
    l.left = (width() - (l.scoreSize.width() + SPACING + sideW)) / 2;
    l.sideLeft = l.left + l.scoreSize.width() + SPACING;
    l.bestTop = std::max(0.0, height() - (l.bestSize.height() + 1 + l.comboSize.height()));
    // In steps of a hundredth, so that a kept picture of the column shows just what its key names.
    l.presence = double(std::lround(m_comboPresence.value(now) * 100)) / 100;
    return l;
}

void EndlessScoreStrip::paintScore(QPainter& p, const Layout& l) const
{
    kit::drawLine(p, QRectF(QPointF(l.left, 0), l.scoreSize), l.scoreText, scoreStyle(),
                  Qt::AlignLeft | Qt::AlignTop);
}

void EndlessScoreStrip::paintSide(QPainter& p, const Layout& l) const
{
    kit::drawLine(p, QRectF(QPointF(l.sideLeft, l.bestTop), l.bestSize), l.bestText, bestStyle(),
                  Qt::AlignLeft | Qt::AlignTop);
    if (l.presence <= 0.001)
        return;
    const QRectF comboBox(QPointF(l.sideLeft + lookSize(kit::TAG_PAD), l.bestTop + l.bestSize.height() + 1),
                          l.comboSize);
    p.save();
    p.setOpacity(std::clamp(l.presence, 0.0, 1.0));
    p.translate(comboBox.center());
    p.scale(std::max(l.presence, 0.00001), std::max(l.presence, 0.00001));
    p.translate(-comboBox.center());
    kit::fillTag(p, comboBox, lookSize(kit::TAG_PAD), COMBO_TAG);
    kit::drawLine(p, comboBox, l.comboText, comboStyle(), Qt::AlignLeft | Qt::AlignTop);
    p.restore();
}

// The rolling digits and the side column are kept apart: while the score rolls, only its digits are drawn
// again. Their pictures do not meet, so laying one over the other gives the strip's very pixels.
void EndlessScoreStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Layout l = layout(m_timeline.now());
    const QRectF whole(rect());
    m_scoreFace.paint(p, whole, QStringLiteral("%1|%2").arg(l.scoreText).arg(l.left),
                      [&](QPainter& q) { paintScore(q, l); });
    m_sideFace.paint(
        p, whole, QStringLiteral("%1|%2|%3|%4").arg(l.bestText, l.comboText).arg(l.presence).arg(l.sideLeft),
        [&](QPainter& q) { paintSide(q, l); });
}

} // namespace blocks
