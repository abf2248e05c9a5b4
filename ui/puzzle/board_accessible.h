// The board as screen readers see it: one container labelled as the board
// whose children are its doors and the blocks on it, each an element of its
// own with its spoken label ("Door" and its colours; a block's colour, the
// word for block and its number of cells) and its place on screen. Blocks
// that have left or still wait in a fountain are not among them. The
// children are made on demand and kept for as long as the board lives, so a
// reader that holds one sees the same element again.
#pragma once

#include <QAccessibleWidget>
#include <QHash>

namespace puzzle {

class BoardView;

class BoardAccessible : public QAccessibleWidget {
  public:
    explicit BoardAccessible(BoardView* board);
    ~BoardAccessible() override;

    // Registers the factory that gives every BoardView this interface.
    static void install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

  private:
    BoardView* board() const;
    // The children in reading order: doors first, then the blocks on the board.
    // Doors are keyed by their index, blocks by DOOR_KEYS plus theirs.
    QList<int> keys() const;
    // The element of a door or block key, registered on first use.
    QAccessibleInterface* elementFor(int key) const;

    mutable QHash<int, QAccessible::Id> m_ids;
};

} // namespace puzzle
