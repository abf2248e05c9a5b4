// Kit widgets: glossy buttons in their states, symbols, overlays and timelines.
#include "layout_checks.h"
#include "session/virtual_scheduler.h"
#include "support.h"
#include "ui/kit/clock.h"
#include "ui/kit/fonts.h"
#include "ui/kit/overlay.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text.h"
#include "ui/kit/timeline.h"
#include "ui/theme/backdrop.h"
#include "ui/theme/candy_button.h"
#include "ui/theme/card_panel.h"
#include "ui/theme/palette.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace theme;
using uitest::LookScope;

namespace {

// Checks the kit's symbols, candy buttons, overlay and timeline, partly through their properties
// and partly by comparing whole rendered images. Buttons come from pill or from a factory inside
// the test, so that two of them can be made alike except for the one thing under test. In the
// tests that depend on time, a ManualClock or VirtualScheduler is moved by hand, and some overlay
// steps also emit the timeline's tick themselves. The text observer, the reduced motion setting
// and the current look reach beyond a single widget, so whoever sets one puts it back before the
// test ends.
CandyButton* pill(QWidget* parent, const QString& title, QColor color, qreal radius = 16)
{
    auto* b = new CandyButton(parent);
    kit::TextStyle style;
    style.font = kit::roundedFont(17, kit::Weight::heavy);
    b->setTitle(title, style);
    // The last field chooses between a circle and a body with rounded corners; false means that
    // the radius counts.
    b->setCandy({color, radius, false});
    return b;
}

TEST(Symbols, EveryNamedSymbolHasAGlyphInItsFont)
{
    ASSERT_TRUE(kit::symbolFontAvailable());
    const QFontMetricsF icons(kit::symbolFont(20));
    const QFontMetricsF rounded(kit::roundedFont(20));
    for (std::string_view name : kit::symbolNames()) {
        const auto glyph = kit::symbolGlyph(name);
        // An assertion that stops the test, because the glyph is dereferenced on the next line.
        ASSERT_TRUE(glyph.has_value());
        // A symbol may live in either of two fonts, so its code point is looked up in the one the
        // glyph names. The Ucs4 form is needed for code points that do not fit into 16 bits.
        EXPECT_TRUE((glyph->inIconFont ? icons : rounded).inFontUcs4(glyph->codepoint)) << name;
        EXPECT_FALSE(kit::symbolOutline(name, {0, 0}, 20).isEmpty()) << name;
    }
    EXPECT_FALSE(kit::symbolGlyph("no.such.symbol").has_value());
}

// Whether a symbol drawn at 28 points in the middle of a sheet's cell keeps its ink inside the cell.
bool staysInItsCell(std::string_view name)
{
    // Starts fully transparent, so any pixel with alpha above 0 is ink. A symbol 28 wide and high
    // around (60, 24) covers 46 to 74 across and 10 to 38 down, well clear of the edges.
    QImage cell(120, 48, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&cell);
        kit::drawSymbol(p, name, QPointF(60, 24), 28, Qt::white);
    }
    // Reading the outermost rows and columns is enough to catch a symbol that runs over the edge,
    // since its ink has to cross them on the way out.
    for (int x = 0; x < cell.width(); ++x)
        if (qAlpha(cell.pixel(x, 0)) || qAlpha(cell.pixel(x, cell.height() - 1)))
            return false;
    for (int y = 0; y < cell.height(); ++y)
        if (qAlpha(cell.pixel(0, y)) || qAlpha(cell.pixel(cell.width() - 1, y)))
            return false;
    return true;
}

