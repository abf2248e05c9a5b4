// Reading, wrapping and gain ramps of a decoded track.
#include "session/looping_pcm_source.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// Serves the track through readData, which copies frames from m_position and then scales the copy
// in place, so the shared samples stay unchanged. Setters and reads take the same mutex, and a
// change therefore falls between two reads. framesLeft, copyFrames and applyGain expect it to be
// held already, as std::mutex cannot be locked twice by one thread. The device is opened
// unbuffered so that QIODevice does not read ahead with an outdated gain or position.
LoopingPcmSource::LoopingPcmSource(QObject* parent) : QIODevice(parent)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void LoopingPcmSource::setTrack(std::shared_ptr<const PcmTrack> track)
{
    const std::lock_guard lock(m_mutex);
    m_track = std::move(track);
    m_position = 0;
}

bool LoopingPcmSource::hasTrack() const
{
    const std::lock_guard lock(m_mutex);
    return m_track && m_track->frames() > 0 && m_track->sampleRate > 0;
}

void LoopingPcmSource::setLooping(bool loop)
{
    const std::lock_guard lock(m_mutex);
    m_looping = loop;
}

void LoopingPcmSource::rewind()
{
    const std::lock_guard lock(m_mutex);
    m_position = 0;
}

void LoopingPcmSource::setVolume(double volume)
{
    const std::lock_guard lock(m_mutex);
    m_gain = m_target = std::clamp(volume, 0.0, 1.0);
    m_fadeLeftMs = 0;
}

double LoopingPcmSource::volume() const
{
    const std::lock_guard lock(m_mutex);
    return m_gain;
}

void LoopingPcmSource::fadeTo(double volume, int ms)
{
    const std::lock_guard lock(m_mutex);
    // m_gain stays as it is, so a new fade starts from the level the last one had reached.
    m_target = std::clamp(volume, 0.0, 1.0);
    m_fadeLeftMs = std::max(ms, 0);
    if (m_fadeLeftMs == 0)
        m_gain = m_target;
}

bool LoopingPcmSource::fadingOut() const
{
    const std::lock_guard lock(m_mutex);
    return m_target <= 0.0;
}

qint64 LoopingPcmSource::fadeBytesLeft() const
{
    const std::lock_guard lock(m_mutex);
    if (!m_track)
        return 0;
    // Rounded up to whole frames: 5 ms at 22050 Hz is 110.25 frames and counts as 111.
    const auto frames = qint64(std::ceil(m_fadeLeftMs * m_track->sampleRate / 1000.0));
    return std::min(frames, framesLeft()) * qint64(sizeof(qint16)) * m_track->channels;
}

qint64 LoopingPcmSource::framesLeft() const
{
    if (!m_track || m_track->frames() == 0)
        return 0;
    // A looping track has no end; a large 32-bit count stands in for it and leaves room to
    // multiply by the frame size in 64 bits.
    if (m_looping)
        return std::numeric_limits<qint32>::max();
    return std::max<qint64>(m_track->frames() - m_position, 0);
}

bool LoopingPcmSource::atEnd() const
{
    const std::lock_guard lock(m_mutex);
    return framesLeft() == 0;
}

qint64 LoopingPcmSource::bytesAvailable() const
{
    const std::lock_guard lock(m_mutex);
    const qint64 frameBytes = m_track ? qint64(sizeof(qint16)) * m_track->channels : 0;
    return framesLeft() * frameBytes + QIODevice::bytesAvailable();
}

qint64 LoopingPcmSource::readData(char* data, qint64 maxSize)
{
    const std::lock_guard lock(m_mutex);
    if (!m_track || m_track->channels <= 0 || m_track->sampleRate <= 0)
        return 0;
    const qint64 frameBytes = qint64(sizeof(qint16)) * m_track->channels;
    // Whole frames only: 10 bytes of 16-bit stereo hold 2 frames, so 8 bytes are returned.
    const qint64 count = std::min(maxSize / frameBytes, framesLeft());
    if (count <= 0)
        return 0;
    auto* out = reinterpret_cast<qint16*>(data);
    copyFrames(out, count);
    applyGain(out, count);
    return count * frameBytes;
}

void LoopingPcmSource::copyFrames(qint16* out, qint64 count)
{
    const qint64 total = m_track->frames();
    const int channels = m_track->channels;
    while (count > 0) {
        // The position may stand at the very end if looping was switched on after the track ran
        // out. With 100 frames, position 90 and count 30, the runs are 10 and 20.
        m_position %= total;
        const qint64 run = std::min(count, total - m_position);
        std::memcpy(out, m_track->samples.data() + m_position * channels,
                    std::size_t(run * channels) * sizeof(qint16));
        out += run * channels;
        m_position += run;
        count -= run;
    }
    // Without looping the position stays at the end, which is how framesLeft comes to report 0.
    if (m_looping)
        m_position %= total;
}

void LoopingPcmSource::applyGain(qint16* out, qint64 frames)
{
    const int channels = m_track->channels;
    double rampFrames = m_fadeLeftMs * m_track->sampleRate / 1000.0;
    if (rampFrames <= 0 && m_gain >= 1.0)
        return;
    if (rampFrames <= 0 && m_gain <= 0.0) {
        std::memset(out, 0, std::size_t(frames * channels) * sizeof(qint16));
        return;
    }
    for (qint64 f = 0; f < frames; ++f) {
        if (rampFrames > 1) {
            // Dividing what is left of the way by the frames left gives equal steps: from 1 to 0
            // over 4 frames the gain goes 0.75, 0.5, 0.25, then exactly 0 in the other branch.
            m_gain += (m_target - m_gain) / rampFrames;
            rampFrames -= 1;
        } else {
            m_gain = m_target;
            rampFrames = 0;
        }
        for (int c = 0; c < channels; ++c, ++out)
            *out = qint16(std::lround(*out * m_gain));
    }
    // Kept for the next read, so a fade carries on across reads of any size.
    m_fadeLeftMs = rampFrames * 1000.0 / m_track->sampleRate;
}
