// A fake audio backend that plays nothing and records what was asked of it.
// Files are "loadable" when the test registered them, so tests decide which
// sounds exist. Fades jump straight to their target and are logged.
#pragma once

#include "session/audio_backend.h"

#include <QStringList>

#include <set>
#include <vector>

class RecordingAudioBackend : public AudioBackend {
  public:
    struct Event {
        QString path;   // the file of the player
        int player = 0; // the player's creation number
        QString what;   // "play", "pause", "stop", "restart", "loop", "volume", "fade"
        double volume = 0;
        int ms = 0;
        bool operator==(const Event&) const = default;
    };

    // Every creation fails unless its path was allowed (or all are allowed).
    void allow(const QString& path) { m_allowed.insert(path); }
    void allowAll() { m_allowAll = true; }

    std::unique_ptr<AudioPlayer> createEffect(const QString& path) override;
    std::unique_ptr<AudioPlayer> createMusic(const QString& path) override;

    const std::vector<Event>& events() const { return m_events; }
    void clearEvents() { m_events.clear(); }
    // The events of one kind, or for one file name (ends-with match).
    std::vector<Event> eventsOf(const QString& what) const;
    QStringList played() const; // file names in play/restart order
    int effectsCreated() const { return m_effects; }
    int musicCreated() const { return m_music; }

  private:
    friend class RecordingPlayer;
    std::unique_ptr<AudioPlayer> create(const QString& path);
    void record(Event e) { m_events.push_back(std::move(e)); }

    std::set<QString> m_allowed;
    bool m_allowAll = false;
    std::vector<Event> m_events;
    int m_players = 0;
    int m_effects = 0;
    int m_music = 0;
};
