// One game of the block-placing mode on the 8x8 board (a classic or daily Endless run, or an
// Adventure level) and the rules that change it: placing tray pieces, clearing full rows and columns,
// scoring with combos, the two boosters, the one revive and the Adventure goal. A plain value with no
// timers: the screen owns one, calls the operations and saves the record after changes.
#pragma once

#include "engine/adventure_level.h"
#include "engine/piece_library.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The full rows and columns of a board, as bit sets: bit y of rowBits, bit x of colBits.
struct FullLines {
    std::uint8_t rowBits = 0;
    std::uint8_t colBits = 0;

    int count() const;
    bool empty() const { return rowBits == 0 && colBits == 0; }
    std::vector<int> rows() const; // ascending
    std::vector<int> cols() const; // ascending
    Bitboard cells() const;        // every cell of the lines

    friend bool operator==(const FullLines&, const FullLines&) = default;
};

// The full rows and columns of a board given by its filled cells.
FullLines fullLinesOf(Bitboard occupied);

struct EndlessGame {
    // What a successful placement reports to the screen.
    struct PlaceResult {
        FullLines lines; // the rows and columns it cleared
        // The colour each cleared cell had, EMPTY_CELL for cells not cleared; a cell in both a
        // cleared row and a cleared column appears once.
        EndlessGrid cleared = emptyGrid();
        std::int64_t points = 0;
        std::int64_t combo = 0; // the new combo when it cleared something, else 0
        bool perfect = false;   // it cleared lines and left the board empty

        std::vector<int> rows() const { return lines.rows(); }
        std::vector<int> cols() const { return lines.cols(); }
        int clearedCount() const;

        friend bool operator==(const PlaceResult&, const PlaceResult&) = default;
    };

    EndlessGrid grid = emptyGrid();
    EndlessTray tray;
    std::int64_t score = 0;
    std::int64_t moves = 0; // pieces placed; boosters and revives do not count
    std::int64_t lines = 0; // rows plus columns cleared
    std::int64_t combo = 0;
    std::int64_t dry = 0; // placements since the last one that cleared something
    std::int64_t bestCombo = 0;
    bool over = false;
    bool revived = false;
    std::optional<std::int64_t> daily; // the day index of a daily run
    std::uint64_t rng = 0;             // the generator state the next tray is dealt from
    std::optional<AdventureState> adv;

    static EndlessGame newGame(std::uint64_t seed, std::optional<std::int64_t> daily = std::nullopt);
    static EndlessGame newAdventure(const AdventureLevel& level);
    // The start of the daily run of a day index: the same for every player of that day.
    static std::uint64_t dailySeed(std::int64_t day);

    std::optional<PlaceResult> place(int slot, int x, int y);
    bool smash(int x, int y);     // the hammer: empties one cell
    int clearColor(int x, int y); // the rocket: empties every cell of one colour; how many
    void revive();
    bool hasMovesLeft() const;

    // Whether the piece put down at (x, y) lies on the board and on empty cells only.
    bool covers(const EndlessPiece& piece, int x, int y) const;
    static FullLines fullLines(const EndlessGrid& grid);
    // The lines the board would have with the piece put down at (x, y); none when it does not fit.
    FullLines fullLinesAfterPlacing(const EndlessPiece& piece, int x, int y) const;
    // "praise1" to "praise5" for 1 to 5.
    static std::optional<std::string> praiseKey(int n);

    void collectGems(Bitboard cells);
    void adventureCheck();

    friend bool operator==(const EndlessGame&, const EndlessGame&) = default;

  private:
    PlaceResult clearFullLines();
    void scorePlacement(PlaceResult& result, std::int64_t pieceCells);
    void dealTray();
    void afterBoardChange();
};

using PlaceResult = EndlessGame::PlaceResult;

// The saved record. Decoding is all or nothing and also refuses records that break what play keeps
// true (board values, three tray slots, piece cells within a 5x5 box, counters, the Adventure state):
// a damaged record is no saved game.
std::string encodeEndlessGame(const EndlessGame& game);
std::optional<EndlessGame> decodeEndlessGame(std::string_view bytes);

nlohmann::json toJson(const EndlessGame& game);
std::optional<EndlessGame> endlessGameFromJson(const nlohmann::json& j);
nlohmann::json toJson(const AdventureState& state);
std::optional<AdventureState> adventureStateFromJson(const nlohmann::json& j);
nlohmann::json toJson(const EndlessPiece& piece);
std::optional<EndlessPiece> endlessPieceFromJson(const nlohmann::json& j);
nlohmann::json toJson(const PlaceResult& result);
