// Plays the game's short sound effects and one looping music track per look.
// Effects are pools of preloaded players, several per sound so quick repeats
// overlap, with a per-look variant of each sound falling back to the plain one.
// Music fades in and out, cross-fades on a look change and pauses while the
// application is inactive. The engine obeys the sound and music settings and
// stays silent when it runs under a test runner. A sound file that is missing
// or cannot be played is left out and told once on stderr (a look's own
// variant of a sound is optional and is not).
#pragma once

#include "session/app_settings.h"
#include "session/audio_backend.h"
#include "session/scheduler.h"

#include <QObject>

#include <array>
#include <map>
#include <memory>
#include <vector>

enum class SoundEffect { tap, pickup, drop, clear, win, lose, booster, hint, bump, rocket };

class SoundEngine : public QObject {
    Q_OBJECT
  public:
    static constexpr int VOICES = 3;         // players per sound name
    static constexpr int CHAIN_STEP_MS = 90; // between two chain sounds
    static constexpr int MIN_CHAIN = 2;
    static constexpr int MAX_CHAIN = 5;
    // Its presence in the environment silences every sound (tests set it).
    static constexpr const char* SILENCE_VARIABLE = "CORVANDELLE_SILENT";
    // File types tried for each sound name, in order.
    static constexpr std::array<const char*, 3> EXTENSIONS = {"wav", "ogg", "m4a"};
    static constexpr const char* SOUND_FOLDER = "sounds";

    // Sound files are looked up as <folder>/sounds/<name>.<extension>, the
    // folders in order.
    SoundEngine(AppSettings& settings, Scheduler& scheduler, AudioBackend& backend,
                std::vector<QString> resourceFolders, QObject* parent = nullptr);
    ~SoundEngine() override;
    static SoundEngine& shared();

    static QString effectName(SoundEffect effect); // "sfx_tap" ...
    static QString musicTrack(Look look);
    static double effectsVolume(Look look);
    static double musicVolume(Look look);
    // The sound names a load looks for: plain forms, then every look variant.
    static const std::vector<QString>& soundNames();

    void play(SoundEffect effect);
    // Chain sounds 1 to n (n clamped to 2 ... 5), 90 ms apart; a new chain
    // cancels one still running.
    void playChain(int n);
    // Brings the music in line with the music setting and the look in force.
    void updateMusic();

    bool isSilent() const { return m_silent; }
    bool isLoading() const { return m_loading; }
    bool isLoaded() const { return !m_pools.empty(); }
    int loadsStarted() const { return m_loadsStarted; }
    const QString& currentTrack() const { return m_musicTrack; }
    QString findSound(const QString& name) const;

  public Q_SLOTS:
    void applicationStateChanged(Qt::ApplicationState state);

  private:
    using Pool = std::vector<std::unique_ptr<AudioPlayer>>;

    void preload();
    void tellMissing(const QString& name) const;
    void finishLoad(int epoch);
    void playNamed(const QString& base);
    void startTrack(const QString& track, double target);
    void retireMusic();
    void fadeOutMusic();
    void onMusicSettingChanged();
    void onLookChanged();

    AppSettings& m_settings;
    Scheduler& m_scheduler;
    AudioBackend& m_backend;
    std::vector<QString> m_folders;
    const bool m_silent;

    std::map<QString, Pool> m_pools;
    std::map<QString, Pool> m_pending; // players of the load in progress
    std::map<QString, int> m_cursor;
    bool m_loading = false;
    // A load happens once per look and per change of the music setting: a load
    // that found nothing must not set off another one after every music update.
    int m_loadEpoch = 0;
    int m_loadedEpoch = -1;
    int m_loadsStarted = 0;

    std::unique_ptr<AudioPlayer> m_music;
    QString m_musicTrack;
    std::vector<std::unique_ptr<AudioPlayer>> m_retiring; // faded out, stopped soon
    bool m_wanted = false;
    TaskHandle m_chain;
};
