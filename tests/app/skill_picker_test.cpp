// The first-run picker's flow: the look's default skill, back, and what
// "let's play" stores.
#include "app_fixture.h"
#include "ui/picker/skill_picker.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

namespace {

using apptest::AppFixture;
using apptest::settle;
using Skill = AppSettings::Skill;

// One picker serves all three looks, so each round starts from the state the last one left.
// Choosing a look overwrites the skill, while restart() clears only the choice.
TEST(SkillPicker, EachLookPreselectsItsDefaultSkill)
{
    AppFixture f;
    SkillPicker picker(*f.settings, [] {});
    EXPECT_EQ(picker.skill(), Skill::standard);
    for (auto [look, skill] :
         {std::pair{Look::young, Skill::standard}, std::pair{Look::children, Skill::gentle},
          std::pair{Look::seniors, Skill::gentle}}) {
        // Expert is the default of none of these looks, so the last check in the round passes only
        // if choose() replaced it. Without this, young would expect standard, which the picker
        // already starts with.
        picker.selectSkill(Skill::expert);
        picker.restart();
        EXPECT_FALSE(picker.choice());
        EXPECT_EQ(picker.skill(), Skill::expert); // back keeps the skill
        picker.choose(look);
        EXPECT_EQ(picker.skill(), skill);
    }
}

TEST(SkillPicker, CardsAndButtonsDriveTheSteps)
{
    AppFixture f;
    int done = 0;
    SkillPicker picker(*f.settings, [&] { ++done; });
    picker.resize(480, 600);
    picker.show();
    settle();
    picker.findChild<QAbstractButton*>(QStringLiteral("look_children"))->click();
    settle();
    ASSERT_EQ(picker.choice(), Look::children);
    EXPECT_TRUE(picker.findChild<QAbstractButton*>(QStringLiteral("gentle"))->isChecked());
    // Children has just preselected gentle, so this click shows that the player's own pick
    // replaces the preselection.
    picker.findChild<QAbstractButton*>(QStringLiteral("standard"))->click();
    settle();
    EXPECT_EQ(picker.skill(), Skill::standard);
    EXPECT_FALSE(f.store.has(QStringLiteral("look"))); // nothing is stored before "let's play"
    picker.findChild<QAbstractButton*>(QStringLiteral("back"))->click();
    settle();
    EXPECT_FALSE(picker.choice());
    // Going back must not run the callback, which is for a finished picker only.
    EXPECT_EQ(done, 0);
}

TEST(SkillPicker, LetsPlayAppliesThePresetThenTheChosenSkill)
{
    struct Case {
        Look look;
        Skill skill;
        bool relax, calm, wide;
    };
    // Each skill differs from its look's default: seniors would give gentle and young standard. If
    // apply() set the preset last, the chosen skill would be lost and the checks would fail.
    for (const Case& c : {Case{Look::seniors, Skill::expert, true, true, true},
                          Case{Look::young, Skill::gentle, false, false, false}}) {
        AppFixture f;
        // A tip already seen gives the seniors preset something to clear; with young it must
        // survive.
        f.progress.markTutorialSeen("tip");
        int done = 0;
        SkillPicker picker(*f.settings, [&] {
            ++done;
            EXPECT_EQ(f.settings->skill(), c.skill); // applied before the home screen is told
        });
        // The look comes first because choose() resets the skill to that look's default.
        picker.choose(c.look);
        picker.selectSkill(c.skill);
        picker.apply();
        EXPECT_EQ(done, 1);
        EXPECT_EQ(f.settings->look(), c.look);
        EXPECT_EQ(f.settings->skill(), c.skill);
        EXPECT_EQ(f.settings->relax(), c.relax);
        EXPECT_EQ(f.settings->calm(), c.calm);
        EXPECT_EQ(f.settings->wideAssist(), c.wide);
        EXPECT_TRUE(f.settings->symbols());
        EXPECT_TRUE(f.store.boolValue(QStringLiteral("lookChosen"), false));
        EXPECT_EQ(f.progress.data().tutorialSeen.empty(), c.look == Look::seniors);
    }
}

// Both steps of the picker show whole in every look, the looks first and the skills once a look is
// chosen (the pictures are kept for review).
TEST(SkillPickerScreens, EveryLook)
{
    for (Look look : looks::ALL) {
        AppFixture f;
        // The look is already in the settings here, yet the picker must still open on its first
        // step, with letsPlay hidden until choose() is called.
        f.settings->chooseLook(look);
        SkillPicker picker(*f.settings, [] {});
        picker.resize(480, 600);
        picker.show();
        settle();
        const QString raw = apptest::lookName(look);
        const auto shown = [&](const char* name) {
            const auto* b = picker.findChild<QAbstractButton*>(QString::fromLatin1(name));
            // A button that does not exist counts as not shown instead of crashing the test.
            return b && b->isVisibleTo(&picker);
        };
        EXPECT_TRUE(shown("look_young"));
        EXPECT_FALSE(shown("letsPlay"));
        apptest::saveWhole(picker, QStringLiteral("app_picker_looks_") + raw);
        picker.choose(look);
        settle();
        EXPECT_TRUE(shown("letsPlay"));
        apptest::saveWhole(picker, QStringLiteral("app_picker_skills_") + raw);
    }
}

} // namespace
