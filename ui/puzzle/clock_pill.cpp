// The clock pill.
#include "ui/puzzle/clock_pill.h"

#include "session/localization.h"
#include "ui/theme/palette.h"

#include <cmath>

using controls::PillFace;

namespace puzzle {

ClockPill::ClockPill(QWidget* parent) : controls::IconPill(parent)
{
    setClock(false, 0);
}

QString ClockPill::timeText(double remaining)
{
    const long long t = std::max(0LL, static_cast<long long>(std::ceil(remaining - 1e-9)));
    return QStringLiteral("%1:%2").arg(t / 60).arg(t % 60, 2, 10, QLatin1Char('0'));
}

QString ClockPill::text() const
{
    return m_on ? timeText(m_remaining) : l10n::qtr("relaxShort");
}

// The session reports the time several times a second; the pill changes, and repaints, once a second.
void ClockPill::setClock(bool on, double remaining)
{
    const QString shown = on ? timeText(remaining) : l10n::qtr("relaxShort");
    const bool same = m_shown && on == m_on && shown == text() && (on && remaining <= 10) == urgent();
    m_on = on;
    m_remaining = remaining;
    if (same)
        return;
    m_shown = true;
    // With no clock running the pill reads what it shows, the word for relax, after the word for time.
    setAccessibleName(l10n::qtr("time") + QLatin1Char(' ') + shown);
    PillFace face;
    face.text = text();
    face.widest = on ? QStringLiteral("00:00") : face.text;
    face.symbol = on ? "clock.fill" : "infinity";
    face.symbolBase = 14;
    face.symbolRoom = 1.2;
    face.symbolDrawn = 1.15;
    face.textBase = 18;
    face.padding = 14;
    face.body = urgent() ? theme::color::accentPink() : QColor(30, 58, 140);
    setFace(std::move(face));
}

} // namespace puzzle
