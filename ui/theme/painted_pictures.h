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

// The bundle picture when its file exists, else the painted stand-in.
std::optional<QImage> pictureOrPainted(const QString& name, const QString& type);

} // namespace theme
