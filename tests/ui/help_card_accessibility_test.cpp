// A help card through the accessibility tree: a group whose title is a
// heading and whose text and demo follow, each read once, with no name that
// strings them together (and so no doubled full stop). The home's Blocks help
// cards, read as one text, put no comma after a sentence's stop.
#include "accessible_tree.h"
#include "session/localization.h"
#include "support.h"
#include "ui/help/help_topic.h"
#include "ui/help/help_topic_card.h"
#include "ui/home/home_blocks_cards.h"
#include "ui/theme/sizes.h"

#include <gtest/gtest.h>

using namespace help;

TEST(HelpCardAccessibility, EachCardReadsItsTitleAsAHeadingAndEveryTextOnce)
{
    const uitest::LanguageScope english{"en"};
    for (const HelpTopic topic : ALL_TOPICS) {
        const QString title = l10n::qtr(titleKey(topic));
        SCOPED_TRACE(title.toStdString());
        HelpTopicCard card(topic, true, false);
        card.resize(420, card.heightForWidth(420) > 0 ? card.heightForWidth(420) : 400);
        card.show();
        QAccessibleInterface* group = QAccessible::queryAccessibleInterface(&card);
        EXPECT_EQ(group->role(), QAccessible::Grouping);
        QStringList names;
        for (QAccessibleInterface* node : uitest::treeOf(group)) {
            const QString name = node->text(QAccessible::Name);
            EXPECT_FALSE(name.contains(QStringLiteral(".."))) << name.toStdString();
            if (!name.isEmpty())
                names << name;
        }
        EXPECT_EQ(names.count(title), 1) << names.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(names.count(l10n::qtr(textKey(topic))), 1);
        EXPECT_NE(uitest::findNamed(&card, QAccessible::Heading, title), nullptr);
    }
}

TEST(HelpCardAccessibility, TheBlocksHelpCardsOfTheHomeReadEachSentenceOnceWithoutDoubledStops)
{
    for (const char* language : {"en", "fr", "ja"}) {
        SCOPED_TRACE(language);
        const uitest::LanguageScope scope{language};
        const home::CardFace endless = home::blocksHelpCard(Sizes{}, "endlessHelpTitle", "endlessHelp", 4);
        const home::CardFace adventure = home::blocksHelpCard(Sizes{}, "advHelpTitle", "advHelp", 3);
        for (const QString& name : {endless.accessibleName, adventure.accessibleName}) {
            for (const char* doubled : {".,", "。,", "!,", "?,", "..", "。。"})
                EXPECT_FALSE(name.contains(QString::fromUtf8(doubled))) << name.toStdString();
        }
        EXPECT_TRUE(endless.accessibleName.startsWith(l10n::qtr("endlessHelpTitle") + QStringLiteral(", ")));
        EXPECT_TRUE(endless.accessibleName.endsWith(l10n::qtr("endlessHelp4")));
    }
}
