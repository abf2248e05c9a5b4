// Decoding, the sink's life and the top-up loop on the stream's thread.
#include "session/pcm_stream.h"

#include "session/pcm_decoder.h"

#include <QAudioSink>
#include <QEventLoop>

#include <algorithm>

PcmStream::PcmStream(QString path, QAudioDevice device) : m_path(std::move(path)), m_device(std::move(device))
{
    setObjectName(QStringLiteral("audio"));
}

PcmStream::~PcmStream()
{
    {
        const std::lock_guard lock(m_mutex);
        m_wish.quit = true;
    }
    m_wake.notify_all();
    quit(); // ends a decoding still under way
    wait();
}

void PcmStream::play()
{
    ask(true, false);
}

void PcmStream::pause()
{
    ask(false, false);
}

void PcmStream::stop()
{
    ask(false, true);
}

void PcmStream::restart()
{
    ask(true, true);
}

void PcmStream::ask(bool playing, bool flush)
{
    if (flush && playing)
        m_source.rewind(); // at once for the caller; the stream's thread drops what the sink holds
    {
        const std::lock_guard lock(m_mutex);
        m_wish.playing = playing;
        m_wish.flush = m_wish.flush || flush;
        ++m_wish.version;
        m_ended = false;
    }
    m_wake.notify_all();
}

void PcmStream::retire()
{
    if (!isRunning()) {
        delete this;
        return;
    }
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    {
        const std::lock_guard lock(m_mutex);
        m_wish.retire = true;
        ++m_wish.version;
    }
    m_wake.notify_all();
}

bool PcmStream::isPlaying() const
{
    const std::lock_guard lock(m_mutex);
    return m_wish.playing && !m_ended;
}

std::shared_ptr<const PcmTrack> PcmStream::decode()
{
    std::shared_ptr<const PcmTrack> track;
    QEventLoop loop;
    PcmDecoder decoder;
    QObject::connect(&decoder, &PcmDecoder::decoded, &loop, [&](std::shared_ptr<const PcmTrack> t) {
        track = std::move(t);
        loop.quit();
    });
    QObject::connect(&decoder, &PcmDecoder::failed, &loop, &QEventLoop::quit);
    decoder.start(m_path);
    loop.exec();
    return track;
}

void PcmStream::run()
{
    if (auto track = decode()) {
        if (!m_device.isNull())
            openSink(*track);
        m_source.setTrack(std::move(track));
    }
    m_loaded = true;
    for (Wish wish = takeWish(); !wish.quit; wish = takeWish()) {
        if (wish.retire) {
            playOut(wish.version);
            break;
        }
        obey(wish);
        sleep(wish.version, wish.playing ? topUp(wish.version) : 0);
    }
    delete m_sink;
    m_sink = nullptr;
}

void PcmStream::openSink(const PcmTrack& track)
{
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Int16);
    format.setChannelCount(track.channels);
    format.setSampleRate(track.sampleRate);
    m_sink = new QAudioSink(m_device, format);
    m_sink->setBufferSize(format.bytesForDuration(qint64(LEAD_MS) * 1000));
}

PcmStream::Wish PcmStream::takeWish()
{
    const std::lock_guard lock(m_mutex);
    const Wish wish = m_wish;
    m_wish.flush = false;
    return wish;
}

void PcmStream::obey(const Wish& wish)
{
    if (!wish.playing)
        playOut(wish.version);
    if (wish.flush) {
        if (m_sink)
            m_sink->stop();
        m_sinkInput = nullptr;
        m_tailStarted = false;
        m_source.rewind();
    }
    if (!m_sink)
        return;
    if (!wish.playing) {
        if (m_sinkInput && m_sink->state() != QAudio::SuspendedState)
            suspendSink();
    } else if (m_sinkInput && m_sink->state() == QAudio::SuspendedState) {
        resumeSink();
    } else if (!m_sinkInput || m_sink->state() == QAudio::StoppedState) {
        m_sinkInput = m_sink->start();
        m_handed = 0;
        m_heardMs = 0;
        m_running.start();
    }
}

// Hands the sink what it has room for and says how long to sleep before the
// next top up: a third of what the sink then holds, so it never runs dry; 0
// when there is nothing more to do until the next wish.
int PcmStream::topUp(int version)
{
    if (!m_sinkInput)
        return 0;
    const qsizetype room = m_sink->bytesFree();
    if (m_source.atEnd()) {
        if (unheardMs() > 0) {
            // A tail shorter than the sink's start threshold would wait there
            // for ever; pausing and resuming makes the sink play what it has.
            if (!m_tailStarted) {
                suspendSink();
                resumeSink();
                m_tailStarted = true;
            }
            return MIN_SLEEP_MS; // still playing what it holds
        }
        const std::lock_guard lock(m_mutex);
        m_ended = m_wish.version == version;
        return 0;
    }
    if (room > 0) {
        m_buffer.resize(std::size_t(room));
        const qint64 got = m_source.read(m_buffer.data(), room);
        if (got > 0)
            hand(got);
    }
    const qsizetype held = m_sink->bufferSize() - m_sink->bytesFree();
    const qint64 heldMs = m_sink->format().durationForBytes(std::max<qsizetype>(held, 0)) / 1000;
    return int(std::clamp<qint64>(heldMs / 3, MIN_SLEEP_MS, LEAD_MS / 2));
}

void PcmStream::hand(qint64 bytes)
{
    m_handed += m_sinkInput->write(m_buffer.data(), bytes);
}

// Heard is reckoned by the clock while the sink runs: its own count tells what
// the sound server took, which can run far ahead of the speakers.
qint64 PcmStream::unheardMs() const
{
    const qint64 heard = m_heardMs + (m_running.isValid() ? m_running.elapsed() : 0);
    return m_sink->format().durationForBytes(m_handed) / 1000 - heard;
}

void PcmStream::suspendSink()
{
    m_sink->suspend();
    if (m_running.isValid())
        m_heardMs += m_running.elapsed();
    m_running.invalidate();
}

void PcmStream::resumeSink()
{
    m_sink->resume();
    m_running.start();
}

// The sink may take more than it asks for: the rest of a fade-out goes in at
// once, and the stream waits until it has been heard (or a new wish comes).
void PcmStream::playOut(int version)
{
    if (!m_sinkInput || m_sink->state() == QAudio::SuspendedState || !m_source.fadingOut())
        return;
    if (const qint64 rest = m_source.fadeBytesLeft(); rest > 0) {
        m_buffer.resize(std::size_t(rest));
        const qint64 got = m_source.read(m_buffer.data(), rest);
        if (got > 0)
            hand(got);
    }
    for (qint64 ms = unheardMs(); ms > 0; ms = unheardMs()) {
        if (!sleep(version, int(std::clamp<qint64>(ms, MIN_SLEEP_MS, LEAD_MS))))
            return;
    }
}

bool PcmStream::sleep(int version, int ms)
{
    std::unique_lock lock(m_mutex);
    const auto changed = [&] { return m_wish.version != version || m_wish.quit; };
    if (ms > 0)
        return !m_wake.wait_for(lock, std::chrono::milliseconds(ms), changed);
    m_wake.wait(lock, changed);
    return false;
}
