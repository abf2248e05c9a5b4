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

// Why a plane: a channel taken out of its pixels into bytes of its own is walked in memory order by both
// passes, a byte a sample, and each box mean is looked up rather than divided. Every sample beyond an edge
// counts as the edge's own, and every mean is rounded to the nearest byte after each pass, so the result
// is the same to the byte as blurring in place.
class Plane {
  public:
    Plane(int w, int h) : m_w(w), m_h(h), m_bytes(std::size_t(w) * std::size_t(h)), m_other(m_bytes.size()) {}

    void takeChannel(const uchar* bits, int stride, int channel)
    {
        for (int y = 0; y < m_h; ++y) {
            const uchar* in = bits + std::size_t(y) * std::size_t(stride) + channel;
            uchar* out = row(y);
            for (int x = 0; x < m_w; ++x)
                out[x] = in[x * 4];
        }
    }

    void giveChannel(uchar* bits, int stride, int channel) const
    {
        for (int y = 0; y < m_h; ++y) {
            uchar* out = bits + std::size_t(y) * std::size_t(stride) + channel;
            const uchar* in = m_bytes.data() + std::size_t(y) * std::size_t(m_w);
            for (int x = 0; x < m_w; ++x)
                out[x * 4] = in[x];
        }
    }

    // One box of half-width r along the rows, then along the columns.
    void box(int r)
    {
        if (r <= 0)
            return;
        means(r);
        if (m_w > 1)
            rows(r);
        if (m_h > 1)
            columns(r);
    }

  private:
    uchar* row(int y) { return m_bytes.data() + std::size_t(y) * std::size_t(m_w); }

    // The rounded mean of every sum a window of 2r + 1 bytes can hold.
    void means(int r)
    {
        const int window = 2 * r + 1;
        m_mean.resize(std::size_t(255 * window + 1));
        // (s + window / 2) / window is q for the window's sums from q × window - window / 2 on.
        for (int q = 0; q <= 255; ++q) {
            const int from = std::max(0, q * window - window / 2);
            const int to = std::min(int(m_mean.size()), (q + 1) * window - window / 2);
            std::fill(m_mean.begin() + from, m_mean.begin() + to, uchar(q));
        }
    }

    void rows(int r)
    {
        // Each row is copied with r edge samples on either side and one more, so the window never clamps.
        m_padded.resize(std::size_t(m_w + 2 * r + 1));
        for (int y = 0; y < m_h; ++y) {
            uchar* line = row(y);
            std::fill_n(m_padded.begin(), r, line[0]);
            std::copy_n(line, m_w, m_padded.begin() + r);
            std::fill(m_padded.begin() + r + m_w, m_padded.end(), line[m_w - 1]);
            const uchar* pad = m_padded.data();
            int sum = 0;
            for (int i = 0; i <= 2 * r; ++i)
                sum += pad[i];
            for (int x = 0; x < m_w; ++x) {
                line[x] = m_mean[std::size_t(sum)];
                sum += pad[x + 2 * r + 1] - pad[x];
            }
        }
    }

    // One running sum per column, walking whole rows from the untouched copy.
    void columns(int r)
    {
        m_other.swap(m_bytes);
        const auto source = [this](int y) {
            return m_other.data() + std::size_t(std::clamp(y, 0, m_h - 1)) * std::size_t(m_w);
        };
        m_sums.assign(std::size_t(m_w), 0);
        int* sums = m_sums.data();
        for (int i = -r; i <= r; ++i) {
            const uchar* in = source(i);
            for (int x = 0; x < m_w; ++x)
                sums[x] += in[x];
        }
        const uchar* mean = m_mean.data();
        for (int y = 0; y < m_h; ++y) {
            uchar* out = row(y);
            const uchar* in = source(y + r + 1);
            const uchar* gone = source(y - r);
            for (int x = 0; x < m_w; ++x) {
                out[x] = mean[sums[x]];
                sums[x] += in[x] - gone[x];
            }
        }
    }

    int m_w, m_h;
    std::vector<uchar> m_bytes;
    std::vector<uchar> m_other;
    std::vector<uchar> m_padded;
    std::vector<uchar> m_mean;
    std::vector<int> m_sums;
};

void blurChannels(QImage& image, qreal radius, int firstChannel, int channels)
{
    const qreal sigma = radius / 2;
    if (sigma < 0.25 || image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int stride = int(image.bytesPerLine());
    uchar* bits = image.bits();
    Plane plane(image.width(), image.height());
    for (int c = firstChannel; c < firstChannel + channels; ++c) {
        plane.takeChannel(bits, stride, c);
        for (int box : blurBoxes(radius))
            plane.box(box);
        plane.giveChannel(bits, stride, c);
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

std::array<int, 3> blurBoxes(qreal radius)
{
    const qreal sigma = radius / 2;
    return sigma < 0.25 ? std::array<int, 3>{} : boxesFor(sigma);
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
