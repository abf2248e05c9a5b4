// The Blocks section a tap on home's mode switch would show next, its cards' faces drawn ahead while home
// rests: drawn in the switch's first frame, each card's texts and glossy body cost that frame tens of
// milliseconds on a high-density screen, where laying down a kept picture costs one.
#pragma once

#include "session/app_settings.h"
#include "ui/home/home_view.h"

#include <QObject>
#include <memory>

struct Sizes;

namespace home {

class SwitchAhead : public QObject {
    Q_OBJECT
  public:
    explicit SwitchAhead(QObject* parent = nullptr);
    ~SwitchAhead() override;

    // Builds the section of `mode`, `width` wide, hidden, and draws its cards' faces into the pictures the
    // home's cards share, for a screen of `deviceRatio`, and the faces of `modeSwitch` (the switch as that
    // section shows it, taken over) likewise: a card or a segment an event-loop turn, so the frames of what
    // shows meanwhile keep their pace. A call again starts over.
    void draw(const HomeView::Services& services, AppSettings::BlocksMode mode, const Sizes& sizes,
              qreal width, qreal deviceRatio, std::unique_ptr<QWidget> modeSwitch);

  private:
    void drawFaces(qreal deviceRatio);
    void drawSegments(qreal width, qreal deviceRatio);

    std::unique_ptr<QWidget> m_section;
    std::unique_ptr<QWidget> m_switch;
};

} // namespace home
