// The 8 × 8 board of the block-placing screen: the shadowed wooden frame, the floor tiles in four
// quadrants, the filled cells, the gems of an Adventure level, and while a piece is dragged its ghost at
// the snapped cell with a glow and an outline over every row and column it would complete. It hosts the
// line-clear burst and the shake, which moves the drawn grid only: the grid's layout rectangle, which the
// screen reports to the drag and the bot, stays where it is. While a booster is armed the grid takes
// clicks and reports where; otherwise the board lets the pointer through. It shows what it is given; laid
// out anew, it draws its kept pictures (frame, floor, cells) ahead, between frames.
// Screen readers read it cell by cell (EndlessBoardAccessible).
#pragma once

// moc cannot parse the standard headers the engine pulls in; it needs none of them.
#ifndef Q_MOC_RUN
#include "engine/cell.h"
#include "ui/blocks/endless_burst.h"
#endif
#include "ui/blocks/endless_effects.h"
#include "ui/kit/face_cache.h"
#include "ui/kit/timeline.h"

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace blocks {

// Where the dragged piece would land and the lines it would complete.
struct BoardPreview {
    std::vector<Cell> cells;
    int color = 0;
    int x = 0;
    int y = 0;
    std::vector<int> rows;
    std::vector<int> cols;
};

class EndlessBoardView : public QWidget {
    Q_OBJECT

  public:
    // Room the widget keeps around the box for its shadow.
    static constexpr int SHADOW_ROOM = 12;

    explicit EndlessBoardView(QWidget* parent = nullptr);

    // The cell size and where the grid's top-left corner lies in the widget; the widget should reach
    // SHADOW_ROOM beyond the box (8.7 cells around the grid's centre) on every side.
    void setCell(double cell, QPointF gridOrigin);
    double cell() const { return m_cell; }
    // The grid's rectangle in the widget, unaffected by the shake.
    QRectF gridRect() const;

    void setBoard(const std::array<std::int8_t, 64>& grid, const std::vector<int>& gems, bool symbols,
                  bool calm);
    const std::array<std::int8_t, 64>& grid() const { return m_grid; }
    const std::vector<int>& gems() const { return m_gems; }
    void setPreview(std::optional<BoardPreview> preview);
    const std::optional<BoardPreview>& preview() const { return m_preview; }
    void setBurst(const std::optional<EndlessSession::Burst>& burst);
    // Each increase of the counter shakes the grid once.
    void setShake(int counter);
    void setTapLayer(bool on);
    bool tapLayer() const { return m_tapLayer; }

    // The grid's sideways offset at `now` (0 at rest).
    double shakeOffset(double now) const;
    kit::Timeline& timeline() { return m_timeline; }
    // How often the frame and the tiles were drawn into their kept pictures.
    int floorRenders() const { return m_frameLayer.renders() + m_floorLayer.renders(); }
    // How often the filled cells were drawn into their kept picture: whole, and around a change.
    int cellsRenders() const { return m_cellsLayer.renders(); }
    int cellsPartRenders() const { return m_cellsLayer.partRenders(); }
    // How often a floor tile was drawn (rather than laid down from a picture of one like it).
    int tileDrawings() const { return m_tileDrawings; }
    // Paints the part `area` of the board (all of it when empty), in the widget's coordinates.
    void paintBoard(QPainter& painter, double now, const QRegion& area = {});

  Q_SIGNALS:
    // A click in the grid while the tap layer is on; the point has its origin at the grid's top-left.
    void tapped(QPointF local);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // The kept pictures, and the box's shadow that the first of them holds.
    enum class Layer { frameShadow, frame, floor, cells };

    QRectF boxRect() const;
    void drawLayersAhead();
    void drawLayerAhead(Layer layer);
    QString frameKey() const;
    void paintFrameShadow(QPainter& painter) const;
    void paintFrame(QPainter& painter) const;
    // A tile of one colour drawn once at one fraction of a device pixel, laid down at every tile like it.
    struct TileStamp {
        int kind;
        QPointF fraction;
        QImage image;
    };
    using TileStamps = std::vector<TileStamp>;
    QRectF tileRect(int row, int col) const;
    QRectF tileReach(int row, int col) const;
    void paintTile(QPainter& painter, int row, int col) const;
    void stampTile(QPainter& painter, TileStamps& stamps, int row, int col) const;
    void paintTiles(QPainter& painter, TileStamps& stamps) const;
    // The frame alone, and the frame with the tiles, through their cached pictures.
    void paintFrameLayer(QPainter& painter, const QString& key);
    void paintFloorLayer(QPainter& painter, const QString& key);
    void paintCells(QPainter& painter) const;
    // The filled cells through their kept picture, over `part` (in the painter's coordinates), moved by
    // the shake.
    void paintCellsLayer(QPainter& painter, const QRegion& part, double shake);
    QRectF cellReach(int i) const;
    QString cellsContent() const;
    QRegion changedCells(const QString& kept) const;
    void paintGems(QPainter& painter) const;
    void paintGlows(QPainter& painter, double now) const;
    void paintPreview(QPainter& painter) const;
    void paintBurst(QPainter& painter, double now) const;
    void buildBurst();
    void wake();
    bool busy(double now) const;
    // What a frame draws again: the whole board while a burst or a shake moves it (and on the frame after,
    // which clears what they left), otherwise the preview's lines and ghost and whatever was set aside.
    QRegion previewArea(const std::optional<BoardPreview>& preview) const;
    QRegion dirtyRegion();

    double m_cell = 40;
    QPointF m_gridOrigin{SHADOW_ROOM + 14.0, SHADOW_ROOM + 14.0};
    std::array<std::int8_t, 64> m_grid{};
    std::vector<int> m_gems;
    bool m_symbols = false;
    bool m_calm = false;
    std::optional<BoardPreview> m_preview;
    double m_glowBorn = 0;
    std::optional<EndlessSession::Burst> m_burstSource;
    std::optional<EndlessBurst> m_burst; // built from the source for the current cell size and calm
    double m_burstBorn = 0;
    Shake m_shake;
    QRegion m_pending;     // a preview that went, drawn away on the next frame
    bool m_moving = false; // the last frame drew a burst or a shake
    bool m_tapLayer = false;
    bool m_pressed = false;
    // The frame alone, and the frame with the tiles laid over a copy of it, both drawn again only when the
    // layout changes; while the grid shakes, the frame stays and the grid area of the second moves over it
    // (cut out once, at the first shake).
    kit::FaceCache m_frameLayer;
    kit::FaceCache m_floorLayer;
    kit::FaceCache m_gridLayer;
    kit::FaceCache m_cellsLayer; // the filled cells, drawn again only when the board changes
    mutable int m_tileDrawings = 0;
    kit::Timeline m_timeline;
};

} // namespace blocks
