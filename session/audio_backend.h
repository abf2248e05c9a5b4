// What the sound engine needs from an audio system: players made from a file,
// with volume, fades, looping, play, pause, stop and restart. Production uses
// QtMultimedia; tests use a recording fake; a silent backend makes no players.
#pragma once

#include <QString>

#include <memory>

class AudioPlayer {
  public:
    virtual ~AudioPlayer() = default;

    virtual void play() = 0; // from the current position (resumes after pause)
    virtual void pause() = 0;
    virtual void stop() = 0;    // and back to the start
    virtual void restart() = 0; // back to the start, playing on
    virtual bool isPlaying() const = 0;
    virtual void setLooping(bool loop) = 0;
    virtual void setVolume(double volume) = 0; // 0 ... 1
    virtual double volume() const = 0;
    // Moves the volume to the target over ms milliseconds, replacing a running fade.
    virtual void fadeTo(double volume, int ms) = 0;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // A short effect, ready to start without delay; nullptr when it cannot be made.
    virtual std::unique_ptr<AudioPlayer> createEffect(const QString& path) = 0;
    // A long track; nullptr when it cannot be made.
    virtual std::unique_ptr<AudioPlayer> createMusic(const QString& path) = 0;
};

// Makes no players at all: every sound and track is left out.
class SilentAudioBackend : public AudioBackend {
  public:
    std::unique_ptr<AudioPlayer> createEffect(const QString&) override { return nullptr; }
    std::unique_ptr<AudioPlayer> createMusic(const QString&) override { return nullptr; }
};
