// Text labels in layouts, and a whole card composed from the kit and the
// theme in every look (saved for review).
#include "support.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/overlay.h"
#include "ui/kit/spinner.h"
#include "ui/kit/text_label.h"
#include "ui/theme/backdrop.h"
#include "ui/theme/block_art.h"
#include "ui/theme/candy_button.h"
#include "ui/theme/card_panel.h"
#include "ui/theme/mascot_view.h"
#include "ui/theme/palette.h"

#include <QHBoxLayout>
#include <gtest/gtest.h>

using namespace theme;
using uitest::LookScope;

namespace {

kit::TextStyle titleStyle(qreal size)
{
    kit::TextStyle s;
    s.font = kit::roundedFont(size, kit::Weight::heavy);
    s.shadows = {{kit::withAlpha(Qt::black, 0.35), 1, {0, 2}}};
    return s;
}

TEST(TextLabel, ASingleLineShrinksToItsWidthAndWrappedTextGrowsTaller)
{
    kit::TextStyle style = titleStyle(28);
    style.shadows.clear();
    style.minScale = 0.6;
    kit::TextLabel line(QStringLiteral("A rather long title"), style);
    const int natural = line.sizeHint().width();
    EXPECT_NEAR(line.minimumSizeHint().width(), natural * 0.6, 2);

    kit::TextStyle body;
    body.font = kit::roundedFont(16, kit::Weight::medium);
    kit::TextLabel wrapped(
        QStringLiteral("Slide the blocks to the doors of their colour to clear the board."), body);
    wrapped.setMaxLines(0);
    EXPECT_TRUE(wrapped.hasHeightForWidth());
    EXPECT_GT(wrapped.heightForWidth(120), wrapped.heightForWidth(400));
    wrapped.setMaxLines(2);
    EXPECT_LE(wrapped.heightForWidth(60), int(std::ceil(QFontMetricsF(body.font).lineSpacing() * 2)) + 1);
}

CandyButton* cardButton(const QString& title, bool primary)
{
    auto* b = new CandyButton;
    kit::TextStyle s = titleStyle(primary ? 20 : 17);
    s.shadows = {{kit::withAlpha(Qt::black, 0.3), 1, {0, 1.5}}};
    b->setTitle(title, s);
    b->setPadding(16, primary ? 14 : 11);
    b->setCandy({primary ? color::accentGreen() : QColor(63, 124, 240), 18, false});
    b->setFullWidth(true);
    return b;
}

TEST(CardComposition, AResultCardInEveryLook)
{
    for (Look look : looks::ALL) {
        LookScope scope(look);
        QWidget screen;
        screen.resize(560, 720);
        auto* backdrop = new ArtBackdrop(&screen);
        backdrop->setGeometry(screen.rect());
        kit::setReduceMotion(true);
        kit::Overlay overlay(&screen);
        auto* card = new CardPanel;
        card->column()->addWidget(new MascotView(Bubble::Pose::cheer, 92, true), 0, Qt::AlignHCenter);
        card->column()->addWidget(
            new kit::TextLabel(QStringLiteral("Cleared!"), titleStyle(28 * looks::scale(look))));
        kit::TextStyle coins = titleStyle(24 * looks::scale(look));
        coins.brush = QColor(255, 226, 122);
        coins.monoDigits = true;
        card->column()->addWidget(new kit::TextLabel(QStringLiteral("+120"), coins));
        kit::TextStyle small;
        small.font = kit::roundedFont(13 * looks::scale(look));
        small.brush = kit::withAlpha(Qt::white, 0.78);
        auto* note = new kit::TextLabel(
            QStringLiteral("12 moves · par 10. Finish faster for a bonus next time."), small);
        note->setMaxLines(0);
        card->column()->addWidget(note);
        card->column()->addWidget(cardButton(QStringLiteral("Next level"), true));
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(cardButton(QStringLiteral("Replay"), false));
        row->addWidget(cardButton(QStringLiteral("Home"), false));
        card->column()->addLayout(row);
        overlay.setPanel(card, CardPanel::MAX_CONTENT_WIDTH + 2 * (CardPanel::OUTER + CardPanel::PADDING), 0);
        screen.show();
        overlay.present();
        kit::setReduceMotion(false);
        QImage img = screen.grab().toImage();
        uitest::saveScreen(img, QStringLiteral("card_") + uitest::lookName(look));
        EXPECT_EQ(overlay.presence(), 1.0);
        EXPECT_GT(card->height(), 300);
        EXPECT_GE(note->height(), note->heightForWidth(note->width())) << note->width();
    }
}

TEST(Spinner, TheLeadingSpokeMovesWithTime)
{
    QImage a = uitest::canvas(40, 40, Qt::black), b = a;
    {
        QPainter p(&a);
        kit::paintSpinner(p, {20, 20}, 30, 0.0);
    }
    {
        QPainter p(&b);
        kit::paintSpinner(p, {20, 20}, 30, 0.5);
    }
    // The spoke straight up leads at t = 0 and trails half a turn later.
    EXPECT_GT(a.pixelColor(20, 8).red(), b.pixelColor(20, 8).red() + 60);
}

TEST(Spinner, ATimeBeforeTheClocksOriginTurnsLikeAnyOther)
{
    // A clock read just before an animation's start gives a negative time.
    const auto paintAt = [](double t) {
        QImage image = uitest::canvas(40, 40, Qt::black);
        QPainter p(&image);
        kit::paintSpinner(p, {20, 20}, 30, t, QColor(255, 255, 255, 128));
        return image;
    };
    EXPECT_EQ(paintAt(-0.25), paintAt(0.75));
    EXPECT_EQ(paintAt(-1.5), paintAt(0.5));
}

} // namespace
