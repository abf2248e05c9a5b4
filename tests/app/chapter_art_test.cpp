// The home screen's pictures: every chapter header and the garden card find
// their picture in the resource folders, no screen shows the picture it hands
// its backdrop, and the whole puzzle side of home, every chapter closed and
// then every chapter open, page by page in every look, two languages and
// three window sizes, shows whole (its pictures are kept for review).
#include "readable_screens.h"
#include "ui/home/garden_sheet.h"
#include "ui/home/home_view.h"
#include "ui/puzzle/chapter_names.h"
#include "ui/theme/backdrop.h"
#include "ui/theme/pictures.h"

#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

TEST(ChapterArt, EveryPlaceThatShowsAScreenOrChapterPictureFindsOne)
{
    ASSERT_TRUE(theme::backgroundImage(QStringLiteral("home")).has_value());
    for (int chapter = 0; chapter < 10; ++chapter) {
        const auto picture = theme::backgroundImage(QString::fromStdString(puzzle::chapterPicture(chapter)));
        ASSERT_TRUE(picture.has_value()) << "chapter index " << chapter;
        // Wide enough to fill the widest chapter header without being enlarged.
        EXPECT_GE(picture->width(), 1400);
    }
}

// The screens hand their picture to the backdrop, whose picture layer stays
// hidden in every look: taking the picture away changes no pixel.
TEST(ChapterArt, NoScreenShowsThePictureItHandsToItsBackdrop)
{
    uitest::ReduceMotionScope still(true);
    for (const readable::Screen& screen : readable::screens()) {
        for (Look look : looks::ALL) {
            readable::BuiltScreen built = readable::show(screen, QStringLiteral("en"), look, QSize(760, 900));
            for (auto* backdrop : built.widget->findChildren<theme::ArtBackdrop*>()) {
                const QImage with = backdrop->grab().toImage();
                backdrop->setImage(std::nullopt);
                EXPECT_EQ(backdrop->grab().toImage(), with) << screen.name << ", " << looks::rawValue(look);
            }
        }
    }
    apptest::AppFixture f;
    GardenSheet sheet(45, [] {});
    sheet.resize(560, 720);
    sheet.show();
    apptest::settle();
    auto* backdrop = sheet.findChild<theme::ArtBackdrop*>();
    ASSERT_NE(backdrop, nullptr);
    const QImage with = backdrop->grab().toImage();
    backdrop->setImage(std::nullopt);
    EXPECT_EQ(backdrop->grab().toImage(), with) << "garden sheet";
}

// Every page of the home screen from top to bottom, side by side in one picture; the layout
// faults of each page go to `faults`.
QImage pages(HomeView& home, QStringList& faults)
{
    QScrollBar* bar = home.findChild<QScrollArea*>()->verticalScrollBar();
    std::vector<QImage> shots;
    for (int at = 0;; at += bar->pageStep()) {
        bar->setValue(at);
        apptest::settle();
        for (const QString& fault : uitest::layoutFaults(home))
            faults << QStringLiteral("at %1: %2").arg(at).arg(fault);
        shots.push_back(home.grab().toImage());
        if (at >= bar->maximum())
            break;
    }
    QImage strip(home.width() * int(shots.size()), home.height(), QImage::Format_RGB32);
    QPainter p(&strip);
    for (std::size_t i = 0; i < shots.size(); ++i)
        p.drawImage(int(i) * home.width(), 0, shots[i]);
    return strip;
}

// The level cells the home has built: those of its open chapters.
qsizetype levelCells(const HomeView& home)
{
    static const QRegularExpression cellName(QStringLiteral("^level\\d+$"));
    return home.findChildren<QWidget*>(cellName).size();
}

// Every chapter closed, then every chapter open: each page shows whole, with the grids of the open
// chapters and none while closed.
void checkChapters(const readable::HomeCase& c)
{
    uitest::ReduceMotionScope still(true);
    const uitest::LanguageScope keepLanguage(currentLanguage());
    const QString dir = QStringLiteral(CORVANDELLE_SCREENS_DIR "/chapter_art");
    QDir().mkpath(dir);
    readable::BuiltScreen built =
        readable::show(readable::screens().front(), QString::fromLatin1(c.language), c.look, c.size);
    auto& home = static_cast<HomeView&>(*built.widget);
    const QString name = QStringLiteral("%1/%2_%3_%4")
                             .arg(dir, QString::fromLatin1(c.language), apptest::lookName(c.look))
                             .arg(c.size.width());
    for (int chapter : std::set<int>(home.expanded()))
        home.toggleChapter(chapter);
    home.flush();
    apptest::settle();
    ASSERT_TRUE(home.expanded().empty());
    EXPECT_EQ(levelCells(home), 0);
    QStringList faults;
    pages(home, faults).save(name + QStringLiteral("_closed.png"));
    EXPECT_TRUE(faults.isEmpty()) << "closed:" << uitest::listed(faults);
    for (int chapter = 0; chapter < 10; ++chapter)
        home.toggleChapter(chapter);
    home.flush();
    apptest::settle();
    ASSERT_EQ(home.expanded().size(), 10u);
    EXPECT_EQ(levelCells(home), 10 * Progress::CHAPTER_SIZE);
    faults.clear();
    pages(home, faults).save(name + QStringLiteral("_open.png"));
    EXPECT_TRUE(faults.isEmpty()) << "open:" << uitest::listed(faults);
}

// One process a look: the homes of a look share its pictures and faces.
class ChapterArtScreens : public ::testing::TestWithParam<Look> {};

TEST_P(ChapterArtScreens, EveryChapterClosedAndOpenShowsWhole)
{
    for (const readable::HomeCase& c : readable::homeCases({GetParam()}))
        checkChapters(c);
}

INSTANTIATE_TEST_SUITE_P(Home, ChapterArtScreens, ::testing::ValuesIn(looks::ALL),
                         [](const auto& tested) { return std::string(looks::rawValue(tested.param)); });

} // namespace
