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

// Beside centred buttons the hint wants at least this much room on their right, else it goes above them.
constexpr double MIN_BESIDE = 150;
// Above the buttons the hint may take this much of the screen's width.
constexpr double ABOVE_MAX_WIDTH = 360;
constexpr double SCREEN_MARGIN = 8;

double spacing(bool stacked)
{
    return stacked ? COLUMN_SPACING : ROW_SPACING;
}

// The hint's ground: a dark rounded plate under its text; the pointer passes through it.
class HintBubble : public QWidget {
  public:
    explicit HintBubble(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, int(255 * 0.55)));
        p.drawPath(kit::continuousRoundedRect(QRectF(rect()), 12));
    }
};

} // namespace

EndlessBoosterBar::EndlessBoosterBar(QWidget* parent) : QWidget(parent)
{
    for (std::size_t i = 0; i < BOOSTERS.size(); ++i) {
        m_buttons[i] = new EndlessBoosterButton(BOOSTERS[i], this);
        connect(m_buttons[i], &QAbstractButton::clicked, this,
                [this, i] { Q_EMIT boosterClicked(BOOSTERS[i]); });
    }
    m_bubble = new HintBubble(parent ? parent : this);
    m_bubble->hide();
    m_hint = new kit::TextLabel(QString(), kit::plainStyle(kit::lookSize(13), kit::Weight::medium), m_bubble);
    m_hint->setMaxLines(0);
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->hide();
}

EndlessBoosterBar::~EndlessBoosterBar()
{
    delete m_bubble.data();
}

QWidget* EndlessBoosterBar::hintBubble() const
{
    return m_bubble;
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
    if (hint != !m_hint->isHidden()) {
        m_hint->setVisible(hint);
        place();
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

double EndlessBoosterBar::buttonsWidth() const
{
    const double face = m_buttons[0]->faceSize().width();
    const double room = (m_buttons[0]->sizeHint().width() - face) / 2;
    return 2 * face + spacing(m_stacked) + 2 * room;
}

bool EndlessBoosterBar::hintBeside(double width) const
{
    return (width - buttonsWidth()) / 2 - ROW_SPACING >= MIN_BESIDE;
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
    // The buttons stand centred whether a hint shows or not, so a second click where the first one
    // landed reaches the same button. Where the room on their right holds the larger hint, the bar keeps
    // that room on both sides; else the hint shows above them and the bar is the buttons alone.
    const double buttonsW = buttonsWidth();
    if (!hintBeside(maxWidth))
        return {buttonsW, button.height()};
    const double side = (maxWidth - buttonsW) / 2 - gap;
    const QSizeF hint = largestHint(side);
    const double w = buttonsW + 2 * (gap + std::max(hint.width(), MIN_BESIDE));
    return {std::min(w, maxWidth), std::max(button.height(), hint.height())};
}

void EndlessBoosterBar::place()
{
    const QSize button = m_buttons[0]->sizeHint();
    const double face = m_buttons[0]->faceSize().width();
    const double room = (button.width() - face) / 2;
    const double gap = spacing(m_stacked);
    if (m_stacked) {
        double y = 0;
        for (auto* b : m_buttons) {
            b->setGeometry(int((width() - button.width()) / 2), int(y), button.width(), button.height());
            y += button.height() - 2 * room + gap;
        }
        const QSizeF hint = hintSize(width());
        placeBubble(QRectF((width() - hint.width()) / 2, y + room, hint.width(), hint.height()));
        return;
    }
    const double buttonsW = buttonsWidth();
    double x = std::round((width() - buttonsW) / 2);
    for (auto* b : m_buttons) {
        b->setGeometry(int(x), (height() - button.height()) / 2, button.width(), button.height());
        x += face + gap;
    }
    if (hintBeside(width())) {
        const double hintLeft = x + 2 * room;
        const QSizeF hint = hintSize(width() - hintLeft);
        placeBubble(QRectF(hintLeft, (height() - hint.height()) / 2, hint.width(), hint.height()));
        return;
    }
    // Above the buttons, centred on them, kept on the screen.
    const double screenW = parentWidget() ? parentWidget()->width() : width();
    const QSizeF hint = hintSize(std::min(ABOVE_MAX_WIDTH, screenW - 2 * SCREEN_MARGIN));
    const double top = (height() - button.height()) / 2 + room - hint.height() - gap;
    double left = width() / 2 - hint.width() / 2;
    const double screenLeft = -pos().x() + SCREEN_MARGIN;
    left = std::clamp(left, screenLeft, screenLeft + screenW - 2 * SCREEN_MARGIN - hint.width());
    placeBubble(QRectF(left, top, hint.width(), hint.height()));
}

void EndlessBoosterBar::placeBubble(const QRectF& rect)
{
    if (!m_bubble)
        return;
    const QPoint offset = parentWidget() ? pos() : QPoint(0, 0);
    m_bubble->setGeometry(rect.translated(offset).toRect());
    m_hint->setGeometry(
        QRectF(HINT_PAD_X, HINT_PAD_Y, rect.width() - 2 * HINT_PAD_X, rect.height() - 2 * HINT_PAD_Y)
            .toRect());
    showBubble();
}

void EndlessBoosterBar::showBubble()
{
    if (!m_bubble)
        return;
    m_bubble->setVisible(hintShown() && isVisible());
}

void EndlessBoosterBar::moveEvent(QMoveEvent*)
{
    place();
}

void EndlessBoosterBar::showEvent(QShowEvent*)
{
    showBubble();
}

void EndlessBoosterBar::hideEvent(QHideEvent*)
{
    showBubble();
}

void EndlessBoosterBar::resizeEvent(QResizeEvent*)
{
    place();
}

} // namespace blocks