// Every symbol keeps to its cell of the sheet and every name fits under it (the sheet is kept for
// review).
TEST(SymbolScreens, TheSymbolSheet)
{
    const auto names = kit::symbolNames();
    const int cols = 6;
    // Rounds up so that a last row that is partly filled gets its space: 13 names give 18 / 6 = 3
    // rows.
    const int rows = int(names.size() + cols - 1) / cols;
    QImage img = uitest::canvas(cols * 120, rows * 70, QColor(30, 58, 140));
    QStringList cut;
    // Gathers the captions that were cut while the sheet is drawn. The observer holds `cut` by
    // reference, so it has to be removed before this test returns.
    kit::setTextObserver([&](const kit::DrawnText& t) {
        if (t.cut)
            cut << t.text;
        return true;
    });
    QPainter p(&img);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(staysInItsCell(names[i])) << names[i];
        // Fills the sheet row by row: index 8 lands in column 2 of row 1, at (240, 70).
        const QPointF cell(qreal(i % cols) * 120, qreal(i / cols) * 70);
        p.setPen(QPen(QColor(255, 255, 255, 60), 1));
        p.drawEllipse(cell + QPointF(60, 24), 14, 14); // a 28-point circle to judge the size
        kit::drawSymbol(p, names[i], cell + QPointF(60, 24), 28, Qt::white);
        kit::TextStyle caption;
        caption.font = kit::roundedFont(9);
        caption.minScale = 0.5;
        // The caption gets 116 of the cell's 120 points, 2 clear on each side, and ends at 66 of
        // its 70. The name is a string_view, which need not end in a null character, so its length
        // is passed along.
        kit::drawLine(p, QRectF(cell.x() + 2, cell.y() + 48, 116, 18),
                      QString::fromLatin1(names[i].data(), qsizetype(names[i].size())), caption);
    }
    p.end();
    kit::setTextObserver({});
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
    uitest::saveScreen(img, QStringLiteral("kit_symbols"));
}

// Presses the button while it is enabled, releases it, then disables it and presses again. The
// release in between matters: the final scale of 1.0 then comes from a press made while disabled,
// not from an earlier one.
TEST(CandyButton, DisabledFadesAndPressedShrinks)
{
    QWidget host;
    CandyButton* b = pill(&host, QStringLiteral("Resume"), color::accentGreen());
    b->resize(b->sizeHint());
    EXPECT_DOUBLE_EQ(b->faceOpacity(), 1.0);
    b->setDown(true);
    EXPECT_LT(b->faceScale(), 1.0);
    b->setDown(false);
    b->setEnabled(false);
    EXPECT_DOUBLE_EQ(b->faceOpacity(), 0.4);
    b->setDown(true);
    EXPECT_DOUBLE_EQ(b->faceScale(), 1.0); // a disabled button does not react
}

// A screen sets its buttons' candies again on every change of the game (each step of the bot's drag);
// a button that redrew for each would repaint the window out of step with the frame clock.
TEST(CandyButton, TheSameCandyAgainDrawsNothingAndANewOneRedraws)
{
    // Counts the paint events that reach the button and still lets it paint itself as usual.
    class Counted : public CandyButton {
      public:
        int paints = 0;

      protected:
        void paintEvent(QPaintEvent* event) override
        {
            ++paints;
            CandyButton::paintEvent(event);
        }
    };
    Counted b;
    b.setCandy({color::accentGreen(), 16, false});
    b.resize(120, 48);
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
    QCoreApplication::processEvents();
    // Showing the window causes paints of its own. They are handled first and then dropped from
    // the count, so what follows counts only repaints that come after this point.
    b.paints = 0;
    // A repaint asked for is posted: handling what is posted paints it.
    b.setCandy({color::accentGreen(), 16, false});
    QCoreApplication::processEvents();
    EXPECT_EQ(b.paints, 0);
    b.setCandy({color::accentBlue(), 16, false});
    QCoreApplication::processEvents();
    EXPECT_EQ(b.paints, 1);
}

