// The layer of the block-placing screen that floats over the play area and never takes the pointer: the
// piece being dragged, drawn lifted and a little enlarged 0.6 cell above the pointer (gliding along the
// bot's path when the bot drags), and the score popup 40 points above the screen's centre, which grows
// and fades in and fades out when it is replaced or dismissed. It draws what it is given. The lifted piece
// is one picture of it with its shadows, made once and laid down wherever the piece goes, and a growing or
// fading popup is drawn from a picture of its lines made once, as its shadows would otherwise be blurred
// anew at every scale it passes through.
#pragma once

#include "ui/blocks/endless_popup.h"
#include "ui/kit/face_cache.h"
#include "ui/kit/motion.h"
#include "ui/kit/timeline.h"

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct EndlessPiece;

namespace blocks {

class EndlessFloatLayer : public QWidget {
    Q_OBJECT

  public:
    static constexpr double POPUP_RISE = 40;

    explicit EndlessFloatLayer(QWidget* parent = nullptr);
    ~EndlessFloatLayer() override;

    // The dragged piece at a pointer in this layer's coordinates; none removes it at once. With
    // `travelSeconds` above 0 the piece glides from where it is shown to the pointer (ease in and out).
    void setDrag(const EndlessPiece* piece, QPointF pointer, double cell, bool symbols,
                 double travelSeconds = 0);
    bool dragShown() const { return m_piece != nullptr; }
    // A new cell size for the piece shown, where it is and wherever it glides (the screen was laid out anew).
    void setCell(double cell);
    double cell() const { return m_cell; }
    // Where the piece's pointer is shown at `now`, and the rectangle the piece covers there.
    QPointF shownPointer(double now) const;
    QRectF pieceRect(double now) const;

    void setPopup(const std::optional<EndlessSession::Popup>& popup);
    std::optional<std::uint64_t> popupId() const;

    // Draws the lifted look of these pieces (the tray's) and their ghosts on the board ahead, one picture an
    // event-loop turn, so that picking one up draws nothing for the first time on the frame it rises, nor
    // the board on the frame it first shows where the piece would land.
    void prepareLift(std::vector<EndlessPiece> pieces, double cell, bool symbols);
    int liftsPrepared() const { return m_liftsPrepared; }

    void paintLayer(QPainter& painter, double now) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct ShownPopup {
        std::uint64_t id = 0;
        std::vector<EndlessPopup::Line> lines; // laid out once, when the popup arrives
        double height = 0;
        double width = 0; // the widest line's
        kit::AnimatedValue presence{0};
        QImage sprite; // the lines at rest over popupArea, while the popup shows: a piece passing over
                       // it, or its own growth, lays the picture rather than the lines' outlines
    };

    // Where the piece is drawn at `now`, with room for the lift, the shadow and the enlargement; the band
    // a popup's lines take, with room for their shadows.
    QRegion pieceArea(double now) const;
    QRegion popupArea(const ShownPopup& popup) const;
    // What a frame draws again: the piece where it was and where it is, the popups that grow or fade,
    // and whatever was set aside (popups that came or went). A popup standing still is left alone.
    QRegion dirtyRegion();
    void setPopupsAside();
    void paintPiece(QPainter& painter, double now) const;
    void paintPopup(QPainter& painter, const ShownPopup& popup, double now) const;
    void paintPopupLines(QPainter& painter, const ShownPopup& popup) const;
    // Makes the picture of every popup in motion, at the layer's present size; drops it at rest.
    void prepareSprites(double now);
    QImage sprite(const ShownPopup& popup) const;
    void setPieceShape();
    QImage scratch() const;
    void prepareLifted(const EndlessPiece& piece) const;
    void prepareGhost(const EndlessPiece& piece);
    bool busy(double now) const;
    void wake();

    std::unique_ptr<EndlessPiece> m_piece;
    QString m_liftFaceKey;             // names the picture of the piece lifted
    mutable kit::FaceCache m_liftFace; // that picture
    double m_cell = 40;
    bool m_symbols = false;
    kit::AnimatedValue m_x{0};
    kit::AnimatedValue m_y{0};
    std::vector<ShownPopup> m_popups; // the current one last; earlier ones fading out
    QRegion m_paintedPiece;           // where the last paint drew the piece
    double m_paintedAt = 0;
    QRegion m_pending;
    std::vector<EndlessPiece> m_lastPrepared; // the pieces last asked for
    double m_prepareCell = 0;
    bool m_prepareSymbols = false;
    int m_liftsPrepared = 0;
    kit::Timeline m_timeline;
};

} // namespace blocks
