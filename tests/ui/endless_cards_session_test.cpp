// The end card of a real finished run: built from the session, its revive
// offer follows the player's coins, and a revive pressed on the card pays
// once, revives the run and takes the card away. The card stands on the
// screen's own card layer.
#include "endless_view_fixture.h"
#include "ui/blocks/endless_cards.h"
#include "ui/blocks/endless_overlay.h"
#include "ui/blocks/endless_panel.h"
#include "ui/controls/card_button.h"

#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace blocks;

namespace {

// A classic run that has ended: every other cell filled, so no 2 x 2 square fits.
EndlessGame stuckGame()
{
    EndlessGame game = EndlessGame::newGame(99);
    for (int i = 0; i < 64; ++i)
        game.grid[std::size_t(i)] = std::int8_t((i % 8 + i / 8) % 2 == 0 ? 2 : -1);
    const std::vector<Cell> cells = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (auto& slot : game.tray)
        slot = EndlessPiece::of(cells, 1);
    game.score = 730;
    game.over = true;
    return game;
}

// The screen's services with a finished classic run in its slot, resumed by a session of its own
// whose end card stands on a bare host.
class EndlessSessionCardTest : public endless_test::EndlessViewTest {
  protected:
    void SetUp() override
    {
        progress.saveEndlessGame(stuckGame());
        session = std::make_unique<EndlessSession>(
            EndlessSession::Flavour{}, services(), [] {}, nullptr);
        host.resize(760, 900);
        host.show();
    }

    // The card as the screen shows it: it goes when the session hides the end card.
    QAbstractButton* showCard()
    {
        session->appear();
        EXPECT_TRUE(session->overShown());
        auto* layer = new EndlessOverlay(&host);
        layer->setGeometry(host.rect());
        layer->show();
        layer->present(EndlessOverlay::Layer::end, EndlessCards::forSession(*session, {}));
        QObject::connect(session.get(), &EndlessSession::overShownChanged, layer, [this, layer] {
            if (!session->overShown())
                layer->dismiss(EndlessOverlay::Layer::end);
        });
        m_layer = layer;
        return layer->panel(EndlessOverlay::Layer::end)
            ->findChild<QAbstractButton*>(QStringLiteral("revive"));
    }
    void press(QAbstractButton* button)
    {
        endless_test::clickOnCard(*m_layer, m_layer->mapFromCard(button, QPointF(button->rect().center())));
    }

    QWidget host;
    EndlessOverlay* m_layer = nullptr;
};

TEST_F(EndlessSessionCardTest, ReviveOfferFollowsTheCoins)
{
    struct Case {
        std::int64_t coins;
        bool affordable;
    };
    for (const Case& c : {Case{99, false}, Case{100, true}}) {
        progress.update([&](ProgressData& d) { d.coins = c.coins; });
        auto* revive = qobject_cast<controls::CardButton*>(showCard());
        ASSERT_TRUE(revive);
        EXPECT_TRUE(revive->isEnabled()) << c.coins;
        EXPECT_EQ(revive->contentOpacity() == 1.0, c.affordable) << c.coins;
    }
}

TEST_F(EndlessSessionCardTest, AReviveItCannotPayForSpendsNothing)
{
    progress.update([](ProgressData& d) { d.coins = 99; });
    QAbstractButton* revive = showCard();
    ASSERT_TRUE(revive);
    press(revive);
    EXPECT_EQ(progress.data().coins, 99);
    EXPECT_FALSE(session->game().revived);
    EXPECT_TRUE(session->overShown());
}

TEST_F(EndlessSessionCardTest, ARevivePressedTwicePaysOnce)
{
    progress.update([](ProgressData& d) { d.coins = 300; });
    QAbstractButton* revive = showCard();
    ASSERT_TRUE(revive);
    press(revive);
    press(revive);
    EXPECT_EQ(progress.data().coins, 200);
    EXPECT_TRUE(session->game().revived);
    EXPECT_FALSE(session->game().over);
    EXPECT_FALSE(session->overShown());
}

} // namespace
