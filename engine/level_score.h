// What a puzzle level asks and pays: the moves a player's skill allows before the level is lost, the
// stars a win earns against par, whether it was a swift finish, and the coins the win is worth. Relax
// mode and bot help lift the move limit and the swift finish; knowing whether they are on is the caller's.
#pragma once

#include <cstdint>

enum class Skill { gentle, standard, expert };

// Allowed moves: at least par + 1, with more room at the gentler skills. A par far beyond any checked
// level is held where the limit cannot wrap.
int puzzleMoveLimit(std::int64_t par, Skill skill);

// Three stars within par, two within a slack (two moves below par 6, a third of par from there), else one.
int puzzleWinStars(std::int64_t par, std::int64_t moves);

// A timed level finished with at least half of its time left.
bool isSwiftFinish(std::int64_t timeLimit, double remaining);

struct PuzzleWin {
    int stars = 1;
    bool daily = false;
    bool swift = false;
    bool newBest = false; // the level's stars went up, or the day's puzzle was solved for the first time
};

// A new best pays for its stars, the kind of level and a swift finish; a repeat pays a token on a
// numbered level and nothing on the daily puzzle.
int puzzleWinCoins(const PuzzleWin& win);
