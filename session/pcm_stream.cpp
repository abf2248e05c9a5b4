// Decoding, the sink's life and play, pause and stop on the audio thread.
#include "session/pcm_stream.h"

#include "session/pcm_decoder.h"

#include <QAudioSink>

PcmStream::PcmStream(QString path, QAudioDevice device, QObject* parent)
    : QObject(parent), m_path(std::move(path)), m_device(std::move(device)),
      m_source(new LoopingPcmSource(this))
{
}

PcmStream::~PcmStream()
{
    if (m_sink)
        m_sink->stop();
}

void PcmStream::load()
{
    auto* decoder = new PcmDecoder(this);
    connect(decoder, &PcmDecoder::decoded, this, [this, decoder](std::shared_ptr<const PcmTrack> track) {
        decoder->deleteLater();
        onDecoded(std::move(track));
    });
    connect(decoder, &PcmDecoder::failed, this, [this, decoder] {
        decoder->deleteLater();
        Q_EMIT loaded(false);
    });
    decoder->start(m_path);
}

void PcmStream::onDecoded(std::shared_ptr<const PcmTrack> track)
{
    if (!m_device.isNull())
        openSink(*track);
    m_source->setTrack(std::move(track));
    if (m_wanted)
        play();
    Q_EMIT loaded(true);
}

void PcmStream::openSink(const PcmTrack& track)
{
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Int16);
    format.setChannelCount(track.channels);
    format.setSampleRate(track.sampleRate);
    m_sink = new QAudioSink(m_device, format, this);
    m_sink->setBufferSize(format.bytesForDuration(qint64(BUFFER_MS) * 1000));
    connect(m_sink, &QAudioSink::stateChanged, this, &PcmStream::onSinkState);
}

void PcmStream::onSinkState()
{
    if (m_sink->state() == QAudio::IdleState && m_source->atEnd())
        Q_EMIT ended();
}

void PcmStream::play()
{
    m_wanted = true;
    if (!m_sink)
        return;
    if (m_sink->state() == QAudio::SuspendedState)
        m_sink->resume();
    else if (m_sink->state() != QAudio::ActiveState)
        m_sink->start(m_source);
}

void PcmStream::pause()
{
    m_wanted = false;
    if (m_sink && m_sink->state() != QAudio::StoppedState)
        m_sink->suspend();
}

void PcmStream::stop()
{
    m_wanted = false;
    if (m_sink)
        m_sink->stop();
    m_source->rewind();
}

void PcmStream::restart()
{
    m_source->rewind();
    play();
}
