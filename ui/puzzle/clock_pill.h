// The level clock in a glossy pill: the time left (minutes:seconds, rounded
// up) that turns pink in the last ten seconds, or an infinity mark and
// "Relax" when no clock runs.
#pragma once

#include "ui/controls/icon_pill.h"

namespace puzzle {

class ClockPill : public controls::IconPill {
    Q_OBJECT

  public:
    explicit ClockPill(QWidget* parent = nullptr);

    // `on` false shows the relaxed pill whatever `remaining` holds.
    void setClock(bool on, double remaining);
    static QString timeText(double remaining);
    bool urgent() const { return m_on && m_remaining <= 10; }
    QString text() const;

  private:
    bool m_on = false;
    double m_remaining = 0;
    bool m_shown = false; // a face has been set
};

} // namespace puzzle
