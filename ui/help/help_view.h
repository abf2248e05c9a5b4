// The help screen: a scrolling page over the look's backdrop with a header,
// an introduction and one card per topic. Opened with a list of topics (the
// level help) it shows only those under "New in this level" and offers a
// button that switches, in place, to every topic; opened without a list it
// shows every topic. It changes nothing in the game or the stored data.
#pragma once

// Qt comes first: moc then reads the standard headers the engine types need
// without tripping over their C++20 parts.
#include <QWidget>

#include "ui/help/help_topic.h"

#include <functional>
#include <optional>
#include <vector>

class QScrollArea;

namespace help {

class HelpView : public QWidget {
    Q_OBJECT

  public:
    using Action = std::function<void()>;

    static constexpr int MIN_WIDTH = 480;
    static constexpr int MIN_HEIGHT = 600;
    static constexpr int MAX_COLUMN_WIDTH = 640;

    // `onClose` runs from the Done button (no button without it); the caller
    // owns the presentation and is expected to dismiss the view there.
    // `topics` absent: every topic.
    explicit HelpView(Action onClose = {}, std::optional<std::vector<HelpTopic>> topics = std::nullopt,
                      QWidget* parent = nullptr);

    // True while the view shows only the list it was given.
    bool showsList() const { return m_topics.has_value() && !m_showAll; }
    bool showAll() const { return m_showAll; }
    std::vector<HelpTopic> shownTopics() const;
    // The "All topics" action; nothing sets it back.
    void showAllTopics();

    // At the text-size category xxLarge or larger (the desktop's text size,
    // kit::largeText) the cards stack their demonstration above their texts.
    void setStackedCards(bool stacked);
    bool stackedCards() const { return m_stacked; }
    // Draw the colour-blind symbols on the demonstrations' blocks.
    void setSymbols(bool on);

    QScrollArea* scrollArea() const { return m_scroll; }
    QSize minimumSizeHint() const override { return QSize(MIN_WIDTH, MIN_HEIGHT); }
    QSize sizeHint() const override { return QSize(760, 900); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void rebuild();
    void fadeIn(QWidget* page);
    QWidget* buildColumn();
    QWidget* buildHeader(QWidget* parent);

    Action m_onClose;
    std::optional<std::vector<HelpTopic>> m_topics;
    bool m_showAll = false;
    bool m_stacked = false;
    bool m_symbols = false;
    QScrollArea* m_scroll = nullptr;
};

} // namespace help
