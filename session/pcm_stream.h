// One decoded sound on its way to the speakers: decodes the file once, then
// lets an audio sink pull the samples from memory. Lives on the audio thread,
// so the sink's periodic refills never wake the interface. Without an output
// device, or when the file cannot be decoded, it stays silent.
#pragma once

#include "session/looping_pcm_source.h"

#include <QAudioDevice>
#include <QObject>
#include <QString>

class QAudioSink;

class PcmStream : public QObject {
    Q_OBJECT
  public:
    static constexpr int BUFFER_MS = 250; // what the sink holds ahead of the speakers

    PcmStream(QString path, QAudioDevice device, QObject* parent = nullptr);
    ~PcmStream() override;

    // The samples and their gain; safe to adjust from any thread.
    LoopingPcmSource& source() { return *m_source; }

    // These run on the stream's own thread.
    void load();
    void play();
    void pause();
    void stop();
    void restart();

  Q_SIGNALS:
    void loaded(bool ok);
    void ended(); // a track that does not loop has played out

  private:
    void onDecoded(std::shared_ptr<const PcmTrack> track);
    void openSink(const PcmTrack& track);
    void onSinkState();

    QString m_path;
    QAudioDevice m_device;
    LoopingPcmSource* m_source;
    QAudioSink* m_sink = nullptr;
    bool m_wanted = false;
};
