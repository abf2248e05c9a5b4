// What moves on the board: the blocks with their marks and the highlight of a
// hinted or lifted block (layer 7), the hint's dashed path and breathing ghost
// (layer 6), and the ring that shows where the bot's finger is (layer 12).
#pragma once

#include "ui/puzzle/block_motion.h"
#include "ui/puzzle/board_geometry.h"

#include <QRectF>

class QPainter;
class GameSession;
class Rules;
struct GameState;
struct BlockDef;

namespace theme {
struct BlockArt;
}

namespace puzzle {

// The plain art of a level's block: its cells and colour at a cell size, no marks.
theme::BlockArt plainArt(const BlockDef& def, qreal cell, bool symbols);

class BlockPainter {
  public:
    struct Options {
        bool symbols = true;
        qreal highlight = 0.95; // opacity of a lit block's outline
        qreal ghostOpacity = 1; // the hint ghost's breathing
        qreal ghostScale = 1;
        QRectF within; // board points: only blocks that reach into it are drawn (all while empty)
    };

    // The art of block i as the position shows it.
    static theme::BlockArt artOf(const GameSession& session, int block, qreal cell, bool symbols);
    static theme::BlockArt artOf(const Rules& rules, const GameState& state, int block, qreal cell,
                                 bool symbols);

    static void paintBlocks(QPainter& painter, const BoardGeometry& geometry, const GameSession& session,
                            const BlockMotion& motion, const Options& options, double now);
    static void paintHint(QPainter& painter, const BoardGeometry& geometry, const GameSession& session,
                          const Options& options);
    // The hint in its two layers: the still dashed path, then the breathing ghost over it.
    static void paintHintPath(QPainter& painter, const BoardGeometry& geometry, const GameSession& session);
    static void paintHintGhost(QPainter& painter, const BoardGeometry& geometry, const GameSession& session,
                               const Options& options);
    static void paintBotRing(QPainter& painter, const BoardGeometry& geometry, const GameSession& session);

    // The hint ghost's breathing `elapsed` seconds after it appeared: opacity and scale.
    static std::pair<qreal, qreal> ghostPulse(double elapsed, bool reduceMotion);
    // Whether the session shows a hint now (only while playing).
    static bool hintShown(const GameSession& session);
    // Whether block i is lit (hinted or lifted by the ufo).
    static bool lit(const GameSession& session, int block);
};

} // namespace puzzle
