// Pictures of every Endless card for review: each look, both window size
// classes, English, German and Japanese, on the screen's card layer over the
// look's backdrop, enlarged as the screen enlarges them. Each picture also
// checks that the card got the height it asked for.
#include "session/language.h"
#include "support.h"
#include "ui/blocks/endless_cards.h"
#include "ui/blocks/endless_help_card.h"
#include "ui/blocks/endless_layout.h"
#include "ui/blocks/endless_overlay.h"
#include "ui/blocks/endless_panel.h"
#include "ui/kit/motion.h"
#include "ui/theme/backdrop.h"

#include <QAbstractButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace blocks;

namespace {

// One picture to take: the name goes into the saved picture's name, and build makes a new card on
// each call, because every screen size needs a card of its own.
struct Shot {
    const char* name;
    std::function<EndlessPanel*()> build;
};

// The builders outlive this function, so they capture the card data, the empty actions and the
// helper by value; a reference would dangle once the list is returned.
std::vector<Shot> shots()
{
    const EndCardActions none{[] {}, [] {}, [] {}, [] {}};
    const auto over = [none](GameOverCard card) {
        return [none, card] { return EndlessCards::gameOver(card, none); };
    };
    const auto adventure = [none](AdventureResultCard card) {
        return [none, card] { return EndlessCards::adventureResult(card, none); };
    };
    // The numbers choose the look of each card. A score of 9120 against a best of 5120 is a new
    // best, while 2480 is not; the last two flags say whether a revive is offered and whether it
    // can be paid for. A lost level at 14 of 20 moves is titled as having no room, at 20 of 20 as
    // out of moves.
    return {
        {"help", [] { return EndlessHelpCard::build(false, [] {}); }},
        {"help_adventure", [] { return EndlessHelpCard::build(true, [] {}); }},
        {"over_revive", over({2480, 5120, true, true})},
        {"over_poor_newbest", over({9120, 5120, true, false})},
        {"over_revived", over({640, 5120, false, false})},
        {"over_shared",
         [over] {
             // The share button is clicked before the card is presented, so the picture shows the
             // label it takes after copying. The click also overwrites the clipboard.
             EndlessPanel* card = over({640, 5120, false, false})();
             card->findChild<QAbstractButton*>(QStringLiteral("share"))->click();
             return card;
         }},
        {"adventure_won", adventure({12, true, std::pair{3, 70LL}, 9, 20, false, false})},
        {"adventure_stuck", adventure({12, false, std::nullopt, 14, 20, true, true})},
        {"adventure_out", adventure({12, false, std::nullopt, 20, 20, false, false})},
    };
}

class EndlessCardScreens : public ::testing::TestWithParam<uitest::LookAndLanguage> {};

TEST_P(EndlessCardScreens, EveryCardAtBothSizes)
{
    // Without motion the card stands at once, so the grab cannot catch it partway through its
    // entrance.
    uitest::ReduceMotionScope still(true);
    const char* language = GetParam().language;
    const Look look = GetParam().look;
    uitest::LanguageScope scopedLanguage(language);
    uitest::LookScope scope(look);
    for (QSize size : {QSize(760, 900), QSize(520, 700)}) {
        for (const Shot& shot : shots()) {
            QWidget screen;
            screen.resize(size);
            // The backdrop is created before the layer because later siblings stack on top; both
            // belong to the screen and go with it at the end of each pass.
            auto* backdrop = new theme::ArtBackdrop(&screen);
            backdrop->setGeometry(screen.rect());
            auto* layer = new EndlessOverlay(&screen);
            layer->setGeometry(screen.rect());
            layer->setScale(overlayScale(size));
            EndlessPanel* card = shot.build();
            layer->present(EndlessOverlay::Layer::end, card);
            screen.show();
            QCoreApplication::processEvents();
            // For example, the help card at the larger size in German ends in "_760x900_de".
            const QString name = QStringLiteral("endless_card_%1_%2_%3x%4_%5")
                                     .arg(QLatin1String(shot.name), uitest::lookName(look))
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(QLatin1String(language));
            uitest::saveScreen(screen.grab().toImage(), name);
            // Wrapped text needs more height in some languages, so a card shorter than its height
            // for this width would cut off content.
            EXPECT_GE(card->height(), card->heightForWidth(card->width())) << name.toStdString();
            for (QAbstractButton* b : card->findChildren<QAbstractButton*>())
                EXPECT_GE(b->height(), b->minimumSizeHint().height()) << name.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLook, EndlessCardScreens,
                         ::testing::ValuesIn(uitest::everyLookIn({"en", "de", "ja"})),
                         [](const auto& tested) { return uitest::nameOf(tested.param); });

} // namespace
