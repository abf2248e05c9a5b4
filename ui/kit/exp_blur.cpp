// The exponential blur: each row, then each column, runs through a one-pole filter forwards and back.
#include "ui/kit/exp_blur.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cstring>
#include <vector>

namespace kit {
namespace {

// Fixed-point precisions of the filter's factor and of its state, as in Qt.
constexpr int APREC = 12;
constexpr int ZPREC = 10;

struct State {
    int r = 0, g = 0, b = 0, a = 0;
};

// One step of the filter on one pixel: the state moves towards the pixel, and the pixel takes the state.
inline void step(quint32& pixel, State& z, int alpha)
{
    constexpr quint32 in = 0xffu << ZPREC;
    z.a += alpha * (int((pixel >> 14) & in) - (z.a >> APREC));
    z.r += alpha * (int((pixel >> 6) & in) - (z.r >> APREC));
    z.g += alpha * (int((pixel << 2) & in) - (z.g >> APREC));
    z.b += alpha * (int((pixel << 10) & in) - (z.b >> APREC));
    constexpr quint32 out = 0xffu << (ZPREC + APREC);
    pixel = ((quint32(z.a) & out) << 2) | ((quint32(z.r) & out) >> 6) | ((quint32(z.g) & out) >> 14) |
            ((quint32(z.b) & out) >> 22);
}

quint32* pixelAt(QImage& image, int x, int y)
{
    return reinterpret_cast<quint32*>(image.scanLine(y)) + x;
}

// Forwards along the row, then back without the last pixel again.
void blurRow(QImage& image, int y, int alpha)
{
    quint32* row = pixelAt(image, 0, y);
    State z;
    const int w = image.width();
    for (int x = 0; x < w; ++x)
        step(row[x], z, alpha);
    for (int x = w - 2; x >= 0; --x)
        step(row[x], z, alpha);
}

// Every column at once, row by row: upwards from the bottom, then down again without the top row.
// Qt turns the picture and runs its rows; its turned rows start at the bottom.
void blurColumns(QImage& image, int alpha, std::vector<State>& states)
{
    const int w = image.width(), h = image.height();
    states.assign(std::size_t(w), State{});
    for (int y = h - 1; y >= 0; --y) {
        quint32* row = pixelAt(image, 0, y);
        for (int x = 0; x < w; ++x)
            step(row[x], states[std::size_t(x)], alpha);
    }
    for (int y = 1; y < h; ++y) {
        quint32* row = pixelAt(image, 0, y);
        for (int x = 0; x < w; ++x)
            step(row[x], states[std::size_t(x)], alpha);
    }
}

int filterFactor(qreal radius, bool quality)
{
    if (quality)
        radius *= qreal(0.5);
    const qreal cutOffIntensity = 2;
    return radius <= qreal(1e-5)
               ? ((1 << APREC) - 1)
               : qRound((1 << APREC) * (1 - qPow(cutOffIntensity * (1 / qreal(255)), 1 / radius)));
}

// Each pixel of `to` in `part` is the mean of a 2 × 2 block of `from`, averaged in pairs as Qt halves a
// picture.
void halve(const QImage& from, QImage& to, const QRect& part)
{
    const auto mean = [](quint32 a, quint32 b) { return (((a ^ b) & 0xfefefefeu) >> 1) + (a & b); };
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* p1 = reinterpret_cast<const quint32*>(from.constScanLine(2 * y));
        const auto* p2 = reinterpret_cast<const quint32*>(from.constScanLine(2 * y + 1));
        auto* q = reinterpret_cast<quint32*>(to.scanLine(y));
        for (int x = part.left(); x <= part.right(); ++x)
            q[x] = mean(mean(p1[2 * x], p1[2 * x + 1]), mean(p2[2 * x], p2[2 * x + 1]));
    }
}

// Each pixel of `to` in `part` is the rounded mean of a `k` × `k` block of `from` (k up to 16). Two channels
// share a sum, each in sixteen bits of it.
void shrink(const QImage& from, QImage& to, int k, const QRect& part)
{
    const int w = part.width();
    const quint32 count = quint32(k * k);
    std::vector<quint32> alphaGreen(static_cast<std::size_t>(w)), redBlue(static_cast<std::size_t>(w));
    const auto mean = [count](quint32 sum) {
        return (((sum >> 16) + count / 2) / count) << 16 | (((sum & 0xffff) + count / 2) / count);
    };
    for (int y = part.top(); y <= part.bottom(); ++y) {
        std::fill(alphaGreen.begin(), alphaGreen.end(), 0u);
        std::fill(redBlue.begin(), redBlue.end(), 0u);
        for (int dy = 0; dy < k; ++dy) {
            const auto* p =
                reinterpret_cast<const quint32*>(from.constScanLine(k * y + dy)) + k * part.left();
            for (int x = 0; x < w; ++x) {
                quint32 ag = 0, rb = 0;
                for (int dx = 0; dx < k; ++dx) {
                    const quint32 pixel = p[k * x + dx];
                    ag += (pixel >> 8) & 0x00ff00ffu;
                    rb += pixel & 0x00ff00ffu;
                }
                alphaGreen[std::size_t(x)] += ag;
                redBlue[std::size_t(x)] += rb;
            }
        }
        auto* q = reinterpret_cast<quint32*>(to.scanLine(y)) + part.left();
        for (int x = 0; x < w; ++x)
            q[x] = mean(alphaGreen[std::size_t(x)]) << 8 | mean(redBlue[std::size_t(x)]);
    }
}

// Source pixels to a side of one pixel of the work: Qt halves the picture for a wide blur, and a picture
// of a denser screen shrinks by its ratio first.
int shrinkFor(const QImage& source, qreal radius, qreal ratio)
{
    const int k = std::clamp(qRound((radius >= 4 ? 2 : 1) * ratio), 1, 16);
    return source.width() >= k && source.height() >= k ? k : 1;
}

// Copies `part` of `from` into `to`, both of one size.
void copyInto(const QImage& from, QImage& to, const QRect& part)
{
    const auto bytes = std::size_t(part.width()) * 4;
    for (int y = part.top(); y <= part.bottom(); ++y)
        std::memcpy(reinterpret_cast<quint32*>(to.scanLine(y)) + part.left(),
                    reinterpret_cast<const quint32*>(from.constScanLine(y)) + part.left(), bytes);
}

} // namespace

