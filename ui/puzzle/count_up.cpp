// The coin count-up.
#include "ui/puzzle/count_up.h"

#include "session/scheduler.h"

#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/look_size.h"
#include "ui/kit/text.h"

#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

using kit::lookSize;

namespace puzzle {
namespace {

kit::TextStyle countStyle()
{
    return kit::roundedStyle(lookSize(28), kit::Weight::heavy, QColor(255, 226, 122))
        .withMonoDigits()
        .withShadow({kit::withAlpha(Qt::black, 0.35), 1, {0, 2}});
}

} // namespace

CountUp::CountUp(int to, Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), m_to(to), m_scheduler(scheduler)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// A count below 1 has no steps, so the number stays at +0. Up to 24 each coin gets its own step;
// above that 24 steps share the count.
std::vector<std::pair<double, int>> CountUp::steps(int to)
{
    std::vector<std::pair<double, int>> out;
    if (to < 1)
        return out;
    const int n = std::min(to, 24);
    // The first step falls at 0.94 seconds and a full run ends at 1.86. For 100 coins the first
    // value is 100 / 24 = 4 and the last, with k equal to n, is exactly 100. The product is taken
    // in 64 bits, as a large count times 24 would overflow an int.
    for (int k = 1; k <= n; ++k)
        out.emplace_back(0.9 + 0.04 * k, int((long long)to * k / n));
    return out;
}

void CountUp::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    for (const auto& [at, value] : steps(m_to)) {
        m_scheduler.callLater(this, int(std::lround(at * 1000)), [this, v = value] {
            m_shown = v;
            update();
        });
    }
}

QSize CountUp::sizeHint() const
{
    // Measured for the final number rather than the one shown, so the card's layout stays still
    // while the digits grow.
    const QSizeF s = kit::lineSize(QStringLiteral("+") + QString::number(std::max(m_to, 0)), countStyle());
    return {int(std::ceil(s.width())) + 8, int(std::ceil(s.height())) + 6};
}

void CountUp::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Aligned left so that the plus sign keeps its place as digits are added; the 4 points taken
    // off below leave space for the text's shadow.
    kit::drawLine(p, QRectF(rect()).adjusted(0, 0, 0, -4), QStringLiteral("+") + QString::number(m_shown),
                  countStyle(), Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace puzzle
