// The puzzle board of one game session: sized and centred in its widget, its
// layers painted bottom to top (frame and floor, bars, fountains, doors, hint,
// blocks, leaving blocks, rockets, sparks, combo badge, the bot's ring), the
// board-wide shake and pop around them, and the pointer turned into drags and
// booster taps through BoardGesture. It holds no game data: it redraws from
// the session's published fields and animates the changes the session tags.
// Screen readers walk it door by door and block by block (BoardAccessible).
#pragma once

#include "session/game_session.h"
#include "ui/kit/motion.h"
#include "ui/kit/still_ground.h"
#include "ui/kit/timeline.h"
#include "ui/puzzle/block_motion.h"
#include "ui/puzzle/board_base_painter.h"
#include "ui/puzzle/board_geometry.h"
#include "ui/puzzle/board_gesture.h"
#include "ui/puzzle/board_jolt.h"
#include "ui/puzzle/board_warmup.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class AppSettings;

namespace puzzle {

class BoardView : public QWidget {
    Q_OBJECT

  public:
    BoardView(GameSession& session, AppSettings& settings, QWidget* parent = nullptr);
    ~BoardView() override;

    const BoardGeometry& boardGeometry() const { return m_geometry; }
    GameSession* session() const { return m_session; }
    const BoardGesture& gesture() const { return m_gesture; }
    kit::Timeline& timeline() { return m_timeline; }

    // The widget point at the centre of cell (x, y), and of block i where it is drawn.
    QPointF cellCentre(double x, double y) const;
    QPointF blockCentre(int block) const;
    // Where block i is drawn and where door k stands, in widget points; the
    // screen reader's elements take their places from these.
    QRectF blockRect(int block) const;
    QRectF doorRect(int door) const;
    // Block i is on the board (neither gone nor waiting in a fountain).
    bool blockOnBoard(int block) const;

    // Paints every layer for time `now` into a painter in widget coordinates.
    void paintBoard(QPainter& painter, double now);
    // Whether anything on the board is still moving at `now`.
    bool busy(double now) const;
    // The highlight opacity of a lit block at `now`.
    qreal highlightOpacity(double now) const;
    qreal doorGlow(int door, double now) const;
    bool pulseStarted() const { return m_pulseStart.has_value(); }

    // How large the board of a numbered level will be where this one shows, for drawing the next
    // level's board ahead; unset, it is taken to be this board's size.
    using SizeFor = std::function<QSize(const Level& level, std::int64_t number)>;
    void setNextBoardSize(SizeFor sizeFor) { m_nextSize = std::move(sizeFor); }

    // The pixels of the picture of a board at rest kept for the next board to take (empty when none).
    static QSize keptRestPixels() { return keptRest().size(); }

    QSize sizeHint() const override { return {400, 400}; }
    QSize minimumSizeHint() const override { return {120, 120}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    static constexpr qreal SHADOW_ROOM_X = 4;
    static constexpr qreal SHADOW_ROOM_TOP = 2;
    static constexpr qreal SHADOW_ROOM_BOTTOM = 14;
    // Seconds between the frames of a board that only breathes: a swell of 0.7 s in 17 steps of a few
    // per cent of light each looks as smooth as at the display's rate, at well under a tenth of its cost.
    static constexpr double BREATH_FRAME = 1.0 / 25;
    // Milliseconds from a win to drawing the next level ahead: the card's entrance goes first.
    static constexpr int WARM_UP_DELAY_MS = 350;

    // The board's geometry for a level of w × h cells in a widget of `size`.
    static BoardGeometry fitted(QSizeF size, int w, int h);
    void relayout();
    void warmUpNextLevel();
    void keepRestAhead();
    void onPositions(GameSession::Animation tag);
    void onLeaving();
    void onJolts();
    void wake();
    bool moving(double now) const; // anything but the lit blocks' and the hint's breathing
    bool breathing() const;        // the lit blocks or the hint breathe
    QRegion frameRegion(bool whole);
    void pace(double now);
    void paintEffects(QPainter& painter, double now);
    void paintStillLayers(QPainter& painter, double now);
    void paintMovingLayers(QPainter& painter, double now, const QRectF& within = {});
    void takeStill(double now);
    void paintBreathing(QPainter& painter, double now, const QRegion& area);
    void takeRest(double now);
    static QImage& keptRest();
    void dropRest();
    bool anyLit() const;
    bool underEffect() const; // an effect above draws the board into a picture of its own
    void paintRest(QPainter& painter, double now, const QRegion& area);
    QRegion breathingRegion(double now) const;

    QPointer<GameSession> m_session;
    AppSettings& m_settings;
    BoardGeometry m_geometry;
    BoardGesture m_gesture;
    BlockMotion m_motion;
    BoardBasePainter m_base;
    BoardJolt m_shake = BoardJolt::shake();
    BoardJolt m_pop = BoardJolt::pop();
    std::optional<double> m_pulseStart;
    std::vector<kit::AnimatedValue> m_glow;
    QHash<QUuid, double> m_born;
    std::optional<std::pair<QUuid, double>> m_comboBorn;
    std::optional<double> m_hintBorn;
    kit::Timeline m_timeline;      // every frame while anything moves
    kit::Timeline m_breath;        // the breathing's frames while nothing else moves
    int m_blocksOnBoard = -1;      // as last told to screen readers
    bool m_wholeNextFrame = false; // a change waits for the next frame, which then redraws the whole board
    QRegion m_breathing;           // what the frame clock last asked to redraw while only the hint breathes
    QImage m_still;                // the still layers, taken for breathing frames; dropped on any change
    qint64 m_stillGround = 0;      // the ground m_still was taken over (0: none, the parent paints under it)
    // What the picture of the board at rest was drawn for.
    struct RestKey {
        QSize pixels;
        qreal scale = 0;
        std::size_t style = 0;
        qreal highlight = -1; // the lit blocks' ring, -1 when none is lit
        bool operator==(const RestKey&) const = default;
    };
    QImage m_rest; // the whole board while nothing on it moves under a card; dropped on any change
    RestKey m_restKey;
    int m_restFrames = 0; // frames in a row that drew the board at rest under a card
    kit::StillGround m_ground{this};
    BoardWarmup m_warmup{this};     // the next level's board, drawn ahead while the won card shows
    BoardWarmup m_firstFrame{this}; // this board's own, drawn ahead while its screen comes in
    SizeFor m_nextSize;
};

} // namespace puzzle
