// The card layer of the block-placing screen: the help card and the end-of-run card, each on a
// half-dark backdrop over the whole window. A card is laid out for the window shrunk by the scale s
// (min(W / 600, H / 680) within 1 … 2.5) and then drawn enlarged by s, so on a large window it grows
// instead of being squeezed. Cards fade in and out, drawn from a picture kept of them while they fade; a
// card that is fading out takes no press, and the layer lets the pointer through to the screen while no
// card stands on it. A card's picture is drawn ahead as it comes (kit::DrawAhead), and a fading card shows
// once that is done, its fade counted from its coming. The end card stands in front.
// Screen readers find each standing card inside the window, as a dialog named by its title, where and as
// large as it is drawn (kit::SceneAccessible), and nothing of the screen under it. A card takes the
// keyboard on its primary or first control as it comes; the keyboard goes back to where it was when the
// last card leaves.
#pragma once

#include "ui/kit/keyboard_return.h"
#include "ui/kit/motion.h"
#include "ui/kit/timeline.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QGraphicsProxyWidget;
class QGraphicsScene;
class QGraphicsView;

namespace blocks {

class EndlessOverlay : public QWidget {
    Q_OBJECT

  public:
    enum class Layer { help, end };
    static constexpr double FADE_SECONDS = 0.3;

    explicit EndlessOverlay(QWidget* parent = nullptr);
    ~EndlessOverlay() override;

    void setScale(double scale);
    double scale() const { return m_scale; }

    // Shows `panel` (the overlay takes it) on a layer, replacing a card shown there.
    void present(Layer layer, QWidget* panel);
    // Fades the layer's card out; it takes no press from now on.
    void dismiss(Layer layer);
    // The card standing on a layer, not counting one that is fading out.
    QWidget* panel(Layer layer) const;
    // Gives the keyboard to the front card's primary or first control; false while no card stands.
    bool takeKeyboard();
    bool leaving(Layer layer) const;
    bool takesPointer() const;
    // A point of a widget inside a card, in this layer's coordinates (for pointing at it).
    QPointF mapFromCard(const QWidget* widget, QPointF point) const;
    // The widget that receives the pointer over the cards.
    QWidget* pointerSurface() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Card {
        QPointer<QWidget> stage;
        QGraphicsProxyWidget* proxy = nullptr;
        kit::AnimatedValue presence{0};
        bool leaving = false;
        bool drawn = true; // its picture is drawn, so it may show
        Layer layer = Layer::help;
    };

    Card& card(Layer layer) { return m_cards[std::size_t(layer)]; }
    const Card& card(Layer layer) const { return m_cards[std::size_t(layer)]; }
    void fit(Card& card);
    void pictureDrawn(const QGraphicsProxyWidget* proxy);
    void drop(Card& card);
    void tick(double now);
    void refreshPointer();

    QGraphicsScene* m_scene = nullptr;
    QGraphicsView* m_view = nullptr;
    std::array<Card, 2> m_cards;
    std::vector<Card> m_leavingCards;
    double m_scale = 1;
    kit::KeyboardReturn m_keyboardReturn;
    kit::Timeline m_timeline;
};

} // namespace blocks
