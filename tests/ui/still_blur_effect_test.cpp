// The kept blur draws what Qt's own blur draws, renders again only the part of the widget being repainted,
// and blurs again only when that part changed; on the window it blurs a change off the GUI thread and
// shows it on the next frame, and then shows what a picture of the screen shows.
#include "ui/kit/still_blur_effect.h"

#include "support.h"
#include "ui/kit/exp_blur.h"
#include "ui/kit/image_buffers.h"
#include "window_pixels.h"

#include <QGraphicsBlurEffect>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

Q_WIDGETS_EXPORT void qt_blurImage(QPainter* p, QImage& blurImage, qreal radius, bool quality, bool alphaOnly,
                                   int transposed = 0);

namespace {

class Face : public QWidget {
  public:
    QColor color = QColor(200, 80, 40);
    QRect spot;      // a small mark drawn over the face when set
    QRegion painted; // what the last paint event asked for

  protected:
    void paintEvent(QPaintEvent* event) override
    {
        painted = event->region();
        QPainter p(this);
        p.fillRect(rect().adjusted(20, 30, -40, -10), color);
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(0, 0, width(), height());
        if (!spot.isEmpty())
            p.fillRect(spot, Qt::yellow);
    }
};

// A blurred face on a plain host, as a screen blurs its column under a card.
struct Blurred {
    QWidget host;
    Face* face = new Face;
    template <typename Effect> explicit Blurred(Effect*& effect)
    {
        effect = new Effect(face);
        host.resize(200, 160);
        face->setParent(&host);
        face->setGeometry(20, 10, 150, 120);
        effect->setBlurRadius(3);
        effect->setBlurHints(QGraphicsBlurEffect::QualityHint);
        face->setGraphicsEffect(effect);
    }
    // The host rendered whole, or only `part` of it into the last picture, as a repaint of that part does,
    // on a device of `ratio` pixels to one.
    QImage picture(const QRegion& part = {}, qreal ratio = 1)
    {
        if (part.isEmpty() || m_image.isNull()) {
            m_image = QImage(host.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            m_image.setDevicePixelRatio(ratio);
            m_image.fill(QColor(30, 40, 60));
        }
        host.render(&m_image, {}, part, QWidget::DrawChildren);
        return m_image;
    }

  private:
    QImage m_image;
};

TEST(StillBlurEffect, DrawsWhatTheBlurDrawsAndBlursAgainOnlyForAChangedWidget)
{
    QGraphicsBlurEffect* qtBlur = nullptr;
    Blurred plain(qtBlur);
    kit::StillBlurEffect* still = nullptr;
    Blurred kept(still);
    EXPECT_EQ(kept.picture(), plain.picture());
    EXPECT_EQ(kept.picture(), plain.picture());
    EXPECT_EQ(still->blurs(), 1);
    kept.face->color = QColor(40, 160, 90);
    plain.face->color = kept.face->color;
    EXPECT_EQ(kept.picture(), plain.picture());
    EXPECT_EQ(still->blurs(), 2);
}

TEST(StillBlurEffect, ARepaintOfAPartRendersOnlyThatPartAndStillDrawsWhatTheBlurDraws)
{
    QGraphicsBlurEffect* qtBlur = nullptr;
    Blurred plain(qtBlur);
    kit::StillBlurEffect* still = nullptr;
    Blurred kept(still);
    kept.picture();
    plain.picture();
    // A mark appears on the face, and the host repaints it with room for its blur, as a window does.
    kept.face->spot = plain.face->spot = QRect(30, 40, 8, 6);
    const QRect part = kept.face->spot.translated(kept.face->pos()).adjusted(-12, -12, 12, 12);
    const qint64 copied = still->copiedPixels();
    const QImage keptPart = kept.picture(part);
    const QImage plainPart = plain.picture(part);
    EXPECT_EQ(keptPart.copy(part), plainPart.copy(part));
    EXPECT_EQ(plain.face->painted.boundingRect(), plain.face->rect()); // Qt's blur renders all of it
    EXPECT_TRUE(part.translated(-kept.face->pos()).contains(kept.face->painted.boundingRect()));
    // Of the part rendered, only the mark is copied into the kept rendering.
    EXPECT_LE(still->copiedPixels() - copied, 8 * 6);
    EXPECT_EQ(still->blurs(), 2);
    kept.picture(part); // nothing changed under the part: no new blur
    EXPECT_EQ(still->blurs(), 2);
}

// A card fading in over a blurred screen has the whole window repainted on every frame; the screen itself
// is rendered again only once something in it asks for a repaint.
TEST(StillBlurEffect, ARepaintOverAnUnchangedWidgetRendersNoneOfIt)
{
    QGraphicsBlurEffect* qtBlur = nullptr;
    Blurred plain(qtBlur);
    kit::StillBlurEffect* still = nullptr;
    Blurred kept(still);
    kept.host.show();
    plain.host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kept.host));
    // The first render changes everything; the next ones find the face holding still and file it with Qt.
    for (int i = 0; i < 3; ++i)
        kept.picture();
    const qint64 once = still->renderedPixels();
    EXPECT_EQ(kept.picture(), plain.picture());
    EXPECT_EQ(kept.picture(), plain.picture());
    EXPECT_EQ(still->renderedPixels(), once);

