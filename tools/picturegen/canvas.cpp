// Units, colours and seeded numbers of the drawing surface.
#include "tools/picturegen/canvas.h"

namespace picturegen {

QColor rgb(unsigned hex, qreal alpha)
{
    return QColor(int((hex >> 16) & 0xFF), int((hex >> 8) & 0xFF), int(hex & 0xFF), int(alpha * 255 + 0.5));
}

Canvas::Canvas(QPainter& painter, qreal pixelsPerUnit, std::uint64_t seed)
    : m_painter(painter), m_unit(pixelsPerUnit), m_rng{seed}
{
}

qreal Canvas::uniform(qreal lo, qreal hi)
{
    // 53 bits: every value a double can hold evenly in [0, 1).
    const qreal t = qreal(m_rng.next() >> 11) / qreal(1ull << 53);
    return lo + (hi - lo) * t;
}

} // namespace picturegen
