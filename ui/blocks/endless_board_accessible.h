// The 8 × 8 board of the block-placing screen as screen readers see it: the
// board, described by how many cells are filled, and an element for each
// filled cell with its colour, its row and column, and the gem it holds.
// Empty cells are not among them.
#pragma once

#include "ui/kit/elements_accessible.h"

namespace blocks {

class EndlessBoardView;

class EndlessBoardAccessible : public kit::ElementsAccessible {
  public:
    explicit EndlessBoardAccessible(EndlessBoardView* board);

    QString text(QAccessible::Text t) const override;
    QList<int> keys() const override;
    QString elementName(int key) const override;
    QRectF elementRect(int key) const override;

  private:
    EndlessBoardView* board() const;
};

} // namespace blocks
