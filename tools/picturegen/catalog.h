// The list of every picture the generator makes, with the scene, the seed and
// the file of each, and the one way they are rendered and encoded, so the
// command and the check make the same bytes.
#pragma once

#include "tools/picturegen/canvas.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace picturegen {

inline constexpr int WIDTH = 1600;
inline constexpr int HEIGHT = 800;
inline constexpr int JPEG_QUALITY = 80;
// How much of the night's darkest blue lies over every finished scene.
inline constexpr qreal NIGHT_VEIL = 0.5;

struct Entry {
    QString name; // the name the game asks for: "home", "ch1" .. "ch10"
    std::uint64_t seed;
    void (*paint)(Canvas&);
    QString fileName() const { return QStringLiteral("bg_") + name + QStringLiteral(".jpg"); }
};

const std::vector<Entry>& catalog();

QImage render(const Entry& entry);
// The JPEG bytes of a rendered picture; empty when encoding fails.
QByteArray encode(const QImage& image);
// Renders, encodes and writes the entry's file into `dir`.
bool writeEntry(const Entry& entry, const QString& dir);

} // namespace picturegen
