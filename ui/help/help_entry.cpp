// Builders of the help screen and the walkthrough's demonstration.
#include "ui/help/help_entry.h"

#include "ui/help/demo_view.h"
#include "ui/help/help_topic.h"
#include "ui/help/help_view.h"

namespace help {

// Builds the two help widgets and applies the symbol setting after construction. With a null level
// the list stays absent, which HelpView takes as every topic.
QWidget* makeHelpView(const Level* level, std::function<void()> onDone, bool symbols)
{
    std::optional<std::vector<HelpTopic>> topics;
    if (level)
        topics = topicsForLevel(*level);
    auto* view = new HelpView(std::move(onDone), std::move(topics));
    view->setSymbols(symbols);
    return view;
}

QWidget* makeDragDemo(qreal cellPoints, bool symbols)
{
    // Dereferenced unchecked, so the drag topic must have a scene.
    auto* view = new DemoView(*scene(HelpTopic::drag), cellPoints);
    view->setSymbols(symbols);
    return view;
}

} // namespace help
