// Three-pass box blur approximating a Gaussian, on 8-bit premultiplied pixels.
#include "ui/kit/blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kit {
namespace {

// Box widths whose three successive passes approximate a Gaussian of sigma.
std::array<int, 3> boxesFor(qreal sigma)
{
    const qreal ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const qreal m =
        std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4.0 * lower - 4));
    std::array<int, 3> boxes{};
    for (int i = 0; i < 3; ++i)
        boxes[std::size_t(i)] = (i < m ? lower : upper) / 2;
    return boxes;
}

// One running-sum box pass over `count` samples spaced `step` bytes apart.
void boxLine(uchar* data, int count, int step, int r, std::vector<uchar>& scratch)
{
    if (r <= 0 || count <= 1)
        return;
    scratch.resize(std::size_t(count));
    for (int i = 0; i < count; ++i)
        scratch[std::size_t(i)] = data[i * step];
    const int window = 2 * r + 1;
    int sum = 0;
    for (int i = -r; i <= r; ++i)
        sum += scratch[std::size_t(std::clamp(i, 0, count - 1))];
    for (int i = 0; i < count; ++i) {
        data[i * step] = uchar((sum + window / 2) / window);
        sum += scratch[std::size_t(std::min(i + r + 1, count - 1))];
        sum -= scratch[std::size_t(std::max(i - r, 0))];
    }
}

// The vertical pass walks whole rows, keeping one running sum per column and channel, so it reads the
// image in memory order; each value is the same rounded box mean the horizontal pass takes.
void boxColumns(uchar* bits, int w, int h, int stride, int firstChannel, int channels, int r,
                std::vector<uchar>& source, std::vector<int>& sums)
{
    if (r <= 0 || h <= 1)
        return;
    source.assign(bits, bits + std::size_t(h) * std::size_t(stride));
    sums.assign(std::size_t(w) * 4, 0);
    const auto row = [&](int y) {
        return source.data() + std::size_t(std::clamp(y, 0, h - 1)) * std::size_t(stride);
    };
    const int window = 2 * r + 1;
    for (int i = -r; i <= r; ++i)
        for (int x = 0; x < w; ++x)
            for (int c = firstChannel; c < firstChannel + channels; ++c)
                sums[std::size_t(x * 4 + c)] += row(i)[x * 4 + c];
    for (int y = 0; y < h; ++y) {
        uchar* out = bits + std::size_t(y) * std::size_t(stride);
        const uchar* in = row(y + r + 1);
        const uchar* gone = row(y - r);
        for (int x = 0; x < w; ++x) {
            for (int c = firstChannel; c < firstChannel + channels; ++c) {
                const std::size_t k = std::size_t(x * 4 + c);
                out[k] = uchar((sums[k] + window / 2) / window);
                sums[k] += in[k] - gone[k];
            }
        }
    }
}

void blurChannels(QImage& image, qreal radius, int firstChannel, int channels)
{
    const qreal sigma = radius / 2;
    if (sigma < 0.25 || image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width(), h = image.height();
    const int stride = int(image.bytesPerLine());
    uchar* bits = image.bits();
    std::vector<uchar> scratch;
    std::vector<int> sums;
    for (int box : boxesFor(sigma)) {
        for (int c = firstChannel; c < firstChannel + channels; ++c) {
            for (int y = 0; y < h; ++y)
                boxLine(bits + y * stride + c, w, 4, box, scratch);
        }
        boxColumns(bits, w, h, stride, firstChannel, channels, box, scratch, sums);
    }
}

int alphaChannel()
{
    // Premultiplied ARGB32 is stored as a native 32-bit word: alpha is the high byte.
    const quint32 probe = 0xFF000000u;
    return reinterpret_cast<const uchar*>(&probe)[3] == 0xFF ? 3 : 0;
}

} // namespace

void blurImage(QImage& image, qreal radius)
{
    blurChannels(image, radius, 0, 4);
}

void blurAlpha(QImage& image, qreal radius)
{
    blurChannels(image, radius, alphaChannel(), 1);
}

int blurMargin(qreal radius)
{
    return radius <= 0 ? 0 : int(std::ceil(1.5 * radius)) + 1;
}

QImage blurredLayer(const QImage& source, qreal radius)
{
    const int margin = blurMargin(radius);
    QImage out(source.width() + 2 * margin, source.height() + 2 * margin,
               QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QImage converted = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < converted.height(); ++y)
        std::copy_n(converted.constScanLine(y), converted.width() * 4, out.scanLine(y + margin) + margin * 4);
    blurImage(out, radius);
    return out;
}

} // namespace kit
