// Pictures painted in code for the picture names the interface draws, used
// while no picture file of that name is installed: wood grain for the wood
// textures, a cloudy sky for the children's backdrop and the jelly friend in
// its three poses. Each is painted once and kept; names not listed have none.
#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace theme {

std::optional<QImage> paintedPicture(const QString& name);

// The wood texture "wood_" + … as a tile that repeats without a seam, painted for a device pixel ratio
// and kept: the bundle picture when its file exists, else the painted grain; none for other names.
std::optional<QImage> woodTile(const QString& name, qreal dpr);

// The bundle picture when its file exists, else the painted stand-in.
std::optional<QImage> pictureOrPainted(const QString& name, const QString& type);

} // namespace theme