    kept.face->color = plain.face->color = QColor(40, 160, 90);
    kept.face->update();
    plain.face->update();
    EXPECT_EQ(kept.picture(), plain.picture());
    EXPECT_GT(still->renderedPixels(), once);
}

// A widget that asks for a repaint on every frame without changing (a clock showing the same second) loses
// Qt's filed rendering of it before that spares a render: it is filed again less and less often, each
// filing being a new picture of the whole widget, and the rest of the frames render into the kept source.
TEST(StillBlurEffect, AWidgetThatRepaintsUnchangedIsNotFiledOnEveryFrame)
{
    QGraphicsBlurEffect* qtBlur = nullptr;
    Blurred plain(qtBlur);
    kit::StillBlurEffect* still = nullptr;
    Blurred kept(still);
    kept.host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kept.host));
    constexpr int FRAMES = 40;
    for (int frame = 0; frame < FRAMES; ++frame) {
        kept.face->update();
        kept.picture();
    }
    EXPECT_LE(still->filings(), 6);
    EXPECT_EQ(kept.picture(), plain.picture());

    // Once it holds still, it is filed again, and a repaint over it renders none of it.
    for (int i = 0; i < 2 * 64; ++i)
        kept.picture();
    const qint64 rendered = still->renderedPixels();
    kept.picture();
    EXPECT_EQ(still->renderedPixels(), rendered);
}

// A screen's whole column on a high-density screen is a picture of its own mapping: filed with Qt, each new
// rendering of it would fault in every page of it, which costs a frame more than rendering the column
// again in the parts repainted; it is never filed, and a card over it still shows the same blur.
TEST(StillBlurEffect, AWindowSizedWidgetOnADenseScreenIsNeverFiled)
{
    kit::keepLargeBuffersApart(2);
    QGraphicsBlurEffect* qtBlur = nullptr;
    Blurred plain(qtBlur);
    kit::StillBlurEffect* still = nullptr;
    Blurred dense(still);
    for (Blurred* screen : {&plain, &dense}) {
        screen->host.resize(800, 940);
        screen->face->setGeometry(20, 10, 760, 900);
    }
    dense.host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dense.host));
    for (int i = 0; i < 4; ++i)
        dense.picture({}, 2);
    EXPECT_EQ(still->filings(), 0);
    const QImage expected = plain.picture();
    const QImage shown =
        dense.picture({}, 2).scaled(expected.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LE(uitest::largestDifference(shown, expected), 16);
    kit::keepLargeBuffersApart();
}

