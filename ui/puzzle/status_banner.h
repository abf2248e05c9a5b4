// The speech bubble under the board: the session's own message, a booster's
// instruction, the bot's state or the level's tutorial tip — or nothing. The
// bubble hugs its text (padded 14 at the leading side, 30 at the trailing
// side of a tip, 8 above and below), stands centred in its strip and carries
// a close mark at its top trailing corner when the tip may be closed.
//
// The strip is as tall as the tallest text the screen may show here, so the
// board above it keeps its size while bubbles come and go. The bubble fades
// in and out, and a change of text moves the bubble to its new size while the
// texts cross-fade, ease-in-out over 0.2 s on the kit's clock. Screen readers
// see it as a notification named by its text; each new text shows it anew,
// which readers speak without the keyboard leaving the control that has it.
// A bubble at rest is kept as a picture until its text or its place changes,
// and each text of a fade is drawn once and laid down at its opacity on every
// frame after.
#pragma once

#include "ui/kit/face_cache.h"
#include "ui/kit/motion.h"
#include "ui/kit/text.h"
#include "ui/kit/timeline.h"

#include <QStringList>
#include <QWidget>
#include <optional>
#include <utility>

namespace puzzle {

class PlainButton;

class StatusBanner : public QWidget {
    Q_OBJECT

  public:
    static constexpr double CHANGE_SECONDS = 0.2;

    explicit StatusBanner(QWidget* parent = nullptr);

    // An empty text fades the bubble out. `tipLayout` keeps room for the close mark.
    void setContent(const QString& text, bool tipLayout, bool closable);
    QString text() const { return m_current.text; }
    PlainButton* closeButton() const { return m_close; }
    // Every text the bubble may show, each laid out as a tip when `tipLayout`:
    // the strip keeps the height of the tallest.
    void setReservedTexts(const QStringList& texts, bool tipLayout);

    // The bubble at the clock's now, in widget points (empty when none shows),
    // and the opacity of the current text's bubble.
    QRectF bubbleRect() const;
    qreal opacity() const;
    kit::Timeline& timeline() { return m_timeline; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

  Q_SIGNALS:
    void closeClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Bubble {
        QString text;
        bool tipLayout = false;
    };

    QSizeF bubbleSize(const Bubble& bubble, qreal width) const;
    QRectF restingRect(const Bubble& bubble) const;
    // The bubble at rest in `box`, as the pictures of bubbles are told apart.
    QString restingKey(const QRectF& box) const;
    void paintBubble(QPainter& painter, const QRectF& box, const Bubble& bubble, qreal fill, qreal ink) const;
    // The bubble's text alone at `ink`, through its picture in `face`.
    void paintText(QPainter& painter, kit::FaceCache& face, const QRectF& box, const Bubble& bubble,
                   qreal ink);
    // What the text's picture shows in a bubble of `box`, as the pictures of texts are told apart.
    QString textKey(const QRectF& box, const Bubble& bubble) const;
    void placeClose();
    void onTick(double now);
    // Tells screen readers the bubble has a new text to speak.
    void announce();

    kit::TextStyle m_style;
    PlainButton* m_close;
    Bubble m_current;
    Bubble m_previous;
    bool m_closable = false;
    QStringList m_reserved;
    bool m_reservedTip = false;
    // The tallest reserved bubble at one width: layouts ask again on every text change.
    mutable std::optional<std::pair<int, qreal>> m_reservedHeight;
    kit::FaceCache m_face; // the bubble at rest
    kit::FaceCache m_comingText;
    kit::FaceCache m_leavingText;
    kit::AnimatedValue m_change{1};
    kit::Timeline m_timeline;
};

} // namespace puzzle
