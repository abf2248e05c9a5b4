// Bot settings: the stored speed and its timing table.
#include "session/bot_settings.h"

#include "session/sqlite_key_value_store.h"

#include <algorithm>

namespace {

// Maps each bot speed to its stored text and its timings through one table, so the text lookup and
// the timing getters cannot disagree. The constructor turns stored text into a speed, and setSpeed
// writes the text back. The on/off switch stays in memory.
struct SpeedRow {
    std::string_view raw;
    double secondsPerCell;
    double advanceDelay;
    double pauseBeforeMove;
};

// Rows must stand in the enum's order, because row() uses the enum value as the index.
constexpr std::array<SpeedRow, 3> ROWS = {{
    {"slow", 0.34, 3.0, 1.1},
    {"medium", 0.16, 2.0, 0.45},
    {"fast", 0.07, 1.2, 0.12},
}};

const SpeedRow& row(BotSettings::Speed s)
{
    return ROWS[static_cast<std::size_t>(s)];
}

constexpr double MIN_DRAG_SECONDS = 0.3;

} // namespace

std::string_view BotSettings::rawValue(Speed speed)
{
    return row(speed).raw;
}

std::optional<BotSettings::Speed> BotSettings::speedFromRaw(std::string_view raw)
{
    for (Speed s : ALL_SPEEDS) {
        if (row(s).raw == raw)
            return s;
    }
    return std::nullopt;
}

double BotSettings::secondsPerCell(Speed speed)
{
    return row(speed).secondsPerCell;
}
double BotSettings::advanceDelay(Speed speed)
{
    return row(speed).advanceDelay;
}

double BotSettings::pauseBeforeMove(Speed speed)
{
    return row(speed).pauseBeforeMove;
}

double BotSettings::dragSeconds(Speed speed, double cells)
{
    // At fast, 4 cells give 0.28 s and are raised to 0.3; 5 cells keep 0.35.
    return std::max(secondsPerCell(speed) * cells, MIN_DRAG_SECONDS);
}

BotSettings::BotSettings(KeyValueStore& store, QObject* parent) : QObject(parent), m_store(store)
{
    // Unknown or absent text plays slowly; nothing is written back on load.
    const QString raw = store.stringValue(QString::fromLatin1(SPEED_KEY)).value_or(QString());
    m_speed = speedFromRaw(raw.toStdString()).value_or(Speed::slow);
}

BotSettings& BotSettings::shared()
{
    // Built on first call and never deleted, so no destructor runs at exit.
    static auto* instance = new BotSettings(SqliteKeyValueStore::shared());
    return *instance;
}

void BotSettings::setOn(bool on)
{
    m_isOn = on;
    Q_EMIT isOnChanged(on);
}

void BotSettings::setSpeed(Speed speed)
{
    m_speed = speed;
    // Listeners run before the write when connected directly, so they see the new m_speed but the
    // store's old text.
    Q_EMIT speedChanged(speed);
    m_store.setString(QString::fromLatin1(SPEED_KEY),
                      QString::fromLatin1(rawValue(speed).data(), qsizetype(rawValue(speed).size())));
}
