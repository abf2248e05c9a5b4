// One decoded sound on its way to the speakers, on a thread of its own: it
// decodes the file once, then tops up the audio sink from memory whenever a
// third of what it holds has played, instead of at every period of the sink.
// The thread sleeps between top ups and wakes at once for play, pause and
// stop. Since the gain is applied as samples are handed over, a pause or stop
// that follows a fade-out first lets the sink play the rest of the fade.
// Without an output device, or when the file cannot be decoded, it is silent.
#pragma once

#include "session/looping_pcm_source.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

class QAudioSink;

class PcmStream : public QThread {
  public:
    static constexpr int LEAD_MS = 800;     // audio handed to the sink ahead of the speakers
    static constexpr int MIN_SLEEP_MS = 10; // between two top ups

    PcmStream(QString path, QAudioDevice device);
    ~PcmStream() override; // ends the thread and waits for it

    // The samples and their gain; safe to adjust from any thread.
    LoopingPcmSource& source() { return m_source; }
    const LoopingPcmSource& source() const { return m_source; }
    bool isLoaded() const { return m_loaded; } // decoding over, with or without a track

    // From any thread; they take effect on the stream's thread.
    void play();
    void pause();
    void stop();            // and back to the start
    void restart();         // from the start, dropping what the sink still holds
    bool isPlaying() const; // as asked, until a track without a loop has played out
    // Lets a fade-out already asked for be heard to its end, then ends the
    // thread and deletes the stream; deletes it at once when the thread is not running.
    void retire();

  protected:
    void run() override;

  private:
    struct Wish {
        bool playing = false;
        bool flush = false; // drop the sink's data and start over from the first frame
        bool quit = false;
        bool retire = false;
        int version = 0; // counts the wishes
    };
    std::shared_ptr<const PcmTrack> decode();
    void openSink(const PcmTrack& track);
    Wish takeWish();
    void obey(const Wish& wish);
    void playOut(int version);
    void hand(qint64 bytes); // from m_buffer to the sink
    qint64 unheardMs() const;
    void suspendSink();
    void resumeSink();
    int topUp(int version);
    bool sleep(int version, int ms); // false when a new wish came
    void ask(bool playing, bool flush);

    QString m_path;
    QAudioDevice m_device;
    LoopingPcmSource m_source;
    std::atomic<bool> m_loaded = false;
    QAudioSink* m_sink = nullptr; // only touched by the stream's thread
    QIODevice* m_sinkInput = nullptr;
    bool m_tailStarted = false;
    qint64 m_handed = 0;     // bytes given to the sink since it started
    qint64 m_heardMs = 0;    // played before the last pause
    QElapsedTimer m_running; // since the sink last started or resumed
    std::vector<char> m_buffer;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    Wish m_wish;
    bool m_ended = false;
};
