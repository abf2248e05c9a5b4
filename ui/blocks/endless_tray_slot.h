// One of the three tray slots of the block-placing screen: a dark rounded well with the piece it holds,
// shown faint and a little smaller while that piece is being dragged and springing back when the drag
// ends. The whole slot takes the pointer: a press, every move and the release are reported in the slot's
// own coordinates, and the screen turns them into drag operations. It keeps no game state. Screen
// readers hear the piece's colour, cells and box, and its shape row by row as the description.
#pragma once

#include "ui/kit/face_cache.h"
#include "ui/kit/motion.h"
#include "ui/kit/timeline.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

struct EndlessPiece;

namespace blocks {

class EndlessTraySlot : public QWidget {
    Q_OBJECT

  public:
    static constexpr double DRAGGED_OPACITY = 0.25;
    static constexpr double DRAGGED_SCALE = 0.95;

    EndlessTraySlot(int slot, QWidget* parent = nullptr);

    int slot() const { return m_slot; }
    EndlessTraySlot(const EndlessTraySlot&) = delete;
    ~EndlessTraySlot() override;

    // The piece to show (none for an empty slot), drawn at pieceCell.
    void setPiece(const EndlessPiece* piece, double pieceCell, bool symbols);
    const EndlessPiece* piece() const { return m_piece.get(); }
    // While dragged the piece is faint; ending a drag with `springBack` eases it back, else at once.
    void setDragged(bool dragged, bool springBack);
    bool dragged() const { return m_dragged; }
    // 0 at rest .. 1 fully faint, at the clock's now.
    double faintness() const;

    void paintSlot(QPainter& painter, double now) const;

  Q_SIGNALS:
    void dragMoved(int slot, QPointF local);
    void dragReleased(int slot, QPointF local);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    static std::vector<QPointer<EndlessTraySlot>>& unshown();
    void drawPieceAhead();
    void warmPiece();
    static void showDrawnAhead();
    QString pieceKey() const;
    QString sharedPieceKey() const;
    void drawPiece(QPainter& painter) const;

    int m_slot;
    std::unique_ptr<EndlessPiece> m_piece;
    double m_pieceCell = 20;
    bool m_symbols = false;
    bool m_faceDue = false; // its piece's face is being drawn ahead: the well shows alone till then
    bool m_dragged = false;
    bool m_pressed = false;
    kit::AnimatedValue m_faint{0};
    mutable kit::FaceCache m_wellFace; // the well's rounded corners cost a fill in every band otherwise
    mutable kit::FaceCache m_pieceFace;
    kit::Timeline m_timeline;
};

} // namespace blocks
