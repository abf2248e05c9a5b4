// The jelly friend's poses and its painted picture (the stand-in used while
// no "bubble_" picture file is installed).
#pragma once

#include <QImage>
#include <optional>
#include <string_view>

struct Bubble {
    enum class Pose { happy, cheer, oops };

    static std::string_view rawValue(Pose pose);
    static std::optional<Pose> fromRaw(std::string_view raw); // exact match only
};

namespace theme {

// The mascot in `pose` on a transparent square of `side` pixels, its feet on
// the square's bottom edge.
QImage paintMascot(Bubble::Pose pose, int side);

} // namespace theme
