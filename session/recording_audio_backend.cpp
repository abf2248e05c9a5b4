// The recording fake's players: state kept in memory, every call logged.
#include "session/recording_audio_backend.h"

#include <QFileInfo>

// Stands in for real players: each call updates the state in memory and appends an event to the
// backend's one shared log. The player holds a reference to its backend, which must outlive it.
// Playing ends only by pause or stop, since no sound runs out by itself.
class RecordingPlayer : public AudioPlayer {
  public:
    RecordingPlayer(RecordingAudioBackend& backend, QString path, int number)
        : m_backend(backend), m_path(std::move(path)), m_number(number)
    {
    }

    void play() override
    {
        m_playing = true;
        log(QStringLiteral("play"));
    }
    void pause() override
    {
        m_playing = false;
        log(QStringLiteral("pause"));
    }
    void stop() override
    {
        m_playing = false;
        log(QStringLiteral("stop"));
    }
    void restart() override
    {
        m_playing = true;
        log(QStringLiteral("restart"));
    }
    bool isPlaying() const override { return m_playing; }
    // The flag travels in the event's volume field, as 1 or 0.
    void setLooping(bool loop) override { log(QStringLiteral("loop"), loop ? 1 : 0); }
    void setVolume(double volume) override
    {
        m_volume = volume;
        log(QStringLiteral("volume"), volume);
    }
    double volume() const override { return m_volume; }
    void fadeTo(double volume, int ms) override
    {
        m_volume = volume;
        log(QStringLiteral("fade"), volume, ms);
    }

  private:
    void log(const QString& what, double volume = 0, int ms = 0)
    {
        m_backend.record({m_path, m_number, what, volume, ms});
    }

    RecordingAudioBackend& m_backend;
    QString m_path;
    int m_number;
    bool m_playing = false;
    double m_volume = 1.0;
};

std::unique_ptr<AudioPlayer> RecordingAudioBackend::create(const QString& path)
{
    if (!m_allowAll && !m_allowed.count(path))
        return nullptr;
    // Effects and music share the numbering, and a refused path uses up no number: an effect, a
    // refused path and a music track give players 0 and 1.
    return std::make_unique<RecordingPlayer>(*this, path, m_players++);
}

std::unique_ptr<AudioPlayer> RecordingAudioBackend::createEffect(const QString& path)
{
    auto player = create(path);
    m_effects += player ? 1 : 0;
    return player;
}

std::unique_ptr<AudioPlayer> RecordingAudioBackend::createMusic(const QString& path)
{
    auto player = create(path);
    m_music += player ? 1 : 0;
    return player;
}

std::vector<RecordingAudioBackend::Event> RecordingAudioBackend::eventsOf(const QString& what) const
{
    std::vector<Event> out;
    for (const auto& e : m_events) {
        // One string is tried as kind and as path ending, so "b.wav" also finds the events of
        // "ab.wav".
        if (e.what == what || e.path.endsWith(what))
            out.push_back(e);
    }
    return out;
}

QStringList RecordingAudioBackend::played() const
{
    QStringList names;
    for (const auto& e : m_events) {
        // A sound played twice is listed twice; clearEvents empties this list too.
        if (e.what == QLatin1String("play") || e.what == QLatin1String("restart"))
            names << QFileInfo(e.path).fileName();
    }
    return names;
}