// The Endless screen blurs three parts of itself under each card, each a picture of its own size; the next
// card finds the pictures the last one touched, its blurred pictures among them, rather than new ones whose
// every page the system maps in on that card's first frames.
TEST(StillBlurEffect, ThreePartsBlurredUnderEachCardFindTheLastCardsPictures)
{
    const auto blurThreeParts = [] {
        for (const QSize size : {QSize(150, 120), QSize(150, 40), QSize(120, 50)}) {
            kit::StillBlurEffect* still = nullptr;
            Blurred part(still);
            part.face->resize(size);
            part.picture();
        }
    };
    blurThreeParts();
    const int made = kit::StillBlurEffect::picturesMade();
    const int blurredMade = kit::StillBlurEffect::blurredPicturesMade();
    blurThreeParts();
    EXPECT_EQ(kit::StillBlurEffect::picturesMade(), made);
    EXPECT_EQ(kit::StillBlurEffect::blurredPicturesMade(), blurredMade);
}

// The next level's screen is laid out while the won card still shows over the last one: its pictures are
// not made ahead for the size the blur under that card holds, which it keeps for the next as it goes.
TEST(StillBlurEffect, NoPicturesAreMadeAheadForASizeABlurAliveHolds)
{
    struct Case {
        QSize face;
        bool held;
    };
    kit::StillBlurEffect* still = nullptr;
    Blurred card(still);
    card.picture();
    for (const Case& c : {Case{card.face->size(), true}, Case{QSize(97, 53), false}}) {
        const int made = kit::StillBlurEffect::picturesMade();
        kit::StillBlurEffect::prepare(c.face, 1, 3, QGraphicsBlurEffect::QualityHint);
        kit::StillBlurEffect::waitForIdle();
        EXPECT_EQ(kit::StillBlurEffect::picturesMade(), made + (c.held ? 0 : 1)) << c.face.width();
    }
}

// A card over a shown screen has its blur made on the worker thread, into pictures the worker keeps; the
// next card's blur over a screen of that size is made into the same ones.
TEST(StillBlurEffect, ACardsBlurOnTheWindowIsMadeIntoTheLastCardsPictures)
{
    const auto blurOnWindow = [] {
        kit::StillBlurEffect* still = nullptr;
        Blurred blurred(still);
        blurred.host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&blurred.host));
        // Changes blurred one after another: the worker paints one picture while the window shows the other.
        for (const QRect spot : {QRect(10, 20, 8, 6), QRect(40, 20, 8, 6), QRect(70, 20, 8, 6)}) {
            blurred.face->spot = spot;
            blurred.face->update();
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    blurred.host.repaint();
                    return still->blurCurrent();
                },
                30000));
        }
    };
    blurOnWindow();
    const int made = kit::StillBlurEffect::blurredPicturesMade();
    blurOnWindow();
    EXPECT_EQ(kit::StillBlurEffect::blurredPicturesMade(), made);
}

// On a high-density screen the blur is kept as on any other, and it reaches as far on screen: its picture,
// brought down to the plain screen's pixels, is the plain screen's blur.
TEST(StillBlurEffect, OnADenseScreenTheBlurIsKeptAndLooksAsOnAPlainOne)
{
    kit::StillBlurEffect* plainScreen = nullptr;
    Blurred plain(plainScreen);
    kit::StillBlurEffect* still = nullptr;
    Blurred dense(still);
    const QImage expected = plain.picture();
    const QImage whole = dense.picture({}, 2);
    ASSERT_EQ(whole.size(), expected.size() * 2);
    EXPECT_EQ(still->blurs(), 1);
    const QImage shown = whole.scaled(expected.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LE(uitest::largestDifference(shown, expected), 16);

    // A repaint over the unchanged face blurs nothing again; a change blurs again.
    const QRect part(30, 40, 40, 30);
    dense.picture(part, 2);
    dense.picture(part, 2);
    EXPECT_EQ(still->blurs(), 1);
    dense.face->spot = QRect(20, 30, 8, 6);
    dense.picture(part, 2);
    EXPECT_EQ(still->blurs(), 2);
}

// The window's own pixels over the face, as its last repaint left them (null where out of reach).
QImage onWindow(QWidget& host)
{
    return uitest::windowPixels(host, host.rect());
}

// A blurred face in a shown window, settled: the window shows the blur of the face as it is.
struct SettledOnWindow : testing::Test {
    kit::StillBlurEffect* still = nullptr;
    Blurred kept{still};
    QImage before; // the window's pixels once settled

    void SetUp() override
    {
        kept.host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&kept.host));
        ASSERT_TRUE(settled());
        before = onWindow(kept.host);
        if (before.isNull())
            GTEST_SKIP() << "this platform keeps the window's pixels out of reach";
    }
    // Frames until the window shows the blur of the face as it is.
    bool settled()
    {
        return QTest::qWaitFor(
            [&] {
                kept.host.repaint();
                return still->blurCurrent();
            },
            30000);
    }
    QImage picture() { return kept.host.grab().toImage().convertToFormat(QImage::Format_ARGB32); }
    // A frame of the window with the face changed.
    void changedFrame(QRect spot)
    {
        kept.face->spot = spot;
        kept.face->update();
        kept.host.repaint();
    }
};