void ExpBlur::draw(QPainter& painter, const QImage& source, qreal radius, bool quality)
{
    take(source, radius);
    finish(painter, quality);
}

void ExpBlur::take(const QImage& source, qreal radius)
{
    takeChanged(source, radius, source.rect());
}

void ExpBlur::takeChanged(const QImage& source, qreal radius, const QRect& changed)
{
    // The work is blurred at its own size and drawn back at the source's.
    const qreal ratio = source.devicePixelRatio();
    const int shrink = shrinkFor(source, radius, ratio);
    const QSize size(source.width() / shrink, source.height() / shrink);
    // The taken pixels of a source of another size or shrink are no base for a part.
    QRect part(QPoint(0, 0), size);
    if (m_taken.size() == size && shrink == m_shrink)
        part &=
            QRect(QPoint(changed.left() / shrink, changed.top() / shrink),
                  QPoint((changed.right() + shrink - 1) / shrink, (changed.bottom() + shrink - 1) / shrink));
    else
        m_taken = QImage(size, QImage::Format_ARGB32_Premultiplied);
    m_ratio = ratio;
    m_shrink = shrink;
    m_radius = radius * m_ratio / m_shrink;
    if (part.isEmpty())
        return;
    m_takenPixels += qint64(part.width()) * part.height() * shrink * shrink;
    if (m_shrink == 1)
        copyInto(source, m_taken, part);
    else if (m_shrink == 2)
        halve(source, m_taken, part);
    else
        kit::shrink(source, m_taken, m_shrink, part);
}

void ExpBlur::finish(QPainter& painter, bool quality)
{
    if (m_work.size() != m_taken.size())
        m_work = QImage(m_taken.size(), QImage::Format_ARGB32_Premultiplied);
    copyInto(m_taken, m_work, m_work.rect());
    const int alpha = filterFactor(m_radius, quality);
    const int h = m_work.height();
    for (int y = 0; y < h; ++y) {
        for (int i = 0; i <= int(quality); ++i)
            blurRow(m_work, y, alpha);
    }
    std::vector<State> states;
    for (int i = 0; i <= int(quality); ++i)
        blurColumns(m_work, alpha, states);
    painter.save();
    const qreal scale = m_shrink / m_ratio;
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), m_work.size()), m_work);
    painter.restore();
}

} // namespace kit
