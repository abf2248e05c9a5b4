// An opacity effect that keeps the picture of its widget while nothing in it
// changes. Qt's opacity effect renders the whole widget, every child again,
// on each repaint of anything over it, so a card fading in over the screen
// paid for its whole content on every frame of the fade although only its
// opacity moved. This one renders again only after the widget or something
// inside it has asked for a repaint (a button's press, a star, a count); a
// repaint caused by the fade alone shows the kept picture at the new opacity.
// The last fade's picture outlives its effect until the next fade renders:
// memory fresh from the system costs the first touch of each of its pages,
// several milliseconds for a card on a dense screen, in the frame the card
// comes in, while memory just given back comes again from the allocator's
// store.
#pragma once

#include <QGraphicsOpacityEffect>
#include <QPixmap>
#include <QPoint>

namespace kit {

class StillFadeEffect : public QGraphicsOpacityEffect {
  public:
    explicit StillFadeEffect(QObject* parent = nullptr);
    ~StillFadeEffect() override;
    // Renders of the widget so far.
    int renders() const { return m_renders; }

  protected:
    void draw(QPainter* painter) override;

  private:
    bool keptIsCurrent(const QPainter& painter) const;

    QPixmap m_kept;
    QPoint m_offset;
    int m_renders = 0;
};

} // namespace kit