TEST_F(SettledOnWindow, AChangeShowsBlurredOneFrameLaterAsAPictureOfItShowsIt)
{
    EXPECT_EQ(before, picture());

    // The frame of the change still shows the last blur; the blur of the change follows.
    changedFrame(QRect(10, 20, 8, 6));
    EXPECT_FALSE(still->blurCurrent());
    EXPECT_EQ(onWindow(kept.host), before);
    ASSERT_TRUE(settled());
    QCoreApplication::processEvents();
    kept.host.repaint();
    EXPECT_NE(onWindow(kept.host), before);
    EXPECT_EQ(onWindow(kept.host), picture());
}

// While a blur is being made on the worker thread the window can show nothing newer than the last one: the
// widget changing on every frame meanwhile (a block leaving the board under a card) is rendered once, on a
// frame after that blur comes back, and the window then shows what a picture of the screen shows.
TEST_F(SettledOnWindow, ChangesWhileABlurIsOutAreRenderedOnceAfterItComesBack)
{
    // The first change is rendered and sent to be blurred; the blur comes back through the event loop.
    changedFrame(QRect(10, 20, 8, 6));
    ASSERT_FALSE(still->blurCurrent());
    const qint64 rendered = still->renderedPixels();
    for (int frame = 1; frame <= 4; ++frame)
        changedFrame(QRect(10 + 12 * frame, 20, 8, 6));
    EXPECT_EQ(still->renderedPixels(), rendered);
    EXPECT_EQ(onWindow(kept.host), before);

    ASSERT_TRUE(settled());
    EXPECT_GT(still->renderedPixels(), rendered);
    QCoreApplication::processEvents();
    kept.host.repaint();
    EXPECT_EQ(onWindow(kept.host), picture());
}

// Under a card fading in over a block still leaving, the window repaints much of the screen on every frame.
// The frame renders the repainted part; comparing it with the kept rendering, copying what changed and
// taking that in for the blur are left to the blurs' thread, and the blur of the change shows as a picture
// of the screen shows it.
TEST_F(SettledOnWindow, AFrameRenderingAChangeLeavesTheComparisonToTheBlursThread)
{
    const qint64 copied = still->copiedPixels();
    const int blurs = still->blurs();
    const QRect spot(10, 20, 8, 6);
    const QRect repainted = spot.translated(kept.face->pos()).adjusted(-20, -15, 60, 40);
    kept.face->spot = spot;
    kept.face->update(spot);
    kept.host.repaint(repainted);
    EXPECT_GT(still->renderedPixels(), 0);
    EXPECT_EQ(still->copiedPixels(), copied);
    ASSERT_TRUE(settled());
    EXPECT_GT(still->copiedPixels(), copied);
    const qreal ratio = kept.host.devicePixelRatioF();
    EXPECT_LE(still->copiedPixels() - copied, qint64(8 * 6 * ratio * ratio)); // device pixels
    EXPECT_EQ(still->blurs(), blurs + 1);
    QCoreApplication::processEvents();
    kept.host.repaint();
    EXPECT_EQ(onWindow(kept.host), picture());

    // A repaint that finds the face as it was blurs nothing again and leaves the window as it is.
    const QImage shown = onWindow(kept.host);
    kept.face->update(spot);
    kept.host.repaint(repainted);
    ASSERT_TRUE(settled());
    EXPECT_EQ(still->blurs(), blurs + 1);
    QCoreApplication::processEvents();
    kept.host.repaint();
    EXPECT_EQ(onWindow(kept.host), shown);
}

