// Decodes a whole sound file into 16-bit samples in memory with whatever the
// media backend can read, once, so that playing it later costs no decoding.
// Reports the track or a failure exactly once; a missing or damaged file is a
// failure, never a crash, and is told once on stderr.
#pragma once

#include "session/looping_pcm_source.h"

#include <QAudioBuffer>
#include <QObject>

class QAudioDecoder;

class PcmDecoder : public QObject {
    Q_OBJECT
  public:
    explicit PcmDecoder(QObject* parent = nullptr);
    ~PcmDecoder() override;

    void start(const QString& path);
    // Appends the buffer's samples as 16-bit ones; false when the format is not one it knows.
    static bool appendSamples(const QAudioBuffer& buffer, PcmTrack& track);

  Q_SIGNALS:
    void decoded(std::shared_ptr<const PcmTrack> track);
    void failed();

  private:
    void takeBuffers();
    void finish();
    void fail();

    QAudioDecoder* m_decoder = nullptr;
    std::shared_ptr<PcmTrack> m_track;
    QString m_path;
    bool m_done = false;
};
