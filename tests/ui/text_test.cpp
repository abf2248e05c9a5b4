// Fitted lines, equal-width digits and gradient-filled text.
#include "session/language.h"
#include "support.h"
#include "tests/session/warning_lines.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/text.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kit;

namespace {

TEST(Fonts, TheRoundedFamilyIsLoadedInEveryWeight)
{
    // Stops the test on failure, since without the loaded fonts the family and width checks below
    // would measure some fallback.
    ASSERT_TRUE(loadFonts());
    for (Weight w :
         {Weight::regular, Weight::medium, Weight::semibold, Weight::bold, Weight::heavy, Weight::black}) {
        // QFontInfo reports the font Qt really resolved, whereas the QFont would only repeat the
        // family it was asked for.
        const QFontInfo info(roundedFont(20, w));
        EXPECT_EQ(info.family(), roundedFamily());
    }
    // Heavier weights are wider: the files for each weight are really in use.
    EXPECT_LT(textAdvance(roundedFont(20, Weight::regular), QStringLiteral("Tumbleward")),
              textAdvance(roundedFont(20, Weight::black), QStringLiteral("Tumbleward")));
}

// Whoever installed the game learns why the texts are not in the rounded font: a file that is no
// font is named, and so is finding none at all.
TEST(Fonts, AFontFileThatCannotBeReadAndFindingNoneAreTold)
{
    QTemporaryDir broken;
    QTemporaryDir empty;
    QFile file(broken.filePath(QStringLiteral("Nunito_400Regular.ttf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a font");
    // Closing flushes the buffered bytes, so the file has its bad content on disk before the fonts
    // are looked up.
    file.close();
    const WarningLines told;
    EXPECT_FALSE(addRoundedFonts({broken.path(), empty.path()}));
    EXPECT_EQ(told.naming(file.fileName()).size(), 1);
    EXPECT_EQ(told.naming(QStringLiteral("Nunito_*.ttf")).size(), 1);
}

TEST(Fonts, EveryTextUsesTheRoundedFamilyWithTheCjkFaceOfItsLanguage)
{
    struct Case {
        const char* language;
        const char* cjk;
    };
    // German stands for the languages without a CJK face of their own: it expects the Japanese
    // one.
    for (const Case& c :
         {Case{"ja", "Noto Sans CJK JP"}, Case{"ko", "Noto Sans CJK KR"}, Case{"zh-Hans", "Noto Sans CJK SC"},
          Case{"zh-Hant", "Noto Sans CJK TC"}, Case{"de", "Noto Sans CJK JP"}}) {
        setCurrentLanguage(c.language);
        for (const QFont& font : {roundedFont(16), plainFont(16, Weight::bold)}) {
            EXPECT_EQ(QFontInfo(font).family(), roundedFamily()) << c.language;
            // families() is the list asked for, so this holds even on a machine where the CJK font
            // is not installed.
            EXPECT_EQ(font.families(), QStringList({roundedFamily(), QString::fromLatin1(c.cjk)}))
                << c.language;
        }
    }
    // The language is process-wide and would leak into later tests. The loop uses only EXPECT, so
    // a failed check still reaches this line.
    setCurrentLanguage("en");
}

TEST(WrappedText, NoLineEndsWithOneCharacterAloneAndNoWordIsCut)
{
    TextStyle style;
    style.font = roundedFont(13, Weight::bold);
    for (const QString& japanese :
         {QString::fromUtf8("お手本を見る"), QString::fromUtf8("あとは自分で出ていきます。")}) {
        const qreal full = textAdvance(style.font, japanese);
        for (qreal width = full * 0.55; width < full; width += 1) {
            const QStringList lines = wrappedLines(japanese, style, width);
            // Has to stop here, as last() below must not be called on an empty list.
            ASSERT_FALSE(lines.isEmpty());
            if (lines.size() > 1) { // a lone character, its full stop aside
                // The full stop is removed from a copy before counting: a last line of "す。" counts
                // as 1 and fails, "ます。" counts as 2 and passes.
                EXPECT_GE(QString(lines.last()).remove(QChar(0x3002)).size(), 2)
                    << width << ": " << lines.join(QLatin1Char('|')).toStdString();
            }
            // Joined without a separator, the lines must give back the text, so no character is
            // lost, doubled or added at a break.
            EXPECT_EQ(lines.join(QString()), japanese);
        }
    }
    const QString english = QStringLiteral("Watch it play");
    for (qreal width = 40; width < textAdvance(style.font, english); width += 3) {
        // split keeps empty pieces, so a line with a space left at its end fails just as a cut
        // word like "Wat" does.
        for (const QString& line : wrappedLines(english, style, width))
            for (const QString& word : line.split(QLatin1Char(' ')))
                EXPECT_TRUE(english.split(QLatin1Char(' ')).contains(word))
                    << width << ": " << word.toStdString();
    }
}

TEST(FitText, ShrinksUntilTheLineFitsButNotBelowTheMinimumScale)
{
    const QFont font = roundedFont(24, Weight::heavy);
    const QString text = QStringLiteral("Level 123");
    const qreal natural = textAdvance(font, text);
    EXPECT_DOUBLE_EQ(fitScale(font, text, natural + 1, 0.6), 1.0);
    const qreal s = fitScale(font, text, natural * 0.8, 0.6);
    EXPECT_LT(s, 1.0);
    EXPECT_GE(s, 0.6);
    // Measures the scaled font itself, because glyph widths need not shrink exactly in step with
    // the font size.
    EXPECT_LE(textAdvance(scaledFont(font, s), text), natural * 0.8);
    // Fitting would take a scale of about 0.2, so the minimum of 0.6 wins and the line stays wider
    // than its space.
    EXPECT_DOUBLE_EQ(fitScale(font, text, natural * 0.2, 0.6), 0.6);
    EXPECT_DOUBLE_EQ(fitScale(font, text, natural * 0.2, 1.0), 1.0); // no shrinking allowed
}

TEST(MonoDigits, EveryDigitTakesTheSameWidth)
{
    const QFont font = roundedFont(18, Weight::heavy);
    // Both texts hold three digits and a colon, so their widths agree only if "1" takes as much
    // room as "8" and "0".
    EXPECT_DOUBLE_EQ(textAdvance(font, QStringLiteral("1:11"), true),
                     textAdvance(font, QStringLiteral("8:08"), true));
    const QFontMetricsF fm(font);
    // With advances of 6 for "1" and 11 for "0", a lone "1" would take 11.
    EXPECT_DOUBLE_EQ(textAdvance(font, QStringLiteral("1"), true),
                     std::max(fm.horizontalAdvance(u'1'), fm.horizontalAdvance(u'0')));
}

TEST(GradientText, FillsTheGlyphsWithTheGradientTopToBottom)
{
    // On a transparent canvas a probe that misses the glyphs reads red and blue both as 0, which
    // fails the strict comparisons below.
    QImage img = uitest::canvas(240, 80, Qt::transparent);
    QPainter p(&img);
    TextStyle style;
    style.font = roundedFont(48, Weight::black);
    const QSizeF size = lineSize(QStringLiteral("IIII"), style);
    style.brush = verticalGradient(QRectF(QPointF(0, 0), size), {QColor(255, 0, 0), QColor(0, 0, 255)});
    const QRectF box = drawLine(p, QRectF(0, 0, 240, 80), QStringLiteral("IIII"), style);
    p.end();
    // Probe the first stem near its top and its bottom.
    const QPainterPath glyphs = textPath(style.font, QStringLiteral("IIII"));
    // The path's y runs from the baseline, so the ascent is added to the box's top: with a top of
    // 10, an ascent of 40 and ink starting at -30, the ink begins at 20.
    const QRectF ink =
        glyphs.boundingRect().translated(box.topLeft() + QPointF(0, QFontMetricsF(style.font).ascent()));
    // A few pixels inside the ink, away from the antialiased edge where the colour is mixed with
    // transparency.
    const QColor top = img.pixelColor(int(ink.left() + 4), int(ink.top() + 3));
    const QColor bottom = img.pixelColor(int(ink.left() + 4), int(ink.bottom() - 3));
    EXPECT_GT(top.red(), top.blue());
    EXPECT_GT(bottom.blue(), bottom.red());
    uitest::saveScreen(img, QStringLiteral("text_gradient"));
}

} // namespace
