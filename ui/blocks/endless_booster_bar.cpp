// The booster bar.
#include "ui/blocks/endless_booster_bar.h"

#include "session/localization.h"
#include "ui/blocks/endless_booster_button.h"
#include "ui/kit/fonts.h"
#include "ui/kit/look_size.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_label.h"

#include <QPainter>
#include <cmath>

namespace blocks {
namespace {

constexpr double ROW_SPACING = 14;
constexpr double COLUMN_SPACING = 8;
constexpr double HINT_PAD_X = 12;
constexpr double HINT_PAD_Y = 8;
constexpr double HINT_MAX_WIDTH = 240;
// Stacked beside the board, the bar has room to the side; a wider hint takes fewer lines, so the column
// of tray and bar still fits the window's height in the largest look.
constexpr double STACKED_HINT_MAX_WIDTH = 320;

double spacing(bool stacked)
{
    return stacked ? COLUMN_SPACING : ROW_SPACING;
}

} // namespace

EndlessBoosterBar::EndlessBoosterBar(QWidget* parent) : QWidget(parent)
{
    for (std::size_t i = 0; i < BOOSTERS.size(); ++i) {
        m_buttons[i] = new EndlessBoosterButton(BOOSTERS[i], this);
        connect(m_buttons[i], &QAbstractButton::clicked, this,
                [this, i] { Q_EMIT boosterClicked(BOOSTERS[i]); });
    }
    m_hint = new kit::TextLabel(QString(), kit::plainStyle(kit::lookSize(13), kit::Weight::medium), this);
    m_hint->setMaxLines(0);
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->hide();
}

EndlessBoosterButton* EndlessBoosterBar::button(Booster booster) const
{
    return booster == Booster::hammer ? m_buttons[0] : m_buttons[1];
}

void EndlessBoosterBar::setStacked(bool stacked, double scale)
{
    m_stacked = stacked;
    m_scale = scale;
    for (auto* b : m_buttons)
        b->setScale(scale);
    place();
}

void EndlessBoosterBar::setState(std::optional<Booster> armed, long long hammers, long long rockets,
                                 long long coins)
{
    m_buttons[0]->setState(armed == Booster::hammer, hammers, coins);
    m_buttons[1]->setState(armed == Booster::rocket, rockets, coins);
    const bool hint = armed.has_value();
    if (hint)
        m_hint->setText(l10n::qtr(*armed == Booster::hammer ? "armHammer" : "armRocket"));
    if (hint != m_hint->isVisible()) {
        m_hint->setVisible(hint);
        place();
        update();
    }
}

bool EndlessBoosterBar::hintShown() const
{
    return !m_hint->isHidden();
}

QSizeF EndlessBoosterBar::hintSize(double maxWidth) const
{
    return hintSize(m_hint->text(), maxWidth);
}

QSizeF EndlessBoosterBar::hintSize(const QString& text, double maxWidth) const
{
    const double cap = m_stacked ? STACKED_HINT_MAX_WIDTH : HINT_MAX_WIDTH;
    const double textW = std::max(40.0, std::min(maxWidth, cap) - 2 * HINT_PAD_X);
    const double natural = kit::lineSize(text, m_hint->style()).width() + 2;
    const double w = std::min(natural, textW);
    // Whole points, as the label's own height for that width (the hint has no shadow).
    const double h = std::floor(kit::wrappedHeight(text, m_hint->style(), std::ceil(w)));
    return {w + 2 * HINT_PAD_X, h + 2 * HINT_PAD_Y};
}

QSizeF EndlessBoosterBar::largestHint(double maxWidth) const
{
    QSizeF largest;
    for (const char* key : {"armHammer", "armRocket"})
        largest = largest.expandedTo(hintSize(l10n::qtr(key), maxWidth));
    return largest;
}

QSizeF EndlessBoosterBar::sizeFor(double maxWidth) const
{
    const QSizeF button = m_buttons[0]->sizeHint();
    const double gap = spacing(m_stacked);
    // Buttons carry room for their badge; neighbouring rooms overlap down to the bar's spacing.
    const double face = m_buttons[0]->faceSize().width();
    const double room = (button.width() - face) / 2;
    if (m_stacked) {
        const QSizeF hint = largestHint(std::max(maxWidth, STACKED_HINT_MAX_WIDTH));
        return {std::max(button.width(), hint.width()),
                2 * button.height() + gap - 2 * room + gap + hint.height()};
    }
    // The buttons keep their place whether a hint shows or not, so a second click where the first one
    // landed reaches the same button: centred when the largest hint fits on their right, otherwise moved
    // left just enough to leave it room.
    const double buttonsW = 2 * face + gap + 2 * room;
    const QSizeF hint = largestHint(maxWidth - buttonsW - gap);
    const double w = std::min(buttonsW + 2 * (gap + hint.width()), std::max(maxWidth, buttonsW));
    return {w, std::max(button.height(), hint.height())};
}

double EndlessBoosterBar::buttonsLeft(double buttonsW) const
{
    const double hint = largestHint(width() - buttonsW - ROW_SPACING).width();
    return std::max(0.0, std::min((width() - buttonsW) / 2, width() - buttonsW - ROW_SPACING - hint));
}

QRectF EndlessBoosterBar::hintRect() const
{
    return m_hint->geometry().adjusted(-HINT_PAD_X, -HINT_PAD_Y, HINT_PAD_X, HINT_PAD_Y);
}

void EndlessBoosterBar::place()
{
    const QSize button = m_buttons[0]->sizeHint();
    const double face = m_buttons[0]->faceSize().width();
    const double room = (button.width() - face) / 2;
    const double gap = spacing(m_stacked);
    QSizeF hint;
    if (m_stacked) {
        double y = 0;
        for (auto* b : m_buttons) {
            b->setGeometry(int((width() - button.width()) / 2), int(y), button.width(), button.height());
            y += button.height() - 2 * room + gap;
        }
        hint = hintSize(width());
        const double top = y + room;
        m_hint->setGeometry(QRectF((width() - hint.width()) / 2 + HINT_PAD_X, top + HINT_PAD_Y,
                                   hint.width() - 2 * HINT_PAD_X, hint.height() - 2 * HINT_PAD_Y)
                                .toRect());
        return;
    }
    const double buttonsW = 2 * face + gap + 2 * room;
    hint = hintSize(width() - buttonsW - gap);
    double x = buttonsLeft(buttonsW);
    for (auto* b : m_buttons) {
        b->setGeometry(int(x), (height() - button.height()) / 2, button.width(), button.height());
        x += face + gap;
    }
    const double hintLeft = x + 2 * room;
    m_hint->setGeometry(QRectF(hintLeft + HINT_PAD_X, (height() - hint.height()) / 2 + HINT_PAD_Y,
                               hint.width() - 2 * HINT_PAD_X, hint.height() - 2 * HINT_PAD_Y)
                            .toRect());
}

void EndlessBoosterBar::resizeEvent(QResizeEvent*)
{
    place();
}

void EndlessBoosterBar::paintEvent(QPaintEvent*)
{
    if (!hintShown())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, int(255 * 0.35)));
    p.drawPath(kit::continuousRoundedRect(hintRect(), 12));
}

} // namespace blocks
