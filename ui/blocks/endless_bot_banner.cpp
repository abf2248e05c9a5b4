// The bot's banners.
#include "ui/blocks/endless_bot_banner.h"

#include "session/bot_settings.h"
#include "session/localization.h"
#include "ui/controls/speed_picker.h"
#include "ui/kit/fonts.h"
#include "ui/kit/look_size.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_label.h"
#include "ui/theme/candy_button.h"
#include "ui/theme/palette.h"

#include <QPainter>
#include <cmath>

namespace blocks {
namespace {

using kit::lookSize;

// In the row these lengths stay as they are at every scale; only the column multiplies its padding
// and radius by the scale.
constexpr double ROW_SPACING = 10;
constexpr double PAD_X = 14;
constexpr double PAD_Y = 8;
constexpr double RADIUS = 18;
constexpr double TEXT_MAX = 220;
const QColor GOLD_TEXT(255, 226, 122);
const kit::Animation PRESENCE = kit::Animation::timing(kit::Ease::easeInOut, 0.35);

} // namespace

// The label and the Stop button live as long as the banner, while the speed picker is made in
// rebuild(), which therefore has to run before anything asks for a size.
EndlessBotBanner::EndlessBotBanner(BotSettings& bot, QWidget* parent) : QWidget(parent), m_bot(bot)
{
    m_text = new kit::TextLabel(this);
    m_text->setMaxLines(0);
    m_text->setText(l10n::qtr("botPlaying"));
    m_stop = new theme::CandyButton(this);
    connect(m_stop, &QAbstractButton::clicked, this, &EndlessBotBanner::stopClicked);
    rebuild();
}

// Unchanged values return early, which keeps the present speed picker instead of replacing it.
void EndlessBotBanner::setStacked(bool stacked, double scale)
{
    if (stacked == m_stacked && scale == m_scale && m_speeds)
        return;
    m_stacked = stacked;
    m_scale = scale;
    rebuild();
}

// The sizes follow the bar scale, which the speed picker takes only when made.
void EndlessBotBanner::rebuild()
{
    const double s = m_scale;
    m_text->setStyle(kit::plainStyle(lookSize(12) * s, kit::Weight::semibold));
    m_text->setAlignment(m_stacked ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    // The picker is deleted and made anew on each rebuild, so no pointer to it may be kept across
    // setStacked(). On the first call the pointer is null and the delete does nothing.
    delete m_speeds;
    m_speeds = new controls::SpeedPicker(m_bot, s, this);
    // A child added to a parent that is already visible stays hidden until it is shown.
    m_speeds->show();
    m_stop->setTitle(l10n::qtr("stop"), kit::roundedStyle(lookSize(15) * s, kit::Weight::heavy));
    m_stop->setPadding(16 * s, 8 * s);
    m_stop->setCandy({theme::color::accentPink(), 16 * s, false});
    // Comes last because it reads the size hints of the picker and the Stop button, which the
    // lines above have just changed.
    place();
    update();
}

double EndlessBotBanner::pad(bool vertical) const
{
    return (vertical ? PAD_Y : PAD_X) * (m_stacked ? m_scale : 1);
}

// Measures the same arrangement that place() lays out, so gaps and padding must agree in both. The
// column takes its width from the wider of the picker and the button and ignores maxWidth; only
// the row fits its text to it.
QSizeF EndlessBotBanner::sizeFor(double maxWidth) const
{
    const QSizeF speeds = m_speeds->sizeHint();
    const QSizeF stop = m_stop->sizeHint();
    if (m_stacked) {
        const double gap = 8 * m_scale;
        const double w = std::max(speeds.width(), stop.width());
        const double textH = m_text->heightForWidth(int(w));
        return {w + 2 * pad(false), textH + gap + speeds.height() + gap + stop.height() + 2 * pad(true)};
    }
    const double fixed = speeds.width() + stop.width() + 2 * ROW_SPACING + 2 * pad(false);
    const double natural = kit::lineSize(m_text->text(), m_text->style()).width() + 2;
    // The text takes its natural width up to TEXT_MAX, then gives way to maxWidth, but keeps at
    // least 60. With 248 fixed and a natural width of 180, a maxWidth of 400 leaves 152 for the
    // text; a maxWidth of 280 would leave 32, so the text gets 60 and the row is 308 wide. The
    // inner max also keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    const double textW = std::clamp(std::min(natural, TEXT_MAX), 60.0, std::max(60.0, maxWidth - fixed));
    const double h = std::max({double(m_text->heightForWidth(int(textW))), speeds.height(), stop.height()});
    return {fixed + textW, h + 2 * pad(true)};
}

void EndlessBotBanner::resizeEvent(QResizeEvent*)
{
    place();
}

// Lays the children out by hand in the widget's current size. It runs after a resize and after a
// rebuild, since either one alone can move them.
void EndlessBotBanner::place()
{
    const QSize speeds = m_speeds->sizeHint();
    const QSize stop = m_stop->sizeHint();
    const QRectF inner = QRectF(rect()).adjusted(pad(false), pad(true), -pad(false), -pad(true));
    // Column: the text wraps to the full inner width and its height pushes the picker and the
    // button down, both centred at their own hinted sizes.
    if (m_stacked) {
        const double gap = 8 * m_scale;
        const int textH = m_text->heightForWidth(int(inner.width()));
        m_text->setGeometry(QRectF(inner.left(), inner.top(), inner.width(), textH).toRect());
        const double y = inner.top() + textH + gap;
        m_speeds->setGeometry(int(inner.center().x() - speeds.width() / 2.0), int(y), speeds.width(),
                              speeds.height());
        m_stop->setGeometry(int(inner.center().x() - stop.width() / 2.0), int(y + speeds.height() + gap),
                            stop.width(), stop.height());
        return;
    }
    // Row: the picker and the button keep their hinted widths and the text takes the rest, so a
    // banner wider than sizeFor() asked for widens only the text.
    const double textW = inner.width() - speeds.width() - stop.width() - 2 * ROW_SPACING;
    m_text->setGeometry(QRectF(inner.left(), inner.top(), textW, inner.height()).toRect());
    const double sx = inner.left() + textW + ROW_SPACING;
    m_speeds->setGeometry(int(sx), int(inner.center().y() - speeds.height() / 2.0), speeds.width(),
                          speeds.height());
    m_stop->setGeometry(int(sx + speeds.width() + ROW_SPACING), int(inner.center().y() - stop.height() / 2.0),
                        stop.width(), stop.height());
}

void EndlessBotBanner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, int(255 * 0.35)));
    p.drawPath(kit::continuousRoundedRect(rect(), RADIUS * (m_stacked ? m_scale : 1)));
}

