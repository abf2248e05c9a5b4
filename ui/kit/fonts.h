// The interface's fonts: the rounded family (Nunito) in every weight the
// screens use, the plain system family, and the icon font that carries the
// named symbols. Sizes are given in points of the layout, which this game
// draws one to one on logical pixels.
#pragma once

#include <QFont>
#include <QStringList>

namespace kit {

enum class Weight { light, regular, medium, semibold, bold, heavy, black };

// Registers the rounded font files and the icon font with Qt. Safe to call more
// than once; returns true when the rounded family is available afterwards.
// Without the files the interface still works in the default family.
bool loadFonts();

// Where the rounded font files are looked for, in order: next to the
// executable, the installed data folder, the source tree's third_party/fonts.
QStringList fontFolders();

// The rounded design of the interface font (CJK and other scripts fall back
// through fontconfig).
QFont roundedFont(qreal points, Weight weight = Weight::regular);
// The plain design of the system font.
QFont plainFont(qreal points, Weight weight = Weight::regular);
// The icon font at a size; see symbols.h for the names.
QFont symbolFont(qreal points);

QString roundedFamily();
QString symbolFamily();
bool symbolFontAvailable();

// Converts a layout size (points drawn as logical pixels) to a QFont point size.
qreal fontPointSize(qreal layoutPoints);

} // namespace kit
