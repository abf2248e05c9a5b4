// Checks the shipped screen and chapter pictures: every name the game asks for
// is there at full size, the eleven stay small on disk, the strip a chapter
// header shows stays dark enough for white text, and the committed files are
// what the scenes paint today.
#include "tools/picturegen/catalog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using picturegen::catalog;

const QString DIR = QStringLiteral(IMAGES_DIR);

QImage committed(const picturegen::Entry& entry)
{
    return QImage(DIR + u'/' + entry.fileName()).convertToFormat(QImage::Format_RGB32);
}

double luminance(QRgb c)
{
    const auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}

TEST(PictureResources, TheGameFindsTheHomeAndEveryChapterPictureAtFullSize)
{
    QStringList names;
    for (const auto& entry : catalog())
        names << entry.name;
    QStringList wanted{QStringLiteral("home")};
    for (int chapter = 1; chapter <= 10; ++chapter)
        wanted << QStringLiteral("ch%1").arg(chapter);
    EXPECT_EQ(names, wanted);
    for (const auto& entry : catalog()) {
        const QImage image = committed(entry);
        ASSERT_FALSE(image.isNull()) << entry.fileName().toStdString();
        EXPECT_EQ(image.size(), QSize(picturegen::WIDTH, picturegen::HEIGHT))
            << entry.fileName().toStdString();
    }
}

TEST(PictureResources, TheElevenTogetherStayWellUnderTwoMegabytes)
{
    qint64 total = 0;
    for (const auto& entry : catalog())
        total += QFileInfo(DIR + u'/' + entry.fileName()).size();
    EXPECT_LT(total, 1'400'000);
}

// A chapter header shows the middle fifth of its picture at half strength
// under white text: all but a few glints of that strip (lantern hearts, a
// spark) are dark enough for white body text on the picture alone.
TEST(PictureResources, TheStripAHeaderShowsIsDarkEnoughForWhiteText)
{
    for (const auto& entry : catalog()) {
        const QImage image = committed(entry);
        ASSERT_FALSE(image.isNull());
        int light = 0, all = 0;
        for (int y = image.height() * 2 / 5; y < image.height() * 3 / 5; y += 2) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); x += 2, ++all) {
                const double ratio = 1.05 / (luminance(line[x]) + 0.05);
                light += ratio < 4.5;
            }
        }
        EXPECT_LT(double(light) / all, 0.02) << entry.fileName().toStdString();
    }
}

// The same Qt and JPEG library write the same bytes; another version of either
// may round an anti-aliased edge or a coefficient differently, so a file
// written elsewhere is compared by its decoded pixels, tightly enough that a
// moved or recoloured element still fails.
TEST(PictureResources, TheCommittedPicturesAreWhatTheScenesPaint)
{
    for (const auto& entry : catalog()) {
        const QByteArray fresh = picturegen::encode(picturegen::render(entry));
        ASSERT_FALSE(fresh.isEmpty());
        QFile file(DIR + u'/' + entry.fileName());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << entry.fileName().toStdString();
        if (file.readAll() == fresh)
            continue;
        const QImage made = QImage::fromData(fresh).convertToFormat(QImage::Format_RGB32);
        const QImage shipped = committed(entry);
        ASSERT_EQ(made.size(), shipped.size()) << entry.fileName().toStdString();
        qint64 sum = 0, far = 0;
        for (int y = 0; y < made.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(made.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(shipped.constScanLine(y));
            for (int x = 0; x < made.width(); ++x) {
                const int d =
                    std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                              std::abs(qBlue(a[x]) - qBlue(b[x]))});
                sum += d;
                far += d > 24;
            }
        }
        const qint64 pixels = qint64(made.width()) * made.height();
        EXPECT_LT(double(sum) / pixels, 1.0) << entry.fileName().toStdString() << ": repaint and commit it";
        EXPECT_LT(far, pixels / 2000) << entry.fileName().toStdString() << ": repaint and commit it";
    }
}

TEST(PictureResources, PaintingTheSameSceneTwiceGivesTheSameBytes)
{
    const auto& entry = catalog().at(1);
    EXPECT_EQ(picturegen::encode(picturegen::render(entry)), picturegen::encode(picturegen::render(entry)));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // the JPEG reader and writer are plugins found through the application
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