// The timeline starts paused and runs only while the presence is moving, so an idle banner asks
// for no repaints.
EndlessBotEndBanner::EndlessBotEndBanner(QWidget* parent) : QWidget(parent), m_timeline(this)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timeline.setPaused(true);
    connect(&m_timeline, &kit::Timeline::tick, this, [this](double now) {
        // The repaint is requested before the pause, so the tick that finds the animation over
        // still gets its final frame drawn.
        update();
        if (!m_presence.animating(now))
            m_timeline.setPaused(true);
    });
}

namespace {

// Used both to measure in setContent() and to draw in paintEvent(); sharing one style keeps the
// box fitted to its text.
kit::TextStyle endTitleStyle()
{
    return kit::roundedStyle(lookSize(30), kit::Weight::heavy, GOLD_TEXT)
        .withShadow({QColor(0, 0, 0, 153), 3, {0, 2}});
}

kit::TextStyle endScoreStyle()
{
    return kit::roundedStyle(lookSize(20), kit::Weight::heavy).withShadow({QColor(0, 0, 0, 153), 3, {0, 2}});
}

constexpr double END_PAD = 20;
constexpr double END_SPACING = 4;

} // namespace

// Without a title the old texts and size are left in place, because the banner still has to draw
// them while it fades out.
void EndlessBotEndBanner::setContent(const std::optional<QString>& title, const std::optional<QString>& score)
{
    const bool was = m_shown;
    m_shown = title.has_value();
    if (title) {
        m_title = title;
        m_score = score;
        const QSizeF t = kit::lineSize(*title, endTitleStyle());
        // A missing score counts as minus one spacing high, which cancels the spacing added below.
        // A title 36 high alone gives 36 + 4 - 4 + 40 = 76; with a score 24 high it is 104.
        const QSizeF s = score ? kit::lineSize(*score, endScoreStyle()) : QSizeF(0, -END_SPACING);
        m_size = QSizeF(std::max(t.width(), s.width()) + 2 * END_PAD,
                        t.height() + END_SPACING + s.height() + 2 * END_PAD);
    }
    // Only a change between shown and hidden starts the animation; new text on a banner already
    // shown is repainted without growing in again.
    if (was == title.has_value())
        return update();
    m_presence.animateTo(title ? 1 : 0, m_timeline.now(), PRESENCE);
    // With reduced motion the value is set outright after the animation was started, so the banner
    // appears or vanishes without growing.
    if (kit::reduceMotion())
        m_presence.set(title ? 1 : 0);
    m_timeline.setPaused(false);
    updateGeometry();
    update();
}

QSize EndlessBotEndBanner::sizeHint() const
{
    // Leaves a few pixels around the box, which paintEvent() centres in the widget.
    return m_size.toSize() + QSize(8, 8);
}

void EndlessBotEndBanner::paintEvent(QPaintEvent*)
{
    const double presence = std::clamp(m_presence.value(m_timeline.now()), 0.0, 1.0);
    // Nothing is drawn while practically hidden, nor before the first title, when the size is
    // still Qt's default, which counts as empty.
    if (presence <= 0.001 || m_size.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(width() - m_size.width(), height() - m_size.height()) / 2, m_size);
    p.setOpacity(presence);
    // Moving the origin to the box's centre and back makes the scaling grow from the middle. The
    // presence drives both this scale and the opacity, so half way through the box is at half size
    // and half opacity.
    p.translate(box.center());
    p.scale(std::max(presence, 0.00001), std::max(presence, 0.00001));
    p.translate(-box.center());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, int(255 * 0.45)));
    p.drawPath(kit::continuousRoundedRect(box, 22));
    if (!m_title && !m_score)
        return;
    const QRectF inner = box.adjusted(END_PAD, END_PAD, -END_PAD, -END_PAD);
    const kit::TextStyle title = endTitleStyle();
    const double th = kit::lineSize(m_title.value_or(QString()), title).height();
    kit::drawLine(p, QRectF(inner.left(), inner.top(), inner.width(), th), m_title.value_or(QString()),
                  title);
    // The score gets the height left under the title and the spacing, which is its own measured
    // height, as the box was sized from the same two lines.
    if (m_score)
        kit::drawLine(p,
                      QRectF(inner.left(), inner.top() + th + END_SPACING, inner.width(),
                             inner.bottom() - inner.top() - th - END_SPACING),
                      *m_score, endScoreStyle());
}

} // namespace blocks