// A picture taken of the screen while a change is out for its blur (the kept rendering with it) waits for
// it, and shows what Qt's blur shows of the face as it is.
TEST_F(SettledOnWindow, APictureTakenWhileAChangeIsOutShowsTheChange)
{
    if (kept.host.devicePixelRatioF() != 1)
        GTEST_SKIP() << "on a dense screen the blur is made at ratio 1's size, unlike Qt's";
    QGraphicsBlurEffect* qtBlur = nullptr;
    Blurred plain(qtBlur);
    const QRect spot(10, 20, 8, 6);
    changedFrame(spot);
    ASSERT_FALSE(still->blurCurrent());
    plain.face->spot = spot;
    EXPECT_EQ(picture(), plain.host.grab().toImage().convertToFormat(QImage::Format_ARGB32));
}

// A card that goes while a change under it is out for its blur (its blur switched off, or its screen gone
// with it), or once that blur is shown, leaves its pictures for the next card over a screen of that size;
// the next card's blur shows its own screen alone.
TEST(StillBlurEffect, ACardGoingLeavesItsPicturesForTheNextWhichShowsItsOwnScreen)
{
    enum class Going { switchedOffWhileOut, screenGoesWhileOut, switchedOffSettled };
    for (const Going going :
         {Going::switchedOffWhileOut, Going::screenGoesWhileOut, Going::switchedOffSettled}) {
        kit::StillBlurEffect* still = nullptr;
        auto kept = std::make_unique<Blurred>(still);
        // The next card is drawn as a picture of ratio 1, to be compared with Qt's blur: the pictures the
        // window leaves are for that ratio only on a plain screen.
        if (kept->host.devicePixelRatioF() != 1)
            GTEST_SKIP() << "on a dense screen the window's pictures are of another ratio than Qt's blur's";
        kept->host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&kept->host));
        const auto settle = [&] {
            return QTest::qWaitFor(
                [&] {
                    kept->host.repaint();
                    return still->blurCurrent();
                },
                30000);
        };
        ASSERT_TRUE(settle());
        // A part of the screen repaints, as a block leaving does under a card.
        kept->face->spot = QRect(10, 20, 8, 6);
        kept->face->update(kept->face->spot);
        kept->host.repaint(kept->face->spot.translated(kept->face->pos()).adjusted(-12, -12, 12, 12));
        ASSERT_FALSE(still->blurCurrent());
        if (going == Going::switchedOffSettled) {
            ASSERT_TRUE(settle());
        }
        kit::StillBlurEffect::waitForIdle();
        if (going == Going::screenGoesWhileOut)
            kept.reset();
        else
            still->setEnabled(false);
        QCoreApplication::processEvents();

        const int made = kit::StillBlurEffect::picturesMade();
        kit::StillBlurEffect* next = nullptr;
        Blurred again(next);
        QGraphicsBlurEffect* qtBlur = nullptr;
        Blurred plain(qtBlur);
        again.face->color = plain.face->color = QColor(60, 90, 200, 120);
        EXPECT_EQ(again.picture(), plain.picture()) << int(going);
        EXPECT_EQ(kit::StillBlurEffect::picturesMade(), made) << int(going);
    }
}