// A button keeps its painted face between repaints; whatever it is told to show after that must show, as
// on a button made that way.
TEST(CandyButton, AKeptFaceShowsEveryChangeOfWhatTheButtonShows)
{
    // One change to a button, with the name that a failure prints. The same function is applied to
    // a button already painted and to one not yet painted.
    struct Case {
        const char* change;
        std::function<void(CandyButton&)> apply;
    };
    kit::TextStyle style;
    style.font = kit::roundedFont(17, kit::Weight::heavy);
    const std::vector<Case> cases = {
        {"title", [&](CandyButton& b) { b.setTitle(QStringLiteral("Home"), style); }},
        {"title style",
         [&](CandyButton& b) {
             // The text stays "Resume", so a kept face that was matched by its text alone would be
             // caught here.
             b.setTitle(QStringLiteral("Resume"), kit::roundedStyle(17, kit::Weight::regular));
         }},
        {"candy",
         [](CandyButton& b) {
             b.setCandy({color::accentBlue(), 16, false});
         }},
        {"symbol", [](CandyButton& b) { b.setSymbol("house.fill", 17); }},
    };
    for (const Case& c : cases) {
        // With `changed` set, the change comes before the first painting, which gives the picture
        // to compare against. The height is taken from sizeHint after the change, while the test
        // does not resize `kept` after its own, so the comparison counts on changes that leave
        // that height alone.
        const auto made = [&](bool changed) {
            auto b = std::make_unique<CandyButton>();
            b->setTitle(QStringLiteral("Resume"), style);
            b->setCandy({color::accentGreen(), 16, false});
            if (changed)
                c.apply(*b);
            b->resize(160, b->sizeHint().height());
            return b;
        };
        auto kept = made(false);
        // This first rendering also makes the button paint a face that could go stale.
        const QImage before = uitest::renderedOnClear(*kept);
        c.apply(*kept);
        const QImage after = uitest::renderedOnClear(*kept);
        // Without this check a change that shows nothing at all would pass the comparison below.
        EXPECT_NE(after, before) << c.change;
        EXPECT_EQ(after, uitest::renderedOnClear(*made(true))) << c.change;
    }
    // A new look draws the kept face again in that look.
    auto kept = std::make_unique<CandyButton>();
    kept->setTitle(QStringLiteral("Resume"), style);
    kept->resize(160, kept->sizeHint().height());
    // The picture is thrown away; the call is there so that a face exists before the look changes.
    uitest::renderedOnClear(*kept);
    for (Look look : looks::ALL) {
        LookScope scope(look);
        CandyButton fresh;
        fresh.setTitle(QStringLiteral("Resume"), style);
        // Takes the size of `kept` rather than its own hint, so both pictures match in size
        // whatever the look would ask for.
        fresh.resize(kept->size());
        EXPECT_EQ(uitest::renderedOnClear(*kept), uitest::renderedOnClear(fresh))
            << uitest::lookName(look).toStdString();
    }
}

// A card is built anew for every level; its buttons show the faces drawn for the last one at once.
TEST(CandyButton, AButtonMadeAgainShowsTheFaceOfOneDrawnBefore)
{
    const auto made = [](const QColor& colour) {
        auto b = std::make_unique<CandyButton>();
        b->setTitle(QStringLiteral("Next level"), kit::roundedStyle(20, kit::Weight::heavy));
        b->setCandy({colour, 18, false});
        b->resize(220, b->sizeHint().height());
        return b;
    };
    auto first = made(color::accentGreen());
    const QImage drawn = uitest::renderedOnClear(*first);
    auto again = made(color::accentGreen());
    EXPECT_EQ(uitest::renderedOnClear(*again), drawn);
    // The count is read after the rendering, since a button not yet painted would have nothing to
    // count. 0 means the face was taken over from `first`; the blue button below has no such match
    // and draws its own, which gives 1.
    EXPECT_EQ(again->faceRenders(), 0);
    auto other = made(color::accentBlue());
    EXPECT_NE(uitest::renderedOnClear(*other), drawn);
    EXPECT_EQ(other->faceRenders(), 1);
}

TEST(CandyButton, AClickCallsTheActionOnlyWhenEnabled)
{
    QWidget host;
    CandyButton* b = pill(&host, QStringLiteral("Go"), color::accentBlue());
    b->resize(b->sizeHint());
    host.show();
    QSignalSpy clicks(b, &QAbstractButton::clicked);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    b->setEnabled(false);
    QTest::mouseClick(b, Qt::LeftButton);
    // The spy keeps its total across both clicks, so a count that stays at 1 means the second
    // click did nothing.
    EXPECT_EQ(clicks.count(), 1);
}

// With the circle flag set, radii of 4 and 40 must give the same shape, even in a rectangle of 60
// by 40 that is not square.
TEST(CandyButton, CirclesIgnoreTheRadius)
{
    Candy a{Qt::red, 4, true}, b{Qt::red, 40, true};
    EXPECT_EQ(a.bodyShape(QRectF(0, 0, 60, 40)), b.bodyShape(QRectF(0, 0, 60, 40)));
    LookScope scope(Look::young);
    EXPECT_EQ(Candy({QColor(250, 250, 250), 10, false}).fillColor(), QColor(250, 250, 250)); // never darkened
}

