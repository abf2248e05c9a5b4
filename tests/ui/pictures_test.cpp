// The two picture caches: read once, missing pictures looked up again, unused screen art given back.
#include "ui/theme/painted_pictures.h"
#include "ui/theme/pictures.h"

#include "tests/session/warning_lines.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace theme;

namespace {

class PictureFolder : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    void addPicture(const QString& file, QColor color = Qt::red)
    {
        QImage img(8, 6, QImage::Format_RGB32);
        img.fill(color);
        ASSERT_TRUE(img.save(m_dir.filePath(file)));
    }
    QString path() const { return m_dir.path(); }

    QTemporaryDir m_dir;
};

TEST_F(PictureFolder, APictureIsReadOnceAndThenServedFromTheCache)
{
    addPicture(QStringLiteral("bg_home.jpg"));
    PictureLoader loader({path()});
    const auto first = loader.load(QStringLiteral("home"), QStringLiteral("bg_home.jpg"));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size(), QSize(8, 6));
    QFile::remove(m_dir.filePath(QStringLiteral("bg_home.jpg")));
    EXPECT_TRUE(loader.load(QStringLiteral("home"), QStringLiteral("bg_home.jpg")).has_value());
    EXPECT_EQ(loader.fileReads(), 1);
}

TEST_F(PictureFolder, AMissingPictureIsNotRememberedAndIsFoundOnceItArrives)
{
    PictureLoader loader({path()});
    EXPECT_FALSE(loader.load(QStringLiteral("ch3"), QStringLiteral("bg_ch3.jpg")).has_value());
    EXPECT_FALSE(loader.cached(QStringLiteral("ch3")));
    addPicture(QStringLiteral("bg_ch3.jpg"));
    EXPECT_TRUE(loader.load(QStringLiteral("ch3"), QStringLiteral("bg_ch3.jpg")).has_value());
}

TEST_F(PictureFolder, AnUnreadableFileGivesNothing)
{
    QFile f(m_dir.filePath(QStringLiteral("broken.jpg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    PictureLoader loader({path()});
    EXPECT_FALSE(loader.load(QStringLiteral("broken"), QStringLiteral("broken.jpg")).has_value());
    EXPECT_FALSE(loader.cached(QStringLiteral("broken")));
}

// A missing screen picture or one that does not decode is told once, naming the file, however often a
// screen paints; a bundle picture is optional (it is painted when absent) and only a broken one is told.
TEST_F(PictureFolder, EachPictureThatIsMissingOrDoesNotDecodeIsToldOnce)
{
    QFile f(m_dir.filePath(QStringLiteral("bg_ch2.jpg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    const WarningLines told;
    PictureLoader screens({path()});
    PictureLoader bundle({path()}, PictureLoader::Missing::quiet);
    for (int i = 0; i < 3; ++i) {
        screens.load(QStringLiteral("ch1"), QStringLiteral("bg_ch1.jpg"));
        screens.load(QStringLiteral("ch2"), QStringLiteral("bg_ch2.jpg"));
        bundle.load(QStringLiteral("wood"), QStringLiteral("wood.png"));
    }
    EXPECT_EQ(told.naming(QStringLiteral("bg_ch1.jpg")).size(), 1);
    ASSERT_EQ(told.naming(m_dir.filePath(QStringLiteral("bg_ch2.jpg"))).size(), 1);
    EXPECT_TRUE(told.naming(QStringLiteral("wood.png")).isEmpty());
}

TEST_F(PictureFolder, TheBundleKeyLeavesOutTheTypeAndTheTwoCachesAreSeparate)
{
    addPicture(QStringLiteral("wood_probe.jpg"), Qt::green);
    addPicture(QStringLiteral("bg_probe.jpg"), Qt::blue);
    bundleLoader().setFolders({path()});
    backgroundLoader().setFolders({path()});
    const auto jpg = bundleImage(QStringLiteral("wood_probe"), QStringLiteral("jpg"));
    ASSERT_TRUE(jpg.has_value());
    const auto png = bundleImage(QStringLiteral("wood_probe"), QStringLiteral("png")); // no such file
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->pixelColor(0, 0), jpg->pixelColor(0, 0));
    ASSERT_TRUE(backgroundImage(QStringLiteral("probe")).has_value());
    EXPECT_TRUE(bundleImage(QStringLiteral("bg_probe"), QStringLiteral("jpg")).has_value());
    EXPECT_TRUE(backgroundLoader().cached(QStringLiteral("probe")));
    EXPECT_TRUE(bundleLoader().cached(QStringLiteral("bg_probe")));
    EXPECT_FALSE(bundleLoader().cached(QStringLiteral("probe")));
    bundleLoader().setFolders(resourceFolders());
    backgroundLoader().setFolders(resourceFolders());
}

// A screen's art is given back once no screen holds it and none asked for it since the last release,
// so a long game does not keep every picture it passed; one still in use stays and is not read again.
TEST_F(PictureFolder, AReleaseDropsOnlyPicturesNobodyHoldsOrAskedForSince)
{
    for (const char* name : {"bg_held.jpg", "bg_asked.jpg", "bg_gone.jpg"})
        addPicture(QString::fromLatin1(name));
    PictureLoader loader({path()});
    const auto load = [&loader](const char* key) {
        return loader.load(QString::fromLatin1(key), QStringLiteral("bg_%1.jpg").arg(QLatin1String(key)));
    };
    const auto held = load("held");
    load("asked");
    load("gone");
    loader.releaseUnused(); // each was asked for since the start
    EXPECT_EQ(loader.fileReads(), 3);
    load("asked");
    loader.releaseUnused();
    EXPECT_TRUE(loader.cached(QStringLiteral("held")));
    EXPECT_TRUE(loader.cached(QStringLiteral("asked")));
    EXPECT_FALSE(loader.cached(QStringLiteral("gone")));
    ASSERT_TRUE(held.has_value());
    EXPECT_TRUE(load("held").has_value());
    EXPECT_TRUE(load("gone").has_value());
    EXPECT_EQ(loader.fileReads(), 4); // only the dropped one is read again
}

TEST(PaintedPictures, KnownNamesHaveAStandInAndOthersNothing)
{
    for (const char* name :
         {"wood_walnut", "wood_bg", "wood_maple", "bubble_bg", "bubble_happy", "bubble_cheer", "bubble_oops"})
        EXPECT_TRUE(paintedPicture(QString::fromLatin1(name)).has_value()) << name;
    EXPECT_FALSE(paintedPicture(QStringLiteral("wood_oak")).has_value());
    EXPECT_FALSE(paintedPicture(QStringLiteral("bubble_sad")).has_value());
}

} // namespace
