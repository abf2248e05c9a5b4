// Popup lines and their drawing.
#include "ui/blocks/endless_popup.h"

#include "session/localization.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/look_size.h"
#include "ui/theme/palette.h"

#include <QPainter>
#include <cmath>

namespace blocks {
namespace {

// Builds a popup's short stack of styled text lines, then measures and paints them. The texts and
// styles are settled once at construction; the size hint, the painting and the stack height all
// work from such a list, measuring with kit::lineSize and adding SPACING after each line. Those
// steps must stay in agreement, or lines would be clipped or misplaced.
kit::TextStyle heavy(qreal base, const QColor& colour)
{
    // The popup's drop shadow, and a tight dark rim that keeps white and gold
    // readable over the children look's near-white board.
    return kit::roundedStyle(kit::lookSize(base), kit::Weight::heavy, colour)
        .withShadow({kit::withAlpha(Qt::black, 0.6), 3, {0, 2}})
        .withShadow({kit::withAlpha(Qt::black, 0.75), 1.5, {0, 0}});
}

} // namespace

std::vector<EndlessPopup::Line> EndlessPopup::lines(const std::optional<QString>& praise, std::int64_t points,
                                                    std::int64_t combo)
{
    std::vector<Line> out;
    if (praise)
        out.push_back({*praise, heavy(36, QColor(255, 226, 122))});
    if (points > 0)
        out.push_back({QStringLiteral("+%1").arg(points), heavy(26, Qt::white)});
    // A combo of 1 adds no line, just as zero points add none; without praise either, the list
    // stays empty.
    if (combo >= 2)
        out.push_back({l10n::qtr("comboN", {combo}), heavy(20, theme::color::accentOrange())});
    return out;
}

EndlessPopup::EndlessPopup(const std::optional<QString>& praise, std::int64_t points, std::int64_t combo,
                           QWidget* parent)
    : QWidget(parent), m_lines(lines(praise, points, combo))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QStringList texts;
    for (const Line& line : m_lines)
        texts << line.text;
    // The texts are painted rather than held in labels, so screen readers get them from this name.
    setAccessibleName(texts.join(QLatin1Char(' ')));
}

QSize EndlessPopup::sizeHint() const
{
    // Room for the shadow below and on the sides of every line.
    qreal width = 0, height = 0;
    for (const Line& line : m_lines) {
        const QSizeF size = kit::lineSize(line.text, line.style);
        width = std::max(width, size.width());
        height += size.height() + SPACING;
    }
    // Lines are centred, so the 8 leaves about 4 pixels on each side; painting starts 1 down,
    // which leaves 5 of the 6 below.
    return {int(std::ceil(width)) + 8, int(std::ceil(height)) + 6};
}

void EndlessPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintLines(painter, m_lines, 0, 1, width());
}

void EndlessPopup::paintLines(QPainter& painter, const std::vector<Line>& lines, qreal left, qreal top,
                              qreal width)
{
    qreal y = top;
    for (const Line& line : lines) {
        const qreal h = kit::lineSize(line.text, line.style).height();
        kit::drawLine(painter, QRectF(left, y, width, h), line.text, line.style, Qt::AlignCenter);
        y += h + SPACING;
    }
}

qreal EndlessPopup::stackHeight(const std::vector<Line>& lines)
{
    // Counts the gap after the last line too, matching how far paintLines moves down; no lines
    // give 0.
    qreal total = 0;
    for (const Line& line : lines)
        total += kit::lineSize(line.text, line.style).height() + SPACING;
    return total;
}

} // namespace blocks