// Builds a panel of 560 by 300 with eight buttons in various states. The panel has no parent, so
// the caller owns it, and it owns the buttons. `look` sets only some of the sizes here, so the
// caller must already have put the same look in force for the rest.
QWidget* buttonRow(Look look)
{
    auto* panel = new QWidget;
    panel->resize(560, 300);
    // Takes the size from the button's hint at this moment, so titles, symbols and face sides have
    // to be set before the call.
    auto add = [&](CandyButton* b, int x, int y) {
        b->setParent(panel);
        b->resize(b->sizeHint());
        b->move(x, y);
    };
    add(pill(panel, QStringLiteral("Level 12"), QColor(47, 79, 184)), 20, 20);
    auto* clock = pill(panel, QStringLiteral("1:05"), QColor(30, 58, 140), 18);
    clock->setSymbol("clock.fill", 14);
    add(clock, 200, 20);
    auto* round = new CandyButton(panel);
    round->setCandy({color::accentOrange(), 14, true});
    // The symbol scales with the face: a face of 60 would carry a symbol of 24.6.
    round->setSymbol("arrow.uturn.backward", looks::buttonSize(look) * 0.41);
    round->setFaceSide(looks::buttonSize(look));
    add(round, 340, 14);
    auto* hint = new CandyButton(panel);
    hint->setCandy({QColor(242, 179, 27), 14, true});
    hint->setSymbol("lightbulb.fill", looks::buttonSize(look) * 0.41);
    hint->setFaceSide(looks::buttonSize(look));
    add(hint, 420, 14);
    auto* disabled = pill(panel, QStringLiteral("Disabled"), color::accentPink());
    disabled->setEnabled(false);
    add(disabled, 20, 100);
    auto* pressed = pill(panel, QStringLiteral("Pressed"), color::accentGreen());
    pressed->setDown(true);
    add(pressed, 200, 100);
    auto* booster = new CandyButton(panel);
    booster->setCandy({color::accentOrange(), 18, false});
    booster->setSymbol("hammer.fill", 28 * looks::scale(look));
    kit::TextStyle small;
    small.font = kit::roundedFont(11 * looks::scale(look), kit::Weight::bold);
    booster->setTitle(QStringLiteral("Hammer"), small);
    booster->setStacked(true, 2);
    booster->setFaceSide(72 * looks::scale(look));
    add(booster, 380, 100);
    auto* wide = pill(panel, QStringLiteral("Next level"), color::accentGreen(), 18);
    // Qt keeps a resize within the fixed width, so `add` changes only the height and the button
    // runs from x 20 to 360.
    wide->setFixedWidth(340);
    add(wide, 20, 200);
    return panel;
}

// The buttons of every look stand inside the row with their titles clear of each other (the pictures
// are kept for review).
TEST(CandyButtonScreens, TheButtonsOfEveryLook)
{
    for (Look look : looks::ALL) {
        LookScope scope(look);
        std::unique_ptr<QWidget> panel(buttonRow(look));
        QImage img = uitest::canvas(560, 300);
        QPainter p(&img);
        paintLookBackdrop(p, QRectF(img.rect()));
        // The backdrop's painter has to end here, because the panel's render opens its own on the
        // same image.
        p.end();
        // DrawChildren alone leaves out the panel's own background, which could otherwise cover
        // the backdrop.
        panel->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        uitest::saveScreen(img, QStringLiteral("buttons_") + uitest::lookName(look));
        const QStringList faults = uitest::widgetsOutside(*panel) + uitest::overlappingTexts(*panel);
        EXPECT_TRUE(faults.isEmpty())
            << uitest::lookName(look).toStdString() << ":" << uitest::listed(faults);
    }
}

TEST(Overlay, FadesInAndOutOnTheClockAndBlocksTheScreenUnderIt)
{
    kit::ManualClock clock(100);
    QWidget host;
    host.resize(600, 700);
    kit::Overlay overlay(&host);
    // Set before present, so that the whole fade is measured on the clock the test moves.
    overlay.timeline().setClock(&clock);
    auto* card = new CardPanel;
    auto* title = new QLabel(QStringLiteral("Paused"));
    card->column()->addWidget(title);
    // The widest content plus the outer margin and the padding, each counted for both sides.
    overlay.setPanel(card, CardPanel::MAX_CONTENT_WIDTH + 2 * CardPanel::OUTER + 2 * CardPanel::PADDING, 0);
    host.show();
    overlay.present();
    EXPECT_TRUE(overlay.isVisible());
    // The clock has not moved since present, so the fade is still at its very start.
    EXPECT_DOUBLE_EQ(overlay.presence(), 0);
    clock.advance(0.1);
    EXPECT_GT(overlay.presence(), 0);
    EXPECT_LT(overlay.presence(), 1);
    clock.advance(1);
    EXPECT_DOUBLE_EQ(overlay.presence(), 1);
    EXPECT_EQ(overlay.geometry(), host.rect());
    EXPECT_EQ(card->geometry().center().x(), host.rect().center().x());

    QSignalSpy gone(&overlay, &kit::Overlay::dismissed);
    overlay.dismiss();
    clock.advance(1);
    // The presence checks above follow the clock without a tick. This one is sent by hand so that
    // the overlay can notice that its fade has ended, report it and hide.
    Q_EMIT overlay.timeline().tick(clock.now());
    EXPECT_EQ(gone.count(), 1);
    EXPECT_FALSE(overlay.isVisible());
}

