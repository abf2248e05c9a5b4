// One card of the help screen: a topic's demonstration beside (or, at the
// largest text sizes, above) its title and explanation, on a faint panel.
#pragma once

// Qt comes first: moc then reads the standard headers the engine types need
// without tripping over their C++20 parts.
#include <QWidget>

#include "ui/help/help_topic.h"

namespace help {

class HelpTopicCard : public QWidget {
    Q_OBJECT

  public:
    static constexpr qreal DEMO_CELL = 28;

    // `stacked`: the demonstration above the texts instead of on their leading side.
    HelpTopicCard(HelpTopic topic, bool stacked, bool symbols, QWidget* parent = nullptr);

    HelpTopic topic() const { return m_topic; }
    bool stacked() const { return m_stacked; }
    // The demonstration widget (a DemoView or a StarsDemo); null for a topic without one.
    QWidget* demo() const { return m_demo; }
    QWidget* texts() const { return m_texts; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* makeDemo(bool symbols);
    QWidget* makeTexts();

    HelpTopic m_topic;
    bool m_stacked;
    QWidget* m_demo = nullptr;
    QWidget* m_texts = nullptr;
};

} // namespace help
