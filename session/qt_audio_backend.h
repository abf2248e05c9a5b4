// The production audio backend on QtMultimedia. Effects in WAV go through
// QSoundEffect (decoded once, starts without delay); other effect formats and
// all music go through QMediaPlayer with a QAudioOutput, which decodes whatever
// the installed media backend can (Ogg Vorbis, and AAC where a decoder exists).
// Volume fades run on a QVariantAnimation.
#pragma once

#include "session/audio_backend.h"

class QtAudioBackend : public AudioBackend {
  public:
    std::unique_ptr<AudioPlayer> createEffect(const QString& path) override;
    std::unique_ptr<AudioPlayer> createMusic(const QString& path) override;
};
