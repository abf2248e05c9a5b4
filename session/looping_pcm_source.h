// A decoded track served to an audio sink that pulls from it: 16-bit samples
// from memory, wrapping to the start without a gap when looping, scaled by a
// gain that can ramp linearly to a target over a time measured in the track's
// own frames. Volume, fades, looping and rewinding may be set from any thread
// while the sink reads on another.
#pragma once

#include <QIODevice>

#include <memory>
#include <mutex>
#include <vector>

struct PcmTrack {
    std::vector<qint16> samples; // interleaved frames
    int channels = 1;
    int sampleRate = 0;

    qint64 frames() const { return channels > 0 ? qint64(samples.size()) / channels : 0; }
};

class LoopingPcmSource : public QIODevice {
  public:
    explicit LoopingPcmSource(QObject* parent = nullptr);

    // Replaces the track and starts it from its first frame; an empty track reads as nothing.
    void setTrack(std::shared_ptr<const PcmTrack> track);
    bool hasTrack() const;
    void setLooping(bool loop);
    void rewind();
    void setVolume(double volume); // 0 ... 1, stops a running fade
    double volume() const;         // the gain reached by what was read so far
    // Ramps the gain to the target over ms milliseconds of the track, replacing a running fade.
    void fadeTo(double volume, int ms);
    // True while the gain is fading to silence or has reached it; then the bytes the fade still needs.
    bool fadingOut() const;
    qint64 fadeBytesLeft() const;

    bool isSequential() const override { return true; }
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    qint64 framesLeft() const;
    void copyFrames(qint16* out, qint64 count);
    void applyGain(qint16* out, qint64 frames);

    mutable std::mutex m_mutex;
    std::shared_ptr<const PcmTrack> m_track;
    qint64 m_position = 0; // next frame to read
    bool m_looping = false;
    double m_gain = 1.0;
    double m_target = 1.0;
    double m_fadeLeftMs = 0;
};
