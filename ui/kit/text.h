// Drawn text as the screens specify it: one line that shrinks to fit its box
// down to a minimum scale, digits of equal width, gradient fills, letter
// spacing and shadows. Text is drawn as outlines so a gradient or a shadow
// covers exactly the glyphs.
#pragma once

#include "ui/kit/fonts.h"
#include "ui/kit/shadow.h"

#include <QBrush>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <functional>
#include <utility>
#include <vector>

class QPainter;

namespace kit {

struct TextStyle {
    QFont font;
    QBrush brush{Qt::white}; // a gradient brush spans the text's own box (0,0)-(w,h)
    bool monoDigits = false; // every digit takes the width of the widest digit
    qreal minScale = 1.0;    // one line shrinks down to this factor; 1 = never
    qreal letterSpacing = 0; // extra points after every character
    std::vector<Shadow> shadows;

    // Adjustments for a style built in one expression, e.g.
    // roundedStyle(18, Weight::heavy).withMonoDigits().withMinScale(0.6).
    TextStyle withMonoDigits() &&
    {
        monoDigits = true;
        return std::move(*this);
    }
    TextStyle withMinScale(qreal factor) &&
    {
        minScale = factor;
        return std::move(*this);
    }
    TextStyle withLetterSpacing(qreal points) &&
    {
        letterSpacing = points;
        return std::move(*this);
    }
    // Adds a shadow behind those the style has.
    TextStyle withShadow(const Shadow& shadow) &&
    {
        shadows.push_back(shadow);
        return std::move(*this);
    }
};

// The two faces of the interface as styles: the rounded font for titles,
// figures and buttons, the plain font for notes; the caller may adjust the rest.
TextStyle roundedStyle(qreal points, Weight weight = Weight::regular, const QBrush& brush = Qt::white);
TextStyle plainStyle(qreal points, Weight weight = Weight::regular, const QBrush& brush = Qt::white);

// Natural width of one line.
qreal textAdvance(const QFont& font, const QString& text, bool monoDigits = false);

// The factor (minScale..1) by which the font must shrink for the line to fit
// maxWidth; minScale when even that does not fit (the text then overflows).
qreal fitScale(const QFont& font, const QString& text, qreal maxWidth, qreal minScale,
               bool monoDigits = false);

QFont scaledFont(QFont font, qreal factor);

// Outline of one line with its baseline origin at (0, 0).
QPainterPath textPath(const QFont& font, const QString& text, bool monoDigits = false);

// Size of one line at the style's full size: advance × (ascent + descent).
QSizeF lineSize(const QString& text, const TextStyle& style);

// Draws one line inside `box`, shrunk to fit its width when the style allows,
// aligned by `alignment` (horizontal and vertical flags). Returns the rectangle
// the text took.
QRectF drawLine(QPainter& painter, const QRectF& box, const QString& text, const TextStyle& style,
                Qt::Alignment alignment = Qt::AlignCenter);

// Word-wrapped text of several lines in a solid colour (or the style's brush
// colour); at most maxLines lines when maxLines > 0. A last line that would
// hold one character alone is avoided by wrapping the lines a little narrower.
void drawWrapped(QPainter& painter, const QRectF& box, const QString& text, const TextStyle& style,
                 Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignTop, int maxLines = 0);
qreal wrappedHeight(const QString& text, const TextStyle& style, qreal width, int maxLines = 0);
// The lines drawWrapped breaks the text into at `width`.
QStringList wrappedLines(const QString& text, const TextStyle& style, qreal width);

// One text as drawn, told to the observer: where it went (the painter's device
// and transform, the area the text takes), its font and brush, and whether it
// did not fit its box even at the smallest size its style allows.
struct DrawnText {
    const QPaintDevice* device = nullptr;
    QTransform transform;
    QRectF box;
    QString text;
    QFont font;
    QBrush brush;
    bool cut = false;
    bool onSurface = false; // drawn inside a SurfaceScope
};
// The observer answers whether the text is to be painted; a check of what
// lies under the texts answers false.
using TextObserver = std::function<bool(const DrawnText&)>;
// Lets the readability checks see every text the screens draw; empty = none.
void setTextObserver(TextObserver observer);

// Chooses the ink of a text about to be drawn in `box` (painter coordinates)
// on a control face, from the ink its style asks for; it may paint under the
// box first so the ink stays readable.
using InkRule = std::function<QBrush(QPainter&, const QRectF& box, const QBrush& ink, const QFont& font)>;

// Large text in the readability sense: 24 px, or 18.66 px when bold.
bool isLargeText(const QFont& font);

// Marks the texts drawn while it lives as lying on a glossy control face (the
// Candy faces), not on the look's backdrop; their ink is chosen by `rule`, and
// symbols asked for in white take the face's `ink` when it is given.
class SurfaceScope {
  public:
    explicit SurfaceScope(InkRule rule = {}, QColor ink = {});
    ~SurfaceScope();
    SurfaceScope(const SurfaceScope&) = delete;
    SurfaceScope& operator=(const SurfaceScope&) = delete;

  private:
    InkRule m_previous;
    QColor m_previousInk;
};

// The brush a symbol asked for in `brush` is drawn in on the face being painted: the face's ink at the
// asked opacity for a white one, else the brush itself.
QBrush symbolInk(const QBrush& brush);

// While it lives, texts are placed and inked but neither painted nor told to the observer: a face
// learns where its captions will go, and which inks they ask for, before it paints itself.
class PlacingScope {
  public:
    PlacingScope();
    ~PlacingScope();
    PlacingScope(const PlacingScope&) = delete;
    PlacingScope& operator=(const PlacingScope&) = delete;
};

} // namespace kit
