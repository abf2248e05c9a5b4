// The interface's fonts: one rounded family (Nunito) in every weight the
// screens use, with a CJK family behind it for the language in force, and the
// icon font that carries the named symbols. Sizes are given in points of the
// layout, which this game draws one to one on logical pixels.
#pragma once

#include <QFont>
#include <QStringList>

#include <string_view>

namespace kit {

enum class Weight { light, regular, medium, semibold, bold, heavy, black };

// Registers the rounded font files and the icon font with Qt and makes the
// rounded family the application's default (menus and dialogs). Safe to call
// more than once; returns true when the rounded family is available afterwards.
// Without the files the interface still works in the default family.
bool loadFonts();

// Where the rounded font files are looked for, in order: next to the
// executable, the installed data folder, the source tree's third_party/fonts.
QStringList fontFolders();
// Registers the rounded font files of the first of the folders that holds any.
// Each file that is no font, and finding none at all, is told on stderr.
bool addRoundedFonts(const QStringList& folders);

// The interface font. Latin, Cyrillic and Greek come from the rounded family;
// Japanese, Korean and Chinese from the Noto Sans CJK face of the language in
// force (another language's CJK text from the Japanese face).
QFont roundedFont(qreal points, Weight weight = Weight::regular);
// The texts the original gave the plain design: the same rounded family, so
// one typeface runs through every screen.
QFont plainFont(qreal points, Weight weight = Weight::regular);
// The CJK family behind the rounded one for a language code.
QString cjkFamily(std::string_view language);
// The icon font at a size; see symbols.h for the names.
QFont symbolFont(qreal points);

QString roundedFamily();
QString symbolFamily();
bool symbolFontAvailable();

// Converts a layout size (points drawn as logical pixels) to a QFont point size.
qreal fontPointSize(qreal layoutPoints);

} // namespace kit
