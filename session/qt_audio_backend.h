// The production audio backend on QtMultimedia. Effects in WAV go through
// QSoundEffect (decoded once, starts without delay). Music and effects in other
// formats are decoded once into memory and handed to an audio sink from a
// thread of their own a few times a second, so a looping track costs no
// decoding and no wake-ups of the interface while it plays. Without an output
// device nothing is decoded and the players only keep their state.
#pragma once

#include "session/audio_backend.h"

class QtAudioBackend : public AudioBackend {
  public:
    std::unique_ptr<AudioPlayer> createEffect(const QString& path) override;
    std::unique_ptr<AudioPlayer> createMusic(const QString& path) override;

  private:
    std::unique_ptr<AudioPlayer> createDecoded(const QString& path);
};
