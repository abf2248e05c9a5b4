// Line layout with fit-to-width, equal-width digits, gradient fills and shadows.
#include "ui/kit/text.h"
#include "ui/kit/text_observed.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace kit {
namespace {

// The widest digit sets the cell for all ten, so none spills out of it and a number keeps its
// width while its digits change.
qreal digitWidth(const QFontMetricsF& fm)
{
    qreal w = 0;
    for (char d = '0'; d <= '9'; ++d)
        w = std::max(w, fm.horizontalAdvance(QLatin1Char(d)));
    return w;
}

// Only ASCII digits count, the same ten that digitWidth measures; digits of other scripts stay in
// the natural runs.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Walks the line as runs: each digit alone in a fixed cell when monoDigits,
// everything else in runs at its natural advance. `visit` gets (run, x, cell).
template <typename Visit>
qreal layoutRuns(const QFont& font, const QString& text, bool monoDigits, Visit visit)
{
    QFontMetricsF fm(font);
    // Without equal-width digits the whole line is one run, so kerning between its letters is
    // kept.
    if (!monoDigits) {
        visit(text, 0.0, fm.horizontalAdvance(text));
        return fm.horizontalAdvance(text);
    }
    const qreal cell = digitWidth(fm);
    qreal x = 0;
    int i = 0;
    while (i < text.size()) {
        if (isDigit(text[i])) {
            // The digit is centred in its cell: with a cell of 10, a digit 6 wide starts 2 to the
            // right of x, and x still moves on by 10.
            visit(text.mid(i, 1), x + (cell - fm.horizontalAdvance(text[i])) / 2, cell);
            x += cell;
            ++i;
            continue;
        }
        int j = i;
        // The character at i is no digit here, so the run holds at least one character and the
        // outer loop moves on. "1:23" becomes the runs "1", ":", "2" and "3".
        while (j < text.size() && !isDigit(text[j]))
            ++j;
        const QString run = text.mid(i, j - i);
        visit(run, x, fm.horizontalAdvance(run));
        x += fm.horizontalAdvance(run);
        i = j;
    }
    return x;
}

QFont withSpacing(QFont font, qreal spacing)
{
    // At zero the font is left as it came, with any spacing it already carries.
    if (spacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

// One observer serves every thread, while the depths, the rule and the ink below are kept per
// thread.
TextObserver& observer()
{
    static TextObserver o;
    return o;
}

int& surfaceDepth()
{
    thread_local int depth = 0; // painting may also happen on worker threads (cached pictures)
    return depth;
}

int& placingDepth()
{
    thread_local int depth = 0;
    return depth;
}

InkRule& inkRule()
{
    thread_local InkRule rule;
    return rule;
}

// Stays an invalid colour until a SurfaceScope sets one; symbolInk reads invalid as "keep the
// brush".
QColor& surfaceInk()
{
    thread_local QColor ink;
    return ink;
}

QBrush inkFor(QPainter& painter, const QRectF& box, const QBrush& ink, const QFont& font)
{
    return inkRule() ? inkRule()(painter, box, ink, font) : ink;
}

// True when the text is to be painted.
bool tell(const QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
          const QBrush& brush, bool cut)
{
    return !observer() || observer()(DrawnText{painter.device(), painter.worldTransform(), box, text, font,
                                               brush, cut, surfaceDepth() > 0});
}

struct Wrap {
    int lines = 0;
    int lastLength = 0; // characters on the last line, its trailing spaces and punctuation left out
};

// A line of nothing but spaces and punctuation gives 0, not 1, so it does not make wrapWidth look
// for a narrower width.
int wordLength(const QString& line)
{
    qsizetype n = line.size();
    while (n > 0 && (line[n - 1].isSpace() || line[n - 1].isPunct()))
        --n;
    return int(n);
}

// Breaks the text into word-wrapped lines `width` wide and hands each line's text to `visit`.
void forEachLine(const QFont& font, const QString& text, qreal width,
                 const std::function<void(const QString&)>& visit)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line is read: only then is its text length settled and
        // the start of the next line known.
        line.setLineWidth(width);
        visit(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
}

Wrap wrapOf(const QFont& font, const QString& text, qreal width)
{
    Wrap wrap;
    forEachLine(font, text, width, [&wrap](const QString& line) {
        ++wrap.lines;
        wrap.lastLength = wordLength(line);
    });
    return wrap;
}

// Height of the text wrapped at exactly `width`, at most maxLines lines when maxLines > 0.
qreal heightAt(const QFont& font, const QString& text, qreal width, int maxLines)
{
    const QFontMetricsF fm(font);
    // The height of 1e6 is in effect no limit, so the width alone shapes the block. With a line
    // spacing of 20, five lines measure about 100 and maxLines of 3 caps that at 60.
    qreal h = fm.boundingRect(QRectF(0, 0, width, 1e6), int(Qt::TextWordWrap), text).height();
    if (maxLines > 0)
        h = std::min(h, fm.lineSpacing() * maxLines);
    return std::ceil(h);
}

// The width to wrap at: `width`, or a narrower one with as many lines when the
// last line would hold a single character before its punctuation (a Japanese
// or Chinese word cut off its last character reads as a broken word).
qreal wrapWidth(const QFont& font, const QString& text, qreal width)
{
    const Wrap full = wrapOf(font, text, width);
    if (full.lines < 2 || full.lastLength != 1)
        return width;
    // Tries ever narrower widths down to about half: from 300 they are 288, 276, 264 and so on.
    // The first that fits is the widest, so the block changes as little as possible.
    for (qreal w = width * 0.96; w >= width * 0.5; w -= width * 0.04) {
        const Wrap narrower = wrapOf(font, text, w);
        // A narrower width only adds lines, so once the count grows there is no point in going on
        // and the full width is used.
        if (narrower.lines > full.lines)
            break;
        if (narrower.lastLength >= 2)
            return w;
    }
    return width;
}

// Text, font and digit mode are what textPath builds the outline from, so a change in one of them
// gives another key.
QString shapeKey(const QString& text, const QFont& font, bool mono)
{
    return QStringLiteral("text|%1|%2|%3").arg(text, font.toString()).arg(mono);
}

} // namespace

// Runs the layout with a visitor that does nothing, so measuring and textPath share the same
// positions and cannot drift apart.
qreal textAdvance(const QFont& font, const QString& text, bool monoDigits)
{
    return layoutRuns(font, text, monoDigits, [](const QString&, qreal, qreal) {});
}

// The font must be sized in points; one sized in pixels reports a point size of -1.
QFont scaledFont(QFont font, qreal factor)
{
    if (factor != 1.0)
        font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

// Returns the factor that brings the line within maxWidth, but never below minScale, so the result
// can still be too wide. A natural width of 200 in 150 starts at 0.75, or at 0.8 if that is
// minScale. A minScale of 1 turns shrinking off.
qreal fitScale(const QFont& font, const QString& text, qreal maxWidth, qreal minScale, bool monoDigits)
{
    const qreal natural = textAdvance(font, text, monoDigits);
    if (natural <= maxWidth || minScale >= 1)
        return 1.0;
    // Advances do not scale exactly linearly (hinting), so confirm downward.
    qreal s = std::max(minScale, maxWidth / natural);
    // Letter spacing is absolute and does not shrink with the font, which is another reason the
    // first guess can be too wide. Clamping to minScale makes the loop end.
    while (s > minScale && textAdvance(scaledFont(font, s), text, monoDigits) > maxWidth)
        s = std::max(minScale, s - 0.01);
    return s;
}

// The baseline lies at y = 0, so the letters reach into negative y; drawLine moves the path down
// by the ascent.
QPainterPath textPath(const QFont& font, const QString& text, bool monoDigits)
{
    QPainterPath path;
    layoutRuns(font, text, monoDigits,
               [&](const QString& run, qreal x, qreal) { path.addText(x, 0, font, run); });
    return path;
}

TextStyle roundedStyle(qreal points, Weight weight, const QBrush& brush)
{
    TextStyle style;
    style.font = roundedFont(points, weight);
    style.brush = brush;
    return style;
}

TextStyle plainStyle(qreal points, Weight weight, const QBrush& brush)
{
    TextStyle style;
    style.font = plainFont(points, weight);
    style.brush = brush;
    return style;
}

// Rounded up at the unshrunk size, so drawLine fits the same text into a box of this size at scale
// 1.
QSizeF lineSize(const QString& text, const TextStyle& style)
{
    const QFont font = withSpacing(style.font, style.letterSpacing);
    const QFontMetricsF fm(font);
    return {std::ceil(textAdvance(font, text, style.monoDigits)), std::ceil(fm.ascent() + fm.descent())};
}

// Returns the rectangle the text takes up after shrinking, whether or not it was painted, so
// callers can place other things beside it.
QRectF drawLine(QPainter& painter, const QRectF& box, const QString& text, const TextStyle& style,
                Qt::Alignment alignment)
{
    QFont font = withSpacing(style.font, style.letterSpacing);
    font = scaledFont(font, fitScale(font, text, box.width(), style.minScale, style.monoDigits));
    const QFontMetricsF fm(font);
    const QSizeF size(textAdvance(font, text, style.monoDigits), fm.ascent() + fm.descent());
    // Centred unless a flag says otherwise. A line still too wide at minScale overhangs both sides
    // alike: 110 in a box of 100 starts 5 to the left of it.
    qreal x = box.left() + (box.width() - size.width()) / 2;
    if (alignment & Qt::AlignLeft)
        x = box.left();
    else if (alignment & Qt::AlignRight)
        x = box.right() - size.width();
    qreal y = box.top() + (box.height() - size.height()) / 2;
    if (alignment & Qt::AlignTop)
        y = box.top();
    else if (alignment & Qt::AlignBottom)
        y = box.bottom() - size.height();
    const QRectF taken(QPointF(x, y), size);
    // The ink is settled before the observer is told, so it hears of the brush really used; the
    // rule is asked during placing too.
    const QBrush ink = inkFor(painter, taken, style.brush, font);
    if (placingDepth() > 0)
        return taken;
    // Half a point of slack: advances are fractional and boxes are often rounded.
    if (!tell(painter, taken, text, font, ink, size.width() > box.width() + 0.5))
        return taken;
    const QPainterPath path = textPath(font, text, style.monoDigits).translated(0, fm.ascent());
    const auto fill = [path](QPainter& p) { p.fillPath(path, Qt::black); };
    // A shadow made for the style's ink would smudge an ink the face chose instead.
    if (ink == style.brush)
        for (const Shadow& s : style.shadows)
            paintShadow(painter, taken, s, shapeKey(text, font, style.monoDigits), fill);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(taken.topLeft());
    painter.fillPath(path, ink);
    painter.restore();
    return taken;
}

// Unlike drawLine this keeps the font at its size: minScale and monoDigits play no part, and text
// that does not fit is wrapped and clipped.
void drawWrapped(QPainter& painter, const QRectF& box, const QString& text, const TextStyle& style,
                 Qt::Alignment alignment, int maxLines)
{
    const QFont font = withSpacing(style.font, style.letterSpacing);
    const qreal width = wrapWidth(font, text, box.width());
    const qreal height = heightAt(font, text, width, maxLines);
    const Qt::Alignment h = alignment & Qt::AlignHorizontal_Mask;
    qreal left = box.left();
    // Matters only when wrapWidth chose a narrower width: for 276 in a box of 300 the block moves
    // 12 to the right when centred and 24 when right-aligned.
    if (h & Qt::AlignHCenter)
        left += (box.width() - width) / 2;
    else if (h & Qt::AlignRight)
        left += box.width() - width;
    QRectF area(left, box.top(), width, height);
    if (alignment & Qt::AlignVCenter)
        area.moveTop(box.top() + (box.height() - height) / 2);
    const QBrush ink = inkFor(painter, area, style.brush, font);
    if (placingDepth() > 0)
        return;
    // Whether it was cut matters only to an observer; painting never pays for the measure.
    if (observer()) {
        const QRectF natural =
            QFontMetricsF(font).boundingRect(QRectF(0, 0, box.width(), 1e6), int(Qt::TextWordWrap), text);
        // The first test catches a word too long to break, the second a block taller than the box,
        // measured without the line cap. The slack absorbs rounding.
        const bool cut =
            natural.width() > box.width() + 0.5 || heightAt(font, text, width, 0) > box.height() + 1;
        if (!tell(painter, area, text, font, ink, cut))
            return;
    }
    // Shadows here are plain offset copies of the text in the shadow's colour, and as in drawLine
    // they are dropped when the rule chose another ink.
    for (const Shadow& s : ink == style.brush ? style.shadows : std::vector<Shadow>{}) {
        painter.save();
        QColor c = s.color;
        painter.setPen(c);
        painter.setFont(font);
        painter.drawText(area.translated(s.offset), int(h | Qt::AlignTop | Qt::TextWordWrap), text);
        painter.restore();
    }
    painter.save();
    painter.setFont(font);
    painter.setPen(QPen(ink, 1));
    // drawText lays out all the lines, so this clip is what hides those past maxLines. The 2 on
    // each side leaves room for glyphs that lean out of the area.
    painter.setClipRect(area.adjusted(-2, 0, 2, 0));
    painter.drawText(area, int(h | Qt::AlignTop | Qt::TextWordWrap), text);
    painter.restore();
}

bool isLargeText(const QFont& font)
{
    // Dividing by the point size of one unit turns the font's size back into those units. At 20 a
    // Bold font counts as large and a DemiBold one does not.
    const qreal px = font.pointSizeF() / fontPointSize(1);
    return px >= 24 || (px >= 18.66 && font.weight() >= QFont::Bold);
}

// Puts the rule and ink in force on this thread and keeps the earlier ones for the destructor, so
// scopes must end in reverse order on the thread that opened them. An empty rule suspends an outer
// one.
SurfaceScope::SurfaceScope(InkRule rule, QColor ink)
    : m_previous(std::move(inkRule())), m_previousInk(surfaceInk())
{
    inkRule() = std::move(rule);
    surfaceInk() = ink;
    ++surfaceDepth();
}

SurfaceScope::~SurfaceScope()
{
    --surfaceDepth();
    inkRule() = std::move(m_previous);
    surfaceInk() = m_previousInk;
}

// Only solid pure white gives way to the surface's ink; other colours and gradients pass through.
// The asked opacity is kept, so white at 50% becomes the surface ink at 50%.
QBrush symbolInk(const QBrush& brush)
{
    const QColor asked = brush.color();
    const bool white = brush.style() == Qt::SolidPattern && asked.red() == 255 && asked.green() == 255 &&
                       asked.blue() == 255;
    if (!white || !surfaceInk().isValid())
        return brush;
    QColor ink = surfaceInk();
    ink.setAlphaF(asked.alphaF());
    return ink;
}

// While one is alive on this thread, drawLine and drawWrapped work out their place but neither
// paint nor tell the observer. It counts, so scopes may nest.
PlacingScope::PlacingScope()
{
    ++placingDepth();
}

PlacingScope::~PlacingScope()
{
    --placingDepth();
}

// Breaks at the same width as drawWrapped, but with no line cap: lines that maxLines would hide
// are listed too.
QStringList wrappedLines(const QString& text, const TextStyle& style, qreal width)
{
    const QFont font = withSpacing(style.font, style.letterSpacing);
    QStringList lines;
    forEachLine(font, text, wrapWidth(font, text, width),
                [&lines](const QString& line) { lines << line.trimmed(); });
    return lines;
}

// An empty function removes the observer, and tell then lets every text be painted.
void setTextObserver(TextObserver o)
{
    observer() = std::move(o);
}

bool textsObserved()
{
    return bool(observer());
}

// Takes the same steps as drawWrapped, so a box of this width and height holds what it paints with
// the same maxLines.
qreal wrappedHeight(const QString& text, const TextStyle& style, qreal width, int maxLines)
{
    const QFont font = withSpacing(style.font, style.letterSpacing);
    return heightAt(font, text, wrapWidth(font, text, width), maxLines);
}

} // namespace kit
