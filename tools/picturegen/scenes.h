// The eleven scenes: the home garden and one per puzzle chapter, each named
// for what it shows. A chapter header shows only a wide strip across the
// middle of its picture, so every scene keeps its subject between about 35 and
// 65 units down and leaves the edges to sky and ground.
#pragma once

#include "tools/picturegen/canvas.h"

namespace picturegen {

void paintLanternGarden(Canvas& c); // the home: the lantern garden at dusk
void paintFirstDoors(Canvas& c);    // chapter 1: doors in a wall, one of them open
void paintLanternPairs(Canvas& c);  // chapter 2: lanterns hung in matching pairs
void paintArrowLanes(Canvas& c);    // chapter 3: lanes with arrows, seen from above
void paintWinterGate(Canvas& c);    // chapter 4: a gate in snow over a frozen pond
void paintSharedDoors(Canvas& c);   // chapter 5: lift shafts and doors of two colours
void paintBlockFountain(Canvas& c); // chapter 6: a fountain that spouts blocks
void paintBurningFuse(Canvas& c);   // chapter 7: a fuse burning toward a firework
void paintGardenMix(Canvas& c);     // chapter 8: beds, hedges and block planters
void paintNightMarket(Canvas& c);   // chapter 9: market stalls under lantern strings
void paintMastersGate(Canvas& c);   // chapter 10: a great golden gate up a stair

} // namespace picturegen
