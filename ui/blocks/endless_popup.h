// The lines of the score popup over the Endless board: the praise in gold,
// "+points" in white and the combo in orange, each only when it has something
// to say. The screen's popup container places, scales and fades the widget;
// the lines carry the popup's drop shadow themselves.
#pragma once

#include "session/endless_session.h"
#include "ui/kit/text.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

namespace blocks {

class EndlessPopup : public QWidget {
    Q_OBJECT

  public:
    static constexpr int SPACING = 2;

    struct Line {
        QString text;
        kit::TextStyle style;
    };

    // praise: already translated; points shown when above 0; combo when 2 or more.
    static std::vector<Line> lines(const std::optional<QString>& praise, std::int64_t points,
                                   std::int64_t combo);
    // The lines stacked from `top` down, each centred across `width` from `left`.
    static void paintLines(QPainter& painter, const std::vector<Line>& lines, qreal left, qreal top,
                           qreal width);
    // The stack's height, with the spacing after every line.
    static qreal stackHeight(const std::vector<Line>& lines);

    EndlessPopup(const std::optional<QString>& praise, std::int64_t points, std::int64_t combo,
                 QWidget* parent = nullptr);
    explicit EndlessPopup(const EndlessSession::Popup& popup, QWidget* parent = nullptr)
        : EndlessPopup(popup.praise, popup.points, popup.combo, parent)
    {
    }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<Line> m_lines;
};

} // namespace blocks
