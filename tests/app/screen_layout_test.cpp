// Every screen whole in every look, language and window size from 520 × 700
// up: no visible widget reaches outside the window or outside the part of its
// parents that shows (a scroll area's content may run on downward, never
// sideways), no text is drawn beyond its box and no two texts of one layer
// run into each other (a card's texts may stand over the screen's).
#include "readable_screens.h"
#include "session/localization.h"

#include <gtest/gtest.h>

namespace {

// One process a look: the screens of a look share its pictures and faces, which a process per screen
// would build again.
class ScreenLayout : public ::testing::TestWithParam<Look> {};

TEST_P(ScreenLayout, EveryScreenFitsTheWindowInEveryLanguageAndSize)
{
    const Look look = GetParam();
    const QSize sizes[] = {{520, 700}, {760, 900}};
    uitest::ReduceMotionScope still(true);
    for (const readable::Screen& screen : readable::screens())
        for (std::string_view code : l10n::LANGUAGES) {
            const QString language = QString::fromLatin1(code.data(), qsizetype(code.size()));
            for (QSize size : sizes) {
                readable::BuiltScreen built = readable::show(screen, language, look, size);
                const QStringList faults = uitest::layoutFaults(*built.widget);
                EXPECT_TRUE(faults.isEmpty())
                    << screen.name << ", " << looks::rawValue(look) << ", " << code << ", " << size.width()
                    << "x" << size.height() << ":" << uitest::listed(faults);
                // Pictures of the narrow window in a long language and in Japanese, for review.
                if (size.width() == 520 && (code == "fr" || code == "ja"))
                    apptest::saveScreen(*built.widget, QStringLiteral("layout_%1_%2_%3_520")
                                                           .arg(QLatin1String(screen.name),
                                                                apptest::lookName(look), language));
            }
        }
}

INSTANTIATE_TEST_SUITE_P(EveryLook, ScreenLayout, ::testing::ValuesIn(looks::ALL),
                         [](const auto& tested) { return std::string(looks::rawValue(tested.param)); });

} // namespace
