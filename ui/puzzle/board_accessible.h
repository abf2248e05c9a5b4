// The board as screen readers see it: one container labelled as the board
// whose children are what is painted on it, each an element of its own with
// its spoken name and its place on screen: the doors and their colours; each
// block on the board with its colour, size, row and column and what marks it
// (arrows, ice, a fuse and its count, a lantern twin), so two like blocks are
// told apart by where they stand; the elevators, the fountains with the block
// that waits and how many are left, and the walls. Blocks that have left or
// still wait in a fountain are not among them.
#pragma once

#include "ui/kit/elements_accessible.h"

namespace puzzle {

class BoardView;

class BoardAccessible : public kit::ElementsAccessible {
  public:
    explicit BoardAccessible(BoardView* board);

    QList<int> keys() const override;
    QString elementName(int key) const override;
    QRectF elementRect(int key) const override;

  private:
    BoardView* board() const;
    QString blockName(int block) const;
    QString barName(int bar) const;
    QString fountainName(int fountain) const;
};

} // namespace puzzle
