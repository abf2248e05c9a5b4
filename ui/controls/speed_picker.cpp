// The speed picker row.
#include "ui/controls/speed_picker.h"

#include "session/localization.h"
#include "ui/kit/fonts.h"
#include "ui/kit/look_size.h"
#include "ui/theme/candy_button.h"
#include "ui/theme/palette.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

namespace controls {

// Builds one checkable button per bot speed and keeps the row in step with the bot settings, which
// hold the only record of the choice. A press writes the speed there, and the change signal brings
// it back to colour and check the buttons. A speed changed elsewhere therefore shows up here too.
SpeedPicker::SpeedPicker(BotSettings& bot, qreal scale, QWidget* parent)
    : QWidget(parent), m_bot(bot), m_scale(scale)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(std::lround(5 * scale)));
    for (BotSettings::Speed speed : BotSettings::ALL_SPEEDS) {
        auto* b = new theme::CandyButton(this);
        b->setTitle(l10n::qtr(BotSettings::rawValue(speed)),
                    kit::roundedStyle(kit::lookSize(13) * scale, kit::Weight::bold));
        b->setPadding(10 * scale, 6 * scale);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // One choice of three: a screen reader hears radio buttons with the speed in force checked.
        b->setCheckable(true);
        b->setAutoExclusive(true);
        connect(b, &QAbstractButton::clicked, this, [this, speed] { m_bot.setSpeed(speed); });
        // Covers a check that arrives without a click. The button losing its check also reports a
        // toggle, with false, and must not set its own speed.
        connect(b, &QAbstractButton::toggled, this, [this, speed](bool on) {
            if (on)
                m_bot.setSpeed(speed);
        });
        row->addWidget(b);
        // Stored by the speed's enum value, the same index refresh uses.
        m_buttons[std::size_t(speed)] = b;
    }
    connect(&bot, &BotSettings::speedChanged, this, &SpeedPicker::refresh);
    refresh();
}

QColor SpeedPicker::colorOf(BotSettings::Speed speed) const
{
    return speed == m_bot.speed() ? theme::color::accentGreen() : theme::fromRgb(0x1E3A8C);
}

void SpeedPicker::refresh()
{
    for (BotSettings::Speed speed : BotSettings::ALL_SPEEDS) {
        theme::CandyButton* b = m_buttons[std::size_t(speed)];
        b->setCandy({colorOf(speed), 13 * m_scale, false});
        // Without the blocker, setChecked would emit toggled and write the speed back into the
        // settings during a refresh.
        const QSignalBlocker quiet(b);
        b->setChecked(speed == m_bot.speed());
    }
}

} // namespace controls
