// Whether the bot plays and how fast. The switch lasts one run of the program
// (it carries bot play from one level into the next); the speed is stored.
#pragma once

#include "session/key_value_store.h"

#include <QObject>

#include <array>
#include <optional>
#include <string_view>

class BotSettings : public QObject {
    Q_OBJECT
  public:
    enum class Speed { slow, medium, fast };
    static constexpr std::array<Speed, 3> ALL_SPEEDS = {Speed::slow, Speed::medium, Speed::fast};
    static constexpr const char* SPEED_KEY = "bot.speed";

    static std::string_view rawValue(Speed speed);
    static std::optional<Speed> speedFromRaw(std::string_view raw); // exact match only
    // Travel time of an animated bot drag per cell, in seconds.
    static double secondsPerCell(Speed speed);
    // Wait after a bot win before the next level starts, in seconds.
    static double advanceDelay(Speed speed);
    // Wait before each bot move, in seconds.
    static double pauseBeforeMove(Speed speed);
    // How long a bot drag over the given number of cells lasts: never under 0.3 s.
    static double dragSeconds(Speed speed, double cells);

    explicit BotSettings(KeyValueStore& store, QObject* parent = nullptr);
    static BotSettings& shared();

    bool isOn() const { return m_isOn; }
    void setOn(bool on);
    Speed speed() const { return m_speed; }
    void setSpeed(Speed speed); // writes on every set

  Q_SIGNALS:
    void isOnChanged(bool on);
    void speedChanged(BotSettings::Speed speed);

  private:
    KeyValueStore& m_store;
    bool m_isOn = false;
    Speed m_speed = Speed::slow;
};
