// What the block-placing screen shows while its bot plays. EndlessBotBanner stands in place of the
// booster bar: a line that says the bot is playing, the three speed buttons and a Stop button, in a row
// under the tray or a column beside the board. EndlessBotEndBanner is laid over the screen when a bot run
// has ended: the reason in gold and, on a classic or daily screen, the score; it grows and fades in and
// out and never takes the pointer.
#pragma once

#include "ui/kit/motion.h"
#include "ui/kit/timeline.h"

#include <QWidget>
#include <optional>

class BotSettings;

namespace kit {
class TextLabel;
}
namespace controls {
class SpeedPicker;
}
namespace theme {
class CandyButton;
}

namespace blocks {

class EndlessBotBanner : public QWidget {
    Q_OBJECT

  public:
    explicit EndlessBotBanner(BotSettings& bot, QWidget* parent = nullptr);

    void setStacked(bool stacked, double scale);
    theme::CandyButton* stopButton() const { return m_stop; }
    QSizeF sizeFor(double maxWidth) const;

  Q_SIGNALS:
    void stopClicked();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void rebuild();
    void place();
    double pad(bool vertical) const;

    BotSettings& m_bot;
    kit::TextLabel* m_text = nullptr;
    controls::SpeedPicker* m_speeds = nullptr;
    theme::CandyButton* m_stop = nullptr;
    bool m_stacked = false;
    double m_scale = 1;
};

class EndlessBotEndBanner : public QWidget {
    Q_OBJECT

  public:
    explicit EndlessBotEndBanner(QWidget* parent = nullptr);

    // The title and the optional score line; no title hides the banner.
    void setContent(const std::optional<QString>& title, const std::optional<QString>& score);
    bool shown() const { return m_shown; }
    const std::optional<QString>& title() const { return m_title; } // the last title given
    // 0 hidden .. 1 fully shown, at the clock's now.
    double presence() const { return m_presence.value(m_timeline.now()); }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<QString> m_title;
    std::optional<QString> m_score;
    bool m_shown = false;
    QSizeF m_size;
    kit::AnimatedValue m_presence{0};
    kit::Timeline m_timeline;
};

} // namespace blocks
