// Pictures of the block-placing screen for review: every look at the window's default size and at the
// smallest, the flavours, dragging, a booster armed, a burst, the bot, every card, German and Japanese.
#include "endless_view_fixture.h"

#include "ui/modes/endless_board_view.h"

namespace {

using namespace endless_test;

class EndlessScreens : public EndlessViewTest {};

EndlessGame busyBoard()
{
    return classic(gridOf({"........", "..1.....", ".22.....", "3333333.", "44..5...", "4...5...",
                                            ".6666...", "......00"}),
                                    {pieceOf({{0, 0}}, 2), pieceOf({{0, 0}, {1, 0}, {0, 1}}, 5),
                                     pieceOf({{0, 0}, {1, 0}, {2, 0}}, 1)});
}

TEST_F(EndlessScreens, EveryLookAtBothSizes)
{
    for (Look look : looks::ALL) {
        for (QSize size : {QSize(760, 900), QSize(520, 700)}) {
            settings.chooseLook(look);
            open({}, busyBoard(), size);
            session->closeHelp();
            settle();
            save(QStringLiteral("classic_%1_%2x%3").arg(uitest::lookName(look)).arg(size.width()).arg(size.height()));
            view.reset();
            session.reset();
        }
    }
}

}  // namespace
