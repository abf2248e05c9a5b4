/*
 * Checks that a look is read only from its exact text, with no trimming or change of case, and
 * that young is the starting look.
 */
#include "session/look.h"

#include <gtest/gtest.h>

TEST(Look, ParsesOnlyExactRawValues)
{
    const struct {
        const char* text;
        std::optional<Look> expected;
    } cases[] = {
        {"young", Look::young},  {"children", Look::children}, {"seniors", Look::seniors},
        {"Young", std::nullopt}, {"young ", std::nullopt},     {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(looks::fromRaw(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Look, StartsAsYoungUntilSettingsLoad)
{
    // Holds only if no earlier test in the process left another look set.
    EXPECT_EQ(currentLook(), Look::young);
    EXPECT_EQ(looks::buttonSize(currentLook()), 46);
    EXPECT_EQ(looks::minContrast(Look::young), 0.0);
}
