// Every text readable on what lies under it, in every look: each drawn text's
// colour is measured against the screen's own pixels under the text (the
// screen painted once more without its texts), by the WCAG contrast ratio of
// relative luminances. Body text needs 4.5 : 1, large titles 3 : 1.
#include "readable_screens.h"
#include "ui/kit/fonts.h"
#include "ui/kit/overlay.h"
#include "ui/theme/palette.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr double BODY_MIN = 4.5;
constexpr double LARGE_MIN = 3.0;
// The share of the text's area that may lie on pixels giving less (glints,
// borders, a neighbour's edge); the rest must reach the minimum.
constexpr double ALLOWED_SHARE = 0.15;

std::vector<QColor> colours(const QBrush& brush)
{
    if (const QGradient* g = brush.gradient()) {
        std::vector<QColor> stops;
        for (const auto& [at, colour] : g->stops())
            stops.push_back(colour);
        return stops;
    }
    return {brush.color()};
}

// The ratio that all but ALLOWED_SHARE of the text's area reaches.
double measuredRatio(const readable::PlacedText& t, const QImage& under)
{
    const QRect area = t.box.toAlignedRect() & under.rect();
    double worst = 21;
    for (const QColor& ink : colours(t.brush)) {
        std::vector<double> ratios;
        for (int y = area.top(); y <= area.bottom(); y += 2)
            for (int x = area.left(); x <= area.right(); x += 2) {
                const QColor back = under.pixelColor(x, y);
                ratios.push_back(theme::contrastRatio(theme::color::mix(ink, back, ink.alphaF()), back));
            }
        if (ratios.empty())
            continue;
        const auto at = ratios.begin() + std::ptrdiff_t(double(ratios.size()) * ALLOWED_SHARE);
        std::nth_element(ratios.begin(), at, ratios.end());
        worst = std::min(worst, *at);
    }
    return worst;
}

// While a sheet or card is shown over the screen (the first-run picker over
// home, the pause card over the game) only the texts on it are there to be read.
bool covered(const QWidget& screen, const readable::PlacedText& t)
{
    for (const kit::Overlay* overlay : screen.findChildren<kit::Overlay*>()) {
        if (overlay->isVisibleTo(&screen))
            return !t.source || !(overlay == t.source || overlay->isAncestorOf(t.source));
    }
    return false;
}

// Texts under their contrast on a built screen, each named with its widget.
QStringList contrastFaults(QWidget& screen)
{
    std::vector<readable::PlacedText> texts;
    readable::paint(screen, true, &texts);
    const QImage under = readable::paint(screen, false);
    QStringList faults;
    for (const auto& t : texts) {
        // A cached picture's place on screen is not known here.
        if (t.widget == QStringLiteral("image") || t.text.trimmed().isEmpty() || covered(screen, t))
            continue;
        const double need = kit::isLargeText(t.font) ? LARGE_MIN : BODY_MIN;
        const double ratio = measuredRatio(t, under);
        if (ratio < need)
            faults << QStringLiteral("\"%1\" of %2: %3 : 1, needs %4")
                          .arg(t.text, t.widget)
                          .arg(ratio, 0, 'f', 2)
                          .arg(need);
    }
    faults.removeDuplicates();
    return faults;
}

TEST(TextContrast, EveryTextReachesItsContrastOnItsBackdropInEveryLook)
{
    uitest::ReduceMotionScope still(true);
    // A long language and a CJK one move the texts over other parts of the glossy faces.
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("ja")})
        for (const readable::Screen& screen : readable::screens())
            for (Look look : looks::ALL)
                for (QSize size : {QSize(760, 900), QSize(520, 700)}) {
                    readable::BuiltScreen built = readable::show(screen, language, look, size);
                    const QStringList faults = contrastFaults(*built.widget);
                    EXPECT_TRUE(faults.isEmpty())
                        << screen.name << ", " << looks::rawValue(look) << ", " << language.toStdString() << ", "
                        << size.width() << "x" << size.height() << ":\n  "
                        << faults.join(QStringLiteral("\n  ")).toStdString();
                    apptest::saveScreen(*built.widget, QStringLiteral("readable_%1_%2_%3_%4")
                                                           .arg(QLatin1String(screen.name),
                                                                apptest::lookName(look), language)
                                                           .arg(size.width()));
                }
}

} // namespace
