// Every text readable on what lies under it, in every look: each drawn text's
// colour is measured against the screen's own pixels under the text (the
// screen painted once more without its texts), by the WCAG contrast ratio of
// relative luminances. Body text needs 4.5 : 1, large titles 3 : 1.
#include "readable_screens.h"
#include "session/localization.h"
#include "ui/kit/face_cache.h"
#include "ui/kit/fonts.h"
#include "ui/kit/overlay.h"
#include "ui/theme/palette.h"
#include "ui/theme/pictures.h"

#include <QImage>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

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

// One process a look: the screens of a look share its pictures and faces.
class TextContrastOfScreens : public ::testing::TestWithParam<Look> {};

TEST_P(TextContrastOfScreens, EveryTextReachesItsContrastOnItsBackdrop)
{
    const Look look = GetParam();
    uitest::ReduceMotionScope still(true);
    // A long language and a CJK one move the texts over other parts of the glossy faces.
    for (const readable::Screen& screen : readable::screens())
        for (const QString& language : {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("ja")})
            for (QSize size : {QSize(760, 900), QSize(520, 700)}) {
                // A face kept as a picture hides where its texts stand on screen; painted afresh, each
                // of them is measured.
                kit::FaceCache::setCaching(!screen.afresh);
                const auto caching = qScopeGuard([] { kit::FaceCache::setCaching(true); });
                readable::BuiltScreen built = readable::show(screen, language, look, size);
                const QStringList faults = contrastFaults(*built.widget);
                EXPECT_TRUE(faults.isEmpty())
                    << screen.name << ", " << looks::rawValue(look) << ", " << language.toStdString() << ", "
                    << size.width() << "x" << size.height() << ":" << uitest::listed(faults);
                apptest::saveScreen(*built.widget,
                                    QStringLiteral("readable_%1_%2_%3_%4")
                                        .arg(QLatin1String(screen.name), apptest::lookName(look), language)
                                        .arg(size.width()));
            }
}

INSTANTIATE_TEST_SUITE_P(EveryLook, TextContrastOfScreens, ::testing::ValuesIn(looks::ALL),
                         [](const auto& tested) { return std::string(looks::rawValue(tested.param)); });

// The ratio of every text of the chapter headers and the garden card in view,
// keyed by the text and where the page stood.
struct Measured {
    double ratio;
    double need;
};
using HeaderRatios = std::map<QString, Measured>;
void measureHeaders(QWidget& screen, int page, HeaderRatios& out)
{
    std::vector<readable::PlacedText> texts;
    readable::paint(screen, true, &texts);
    const QImage under = readable::paint(screen, false);
    for (const auto& t : texts) {
        const QString name = t.source ? t.source->objectName() : QString();
        if ((name.startsWith(QStringLiteral("chapter")) || name == QStringLiteral("gardenCard")) &&
            !t.text.trimmed().isEmpty())
            out[QStringLiteral("%1 \"%2\" at %3").arg(t.source->objectName(), t.text).arg(page)] = {
                measuredRatio(t, under), kit::isLargeText(t.font) ? LARGE_MIN : BODY_MIN};
    }
}

// Those texts of the home screen, page by page down to its end.
HeaderRatios headerRatios(const QString& language, Look look, QSize size)
{
    readable::BuiltScreen built = readable::show(readable::screens().front(), language, look, size);
    QScrollBar* bar = built.widget->findChild<QScrollArea*>()->verticalScrollBar();
    HeaderRatios ratios;
    for (int at = 0;; at += bar->pageStep()) {
        bar->setValue(at);
        apptest::settle();
        measureHeaders(*built.widget, at, ratios);
        if (at >= bar->maximum())
            return ratios;
    }
}

// A chapter header shows its chapter's picture faintly behind its texts: over
// the picture each text reaches its minimum, or at least what it reaches on
// the bare face (where the face's own colour falls short, that is its rule's
// matter, and the picture must not make it worse). The garden card's texts
// reach their minimum over the home picture.
class HeaderContrast : public ::testing::TestWithParam<Look> {};

void checkHeaders(const char* language, Look look, QSize size)
{
    uitest::ReduceMotionScope still(true);
    const uitest::LanguageScope keepLanguage(currentLanguage()); // later tests read their own language
    auto& loader = theme::backgroundLoader();
    ASSERT_TRUE(theme::backgroundImage(QStringLiteral("ch1")).has_value());
    const QStringList folders = theme::resourceFolders();
    // Later tests find the pictures again however this one ends.
    const auto restore = qScopeGuard([&] { loader.setFolders(folders); });
    loader.setFolders(folders);
    const HeaderRatios pictured = headerRatios(QString::fromLatin1(language), look, size);
    loader.setFolders({});
    loader.forget();
    const HeaderRatios bare = headerRatios(QString::fromLatin1(language), look, size);
    ASSERT_EQ(pictured.size(), bare.size());
    ASSERT_TRUE(pictured.contains(QStringLiteral("gardenCard \"%1\" at 0").arg(l10n::qtr("gardenTitle"))));
    for (const auto& [text, over] : pictured) {
        const bool onFace = text.startsWith(QStringLiteral("chapter"));
        const double need = onFace ? std::min(bare.at(text).ratio, over.need) : over.need;
        EXPECT_GE(over.ratio + 0.05, need) << looks::rawValue(look) << ", " << language << ", "
                                           << size.width() << ": " << text.toStdString();
    }
}

TEST_P(HeaderContrast, ScreenPicturesKeepTheTextsOverThemReadable)
{
    for (const readable::HomeCase& c : readable::homeCases({GetParam()}))
        checkHeaders(c.language, c.look, c.size);
}

INSTANTIATE_TEST_SUITE_P(OnTheHome, HeaderContrast, ::testing::Values(Look::children, Look::young),
                         [](const auto& tested) { return std::string(looks::rawValue(tested.param)); });

} // namespace