TEST(Overlay, WithReducedMotionItAppearsAtOnceAndEscapeAsksToDismiss)
{
    // Must be set before present. The checks below do not stop the test when they fail, so the
    // reset at the end is still reached and later tests do not inherit the setting.
    kit::setReduceMotion(true);
    QWidget host;
    host.resize(400, 400);
    kit::Overlay overlay(&host);
    host.show();
    overlay.present();
    EXPECT_DOUBLE_EQ(overlay.presence(), 1);
    QSignalSpy asked(&overlay, &kit::Overlay::dismissRequested);
    QTest::keyClick(&overlay, Qt::Key_Escape);
    EXPECT_EQ(asked.count(), 1);
    kit::setReduceMotion(false);
}

TEST(Overlay, ASheetSlidesDownFromTheTopAndAClickOutsideAsksToDismiss)
{
    kit::ManualClock clock(0);
    QWidget host;
    host.resize(500, 600);
    kit::Overlay sheet(&host);
    sheet.timeline().setClock(&clock);
    auto* panel = new QWidget;
    panel->setMinimumHeight(200);
    sheet.setSheetStyle(true);
    sheet.setPanel(panel, 400, 24);
    host.show();
    sheet.present();
    // Remembers where the panel stands before the clock moves, to show that it then travels
    // downwards.
    const int start = panel->y();
    clock.advance(1);
    Q_EMIT sheet.timeline().tick(clock.now());
    EXPECT_LT(start, panel->y());
    // The resting place is the 24 that was handed to setPanel.
    EXPECT_EQ(panel->y(), 24);
    QSignalSpy asked(&sheet, &kit::Overlay::dismissRequested);
    QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(250, 580)); // below the panel
    EXPECT_EQ(asked.count(), 1);
    // This click is also sent to the overlay and not to the panel, so the overlay has to tell from
    // the position that it falls on the panel. The count stays at 1.
    QTest::mouseClick(&sheet, Qt::LeftButton, {}, panel->geometry().center());
    EXPECT_EQ(asked.count(), 1);
}

TEST(Timeline, RedrawsAtItsRateAndStopsWhenPaused)
{
    QWidget target;
    target.show();
    VirtualScheduler scheduler;
    // Declared before the timelines that use it, so it is destroyed after them.
    uitest::SchedulerTicks ticksOf(scheduler);
    kit::Timeline timeline(&target, 0.05);
    timeline.setTickSource(&ticksOf);
    QSignalSpy ticks(&timeline, &kit::Timeline::tick);
    // The ticks fall at 50, 100, 150 and 200 ms; the remaining 20 ms are too short for a fifth.
    scheduler.advance(220);
    EXPECT_EQ(ticks.count(), 4); // every 50 ms
    timeline.setPaused(true);
    scheduler.advance(120);
    EXPECT_EQ(ticks.count(), 4);
    timeline.setPaused(false);
    // One interval after resuming brings one tick; the 120 ms spent paused are not made up for.
    scheduler.advance(50);
    EXPECT_EQ(ticks.count(), 5);
    kit::Timeline everyFrame(&target); // never faster than the display's frames
    everyFrame.setTickSource(&ticksOf);
    QSignalSpy frames(&everyFrame, &kit::Timeline::tick);
    // 10 ticks in 160 ms, one for each 16 ms. The first timeline still runs on the same scheduler,
    // but this spy does not hear it.
    scheduler.advance(160);
    EXPECT_EQ(frames.count(), 10);
}

} // namespace
