// The eleven pictures, and rendering and encoding them.
#include "tools/picturegen/catalog.h"

#include "tools/picturegen/scenes.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

namespace picturegen {

const std::vector<Entry>& catalog()
{
    // The chapter pictures follow the chapters' places on the home screen.
    static const std::vector<Entry> all = {
        {QStringLiteral("home"), 0x4C414E54, paintLanternGarden},
        {QStringLiteral("ch1"), 101, paintFirstDoors},
        {QStringLiteral("ch2"), 102, paintLanternPairs},
        {QStringLiteral("ch3"), 103, paintArrowLanes},
        {QStringLiteral("ch4"), 104, paintWinterGate},
        {QStringLiteral("ch5"), 105, paintSharedDoors},
        {QStringLiteral("ch6"), 106, paintBlockFountain},
        {QStringLiteral("ch7"), 107, paintBurningFuse},
        {QStringLiteral("ch8"), 108, paintGardenMix},
        {QStringLiteral("ch9"), 109, paintNightMarket},
        {QStringLiteral("ch10"), 110, paintMastersGate},
    };
    return all;
}

QImage render(const Entry& entry)
{
    QImage image(WIDTH, HEIGHT, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Canvas canvas(painter, WIDTH / UNITS_WIDE, entry.seed);
    entry.paint(canvas);
    // The whole scene sinks a step further into the night: a chapter header
    // shows it at half strength under white text, which must stay readable.
    painter.fillRect(canvas.whole(), rgb(0x0A0E26, NIGHT_VEIL));
    painter.end();
    return image;
}

QByteArray encode(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(JPEG_QUALITY);
    writer.setOptimizedWrite(true);
    if (!writer.write(image))
        return {};
    return bytes;
}

bool writeEntry(const Entry& entry, const QString& dir)
{
    const QByteArray bytes = encode(render(entry));
    QFile file(dir + u'/' + entry.fileName());
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace picturegen
