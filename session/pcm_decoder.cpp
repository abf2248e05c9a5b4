// Whole-file decoding and the conversion of decoded buffers to 16-bit samples.
#include "session/pcm_decoder.h"

#include "session/content_problems.h"

#include <QAudioDecoder>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Gathers the buffers of a QAudioDecoder into one track of 16-bit samples. start sets up an empty
// track, each bufferReady leads through takeBuffers and appendSamples to this conversion, and
// finish or fail closes the run. Whichever comes first sets m_done, and signals arriving after
// that are ignored until the next start.
qint16 toInt16(QAudioFormat::SampleFormat format, const char* sample)
{
    switch (format) {
    case QAudioFormat::UInt8:
        // Unsigned samples are centred on 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512.
        return qint16((int(*reinterpret_cast<const quint8*>(sample)) - 128) * 256);
    case QAudioFormat::Int16: {
        qint16 v;
        std::memcpy(&v, sample, sizeof v);
        return v;
    }
    case QAudioFormat::Int32: {
        qint32 v;
        std::memcpy(&v, sample, sizeof v);
        // Keeps the upper 16 bits, so 65536 becomes 1.
        return qint16(v >> 16);
    }
    case QAudioFormat::Float: {
        float v;
        std::memcpy(&v, sample, sizeof v);
        // Clamped before scaling, since a decoded float may exceed full scale and would overflow:
        // 1.5 becomes 32767.
        return qint16(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    default:
        return 0;
    }
}

} // namespace

PcmDecoder::PcmDecoder(QObject* parent) : QObject(parent), m_decoder(new QAudioDecoder(this))
{
    connect(m_decoder, &QAudioDecoder::bufferReady, this, &PcmDecoder::takeBuffers);
    connect(m_decoder, &QAudioDecoder::finished, this, &PcmDecoder::finish);
    connect(m_decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this, &PcmDecoder::fail);
}

PcmDecoder::~PcmDecoder()
{
    m_decoder->stop();
}

void PcmDecoder::start(const QString& path)
{
    m_track = std::make_shared<PcmTrack>();
    m_path = path;
    m_done = false;
    if (!m_decoder->isSupported()) {
        fail();
        return;
    }
    m_decoder->setSource(QUrl::fromLocalFile(path));
    m_decoder->start();
}

bool PcmDecoder::appendSamples(const QAudioBuffer& buffer, PcmTrack& track)
{
    const QAudioFormat format = buffer.format();
    const int bytes = format.bytesPerSample();
    if (bytes <= 0 || format.channelCount() <= 0 || format.sampleRate() <= 0)
        return false;
    // The first samples fix the layout of the track; a later buffer with another rate or channel
    // count is refused, as a PcmTrack holds only one of each.
    if (track.samples.empty()) {
        track.channels = format.channelCount();
        track.sampleRate = format.sampleRate();
    }
    if (track.channels != format.channelCount() || track.sampleRate != format.sampleRate())
        return false;
    const char* data = buffer.constData<char>();
    const qsizetype count = buffer.byteCount() / bytes;
    for (qsizetype i = 0; i < count; ++i)
        track.samples.push_back(toInt16(format.sampleFormat(), data + i * bytes));
    return true;
}

void PcmDecoder::takeBuffers()
{
    // m_done is tested on each pass because fail and finish leave m_track empty.
    while (!m_done && m_decoder->bufferAvailable()) {
        const QAudioBuffer buffer = m_decoder->read();
        if (m_track->samples.empty() && m_decoder->duration() > 0) {
            // The duration is in milliseconds: 2000 ms of stereo at 44100 Hz reserves 176400
            // samples plus the margin, which spares regrowing the vector.
            const auto expected = qint64(m_decoder->duration()) * buffer.format().sampleRate() / 1000;
            m_track->samples.reserve(std::size_t(expected * buffer.format().channelCount()) + 4096);
        }
        if (!appendSamples(buffer, *m_track)) {
            fail();
            return;
        }
    }
}

void PcmDecoder::finish()
{
    if (m_done)
        return;
    // Takes what is still queued before judging the track; this can itself end in fail, hence the
    // second test.
    takeBuffers();
    if (m_done)
        return;
    if (m_track->frames() == 0) {
        fail();
        return;
    }
    m_done = true;
    m_decoder->stop();
    m_track->samples.shrink_to_fit();
    Q_EMIT decoded(std::move(m_track));
}

void PcmDecoder::fail()
{
    if (m_done)
        return;
    // Set before stop and the signal, so that a further call on the way returns at once and the
    // failure is reported once.
    m_done = true;
    m_decoder->stop();
    m_track.reset();
    content_problems::tell(m_path, QStringLiteral("cannot be decoded as a sound"));
    Q_EMIT failed();
}