// The frame a blur comes on would otherwise render the whole widget for it, take that in and lay it down on
// top of everything else that frame does: it draws the widget straight instead, the next frame renders it,
// and the one after takes it in for the blur.
TEST(StillBlurEffect, ABlurComingOnSpreadsItsWorkOverTheFramesThatFollow)
{
    kit::StillBlurEffect* still = nullptr;
    Blurred kept(still);
    still->setEnabled(false);
    kept.host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kept.host));
    still->setEnabled(true);
    kept.host.repaint();
    EXPECT_EQ(still->renderedPixels(), 0);
    QCoreApplication::processEvents();
    kept.host.repaint();
    EXPECT_GT(still->renderedPixels(), 0);
    EXPECT_FALSE(still->blurCurrent());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            kept.host.repaint();
            return still->blurCurrent();
        },
        30000));
}

// Qt's blur and the kept one over pictures of odd and even sizes, narrow and wide radii (the wide ones
// blur at half size), with and without the quality passes: the same pixels, also on a second use.
TEST(StillBlurEffect, TheKeptBlurGivesQtsPixelsAtEveryRadius)
{
    QRandomGenerator random(7);
    QImage source(61, 46, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixelColor(x, y, QColor::fromRgb(random.generate()).toRgb());
    source = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    kit::ExpBlur kept;
    for (const qreal radius : {1.0, 2.5, 3.9, 4.0, 7.5, 12.0}) {
        for (const bool quality : {false, true}) {
            const auto blurred = [&](const std::function<void(QPainter&)>& blur) {
                QImage out(80, 64, QImage::Format_ARGB32_Premultiplied);
                out.fill(Qt::transparent);
                QPainter p(&out);
                p.translate(3, 2);
                blur(p);
                return out;
            };
            QImage work = source;
            const QImage expected =
                blurred([&](QPainter& p) { qt_blurImage(&p, work, radius, quality, false); });
            for (int use = 0; use < 2; ++use)
                EXPECT_EQ(blurred([&](QPainter& p) { kept.draw(p, source, radius, quality); }), expected)
                    << radius << " " << quality << " " << use;
        }
    }
}

// Under a card, a move on the board changes a small part of a whole screen's picture: only that part is
// taken in again, and the blur is the one of the picture taken in whole, on plain and dense screens, for
// narrow and wide radii (which take in every pixel, a halved or a quartered picture).
TEST(StillBlurEffect, ASourceChangedInAPartIsTakenInThereAloneAndBlursAsIfTakenWhole)
{
    for (const qreal ratio : {1.0, 2.0}) {
        for (const qreal radius : {3.9, 7.5}) {
            QRandomGenerator random(11);
            QImage source(QSize(61, 46) * ratio, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < source.height(); ++y)
                for (int x = 0; x < source.width(); ++x)
                    source.setPixelColor(x, y, QColor::fromRgb(random.generate()).toRgb());
            source = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            source.setDevicePixelRatio(ratio);
            const auto blurred = [&](kit::ExpBlur& blur) {
                QImage out(QSize(80, 64) * ratio, QImage::Format_ARGB32_Premultiplied);
                out.setDevicePixelRatio(ratio);
                out.fill(Qt::transparent);
                QPainter p(&out);
                p.translate(3, 2);
                blur.finish(p, true);
                return out;
            };
            kit::ExpBlur kept;
            kept.take(source, radius);
            blurred(kept);
            const QRect changed(21, 17, 7, 5);
            QPainter(&source).fillRect(
                QRectF(QPointF(changed.topLeft()) / ratio, QSizeF(changed.size()) / ratio),
                QColor(250, 240, 20));
            const qint64 before = kept.takenPixels();
            kept.takeChanged(source, radius, changed);
            EXPECT_LE(kept.takenPixels() - before, (changed.width() + 8) * (changed.height() + 8))
                << ratio << " " << radius;
            kit::ExpBlur whole;
            whole.take(source, radius);
            EXPECT_EQ(blurred(kept), blurred(whole)) << ratio << " " << radius;
        }
    }
}

} // namespace
