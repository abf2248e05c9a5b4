// The booster bar.
#include "ui/blocks/endless_booster_bar.h"

#include "session/localization.h"
#include "ui/blocks/endless_booster_button.h"
#include "ui/blocks/endless_layout.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/fonts.h"
#include "ui/kit/look_size.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_label.h"

#include <QAccessible>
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
constexpr double ABOVE_MAX_WIDTH = 480;
constexpr double SCREEN_MARGIN = 8;

double spacing(bool stacked)
{
    return stacked ? COLUMN_SPACING : ROW_SPACING;
}

kit::TextStyle hintStyle()
{
    return kit::plainStyle(kit::lookSize(13), kit::Weight::medium);
}

// The hint's size on its ground when it may take at most maxWidth.
QSizeF hintSizeOf(const QString& text, double maxWidth)
{
    const double textW = std::max(40.0, maxWidth - 2 * HINT_PAD_X);
    const double natural = kit::lineSize(text, hintStyle()).width() + 2;
    const double w = std::min(natural, textW);
    // Whole points, as the label's own height for that width (the hint has no shadow).
    const double h = std::floor(kit::wrappedHeight(text, hintStyle(), std::ceil(w)));
    return {w + 2 * HINT_PAD_X, h + 2 * HINT_PAD_Y};
}

// The larger of the two hints' sizes, each side on its own.
QSizeF largestHint(double maxWidth)
{
    QSizeF largest;
    for (const char* key : {"armHammer", "armRocket"})
        largest = largest.expandedTo(hintSizeOf(l10n::qtr(key), maxWidth));
    return largest;
}

// The room a button keeps around its face for the badge, and the width of the two buttons side by side.
double buttonRoom(double scale)
{
    return (EndlessBoosterButton::sizeAt(scale).width() - EndlessBoosterButton::faceSizeAt(scale).width()) /
           2;
}

double buttonsWidthAt(double scale, bool stacked)
{
    return 2 * EndlessBoosterButton::faceSizeAt(scale).width() + spacing(stacked) + 2 * buttonRoom(scale);
}

// Whether a row leaves the hint room beside its centred buttons.
bool hintBeside(double width, double scale)
{
    return (width - buttonsWidthAt(scale, false)) / 2 - ROW_SPACING >= MIN_BESIDE;
}

// The widest a hint above the buttons may be on a screen of that width.
double aboveWidth(double screenWidth)
{
    return std::min(ABOVE_MAX_WIDTH, screenWidth - 2 * SCREEN_MARGIN);
}

// The hint's ground: a dark rounded plate under its text; the pointer passes through it. Readers meet it
// as a notification named by the hint, which they speak as it shows; the keyboard stays on the button.
class HintBubble : public QWidget {
  public:
    explicit HintBubble(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        kit::setAccessibleRole(this, QAccessible::Notification);
    }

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
    m_hint = new kit::TextLabel(QString(), hintStyle(), m_bubble);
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
    m_hint->setStyle(hintStyle()); // the look may have changed, and the hint's sizes are measured in its font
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
    const QString text =
        hint ? l10n::qtr(*armed == Booster::hammer ? "armHammer" : "armRocket") : m_hint->text();
    if (hint == !m_hint->isHidden() && text == m_hint->text())
        return;
    m_hint->setText(text);
    m_hint->setVisible(hint);
    place();
}

bool EndlessBoosterBar::hintShown() const
{
    return !m_hint->isHidden();
}

QSizeF EndlessBoosterBar::hintSize(double maxWidth) const
{
    return hintSizeOf(m_hint->text(), maxWidth);
}

double EndlessBoosterBar::buttonsWidth() const
{
    return buttonsWidthAt(m_scale, m_stacked);
}

// Above the buttons the hint's foot keeps the row's spacing from their faces; the buttons' own room
// already holds part of that.
double EndlessBoosterBar::roomAbove(double rowWidth)
{
    if (hintBeside(rowWidth, 1))
        return 0;
    const double hint = largestHint(aboveWidth(rowWidth + 2 * PLAY_PADDING)).height();
    return std::max(0.0, hint + ROW_SPACING - buttonRoom(1));
}

QSizeF EndlessBoosterBar::sizeFor(double maxWidth) const
{
    const QSizeF button = m_buttons[0]->sizeHint();
    const double gap = spacing(m_stacked);
    // Buttons carry room for their badge; neighbouring rooms overlap down to the bar's spacing.
    const double face = m_buttons[0]->faceSize().width();
    const double room = (button.width() - face) / 2;
    if (m_stacked) {
        const QSizeF hint = largestHint(STACKED_HINT_MAX_WIDTH);
        return {std::max(button.width(), hint.width()),
                2 * button.height() + gap - 2 * room + gap + hint.height()};
    }
    // The buttons stand centred whether a hint shows or not, so a second click where the first one
    // landed reaches the same button. Where the room on their right holds the larger hint, the bar keeps
    // that room on both sides; else the hint shows above them, in room the bar keeps over the buttons.
    const double buttonsW = buttonsWidth();
    if (!hintBeside(maxWidth, m_scale))
        return {buttonsW, button.height() + roomAbove(maxWidth)};
    const double side = (maxWidth - buttonsW) / 2 - gap;
    const QSizeF hint = largestHint(std::min(side, HINT_MAX_WIDTH));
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
        const QSizeF hint = hintSize(std::min(double(width()), STACKED_HINT_MAX_WIDTH));
        placeBubble(QRectF((width() - hint.width()) / 2, y + room, hint.width(), hint.height()));
        return;
    }
    const double buttonsW = buttonsWidth();
    const bool beside = hintBeside(width(), m_scale);
    // Beside the hint the buttons stand in the middle of the row; under it, at its foot.
    const int buttonTop = beside ? (height() - button.height()) / 2 : height() - button.height();
    double x = std::round((width() - buttonsW) / 2);
    for (auto* b : m_buttons) {
        b->setGeometry(int(x), buttonTop, button.width(), button.height());
        x += face + gap;
    }
    if (beside) {
        const double hintLeft = x + 2 * room;
        const QSizeF hint = hintSize(std::min(width() - hintLeft, HINT_MAX_WIDTH));
        placeBubble(QRectF(hintLeft, (height() - hint.height()) / 2, hint.width(), hint.height()));
        return;
    }
    // Above the buttons, centred on them, kept on the screen.
    const double screenW = parentWidget() ? parentWidget()->width() : width();
    const QSizeF hint = hintSize(aboveWidth(screenW));
    const double top = buttonTop + room - hint.height() - gap;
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
    // Showing, the bubble tells readers itself; a new hint on a bubble already up is told here.
    const bool show = hintShown() && isVisible();
    const bool retold = show && !m_bubble->isHidden() && m_bubble->accessibleName() != m_hint->text();
    m_bubble->setAccessibleName(m_hint->text());
    m_bubble->setVisible(show);
    if (retold) {
        QAccessibleEvent shown(m_bubble.data(), QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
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
