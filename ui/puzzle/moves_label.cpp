// The moves column of the HUD.
#include "ui/puzzle/moves_label.h"

#include "session/localization.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/look_size.h"
#include "ui/kit/text.h"

#include <QPainter>
#include <cmath>

using kit::lookSize;

namespace puzzle {
namespace {

// Shows the move count above the par line. setMoves builds both strings and the warning flag and
// compares them with the kept ones, so only a real change asks for layout and repaint; sizeHint
// measures the same strings that paintEvent draws.
kit::TextStyle movesStyle(bool warning)
{
    return kit::roundedStyle(lookSize(18), kit::Weight::heavy,
                             warning ? QColor(255, 208, 200) : QColor(Qt::white))
        .withMonoDigits()
        .withMinScale(0.6);
}

kit::TextStyle parStyle()
{
    return kit::roundedStyle(lookSize(11), kit::Weight::semibold, QColor(Qt::white)).withMinScale(0.7);
}

} // namespace

MovesLabel::MovesLabel(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void MovesLabel::setMoves(long long moves, std::optional<int> limit, long long par, int blocks)
{
    const QString shown = limit ? l10n::qtr("movesOf", {moves, *limit}) : l10n::qtr("movesN", {moves});
    // With a limit of 20 this turns on at move 18 and stays on beyond it; without a limit it is
    // false.
    const bool warning = limit && *limit - moves <= 2;
    const QString parText = l10n::qtr("parPieces", {par, blocks});
    // The screen refreshes its bar with every tick of the clock; an unchanged count repaints nothing.
    if (shown == m_moves && warning == m_warning && parText == m_par)
        return;
    m_moves = shown;
    m_warning = warning;
    m_par = parText;
    setAccessibleName(m_moves + QStringLiteral(", ") + m_par);
    updateGeometry();
    update();
}

QSize MovesLabel::sizeHint() const
{
    // The warning changes only the colour, so measuring with the plain style fits both.
    const QSizeF a = kit::lineSize(m_moves, movesStyle(false)), b = kit::lineSize(m_par, parStyle());
    return {int(std::ceil(std::max(a.width(), b.width()))) + 4, int(std::ceil(a.height() + b.height()))};
}

QSize MovesLabel::minimumSizeHint() const
{
    // movesStyle lets its line shrink to 0.6 of its size, so a hint 100 wide may go down to 60.
    const QSize s = sizeHint();
    return {int(s.width() * 0.6), s.height()};
}

void MovesLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The key must name everything the drawing depends on besides the size; the mark at the end
    // tells the warning colour from the plain one.
    m_face.paint(painter, QRectF(rect()),
                 m_moves + QLatin1Char('|') + m_par + (m_warning ? QStringLiteral("!") : QString()),
                 [this](QPainter& p) {
                     const kit::TextStyle moves = movesStyle(m_warning);
                     const qreal h = kit::lineSize(m_moves, moves).height();
                     kit::drawLine(p, QRectF(0, 0, width(), h), m_moves, moves);
                     kit::drawLine(p, QRectF(0, h, width(), height() - h), m_par, parStyle(),
                                   Qt::AlignHCenter | Qt::AlignTop);
                 });
}

} // namespace puzzle
