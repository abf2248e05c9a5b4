// QtMultimedia players behind AudioPlayer: QSoundEffect for WAV effects and
// decoded streams on the audio thread for everything else.
#include "session/qt_audio_backend.h"

#include "session/pcm_stream.h"

#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <QVariantAnimation>

namespace {

class SoundEffectPlayer : public AudioPlayer {
  public:
    explicit SoundEffectPlayer(const QString& path)
    {
        m_effect.setSource(QUrl::fromLocalFile(path));
        QObject::connect(&m_fade, &QVariantAnimation::valueChanged, &m_fade,
                         [this](const QVariant& v) { m_effect.setVolume(float(v.toDouble())); });
    }

    void play() override { m_effect.play(); }
    void pause() override { m_effect.stop(); } // effects are short: no resume
    void stop() override { m_effect.stop(); }
    void restart() override
    {
        m_effect.stop();
        m_effect.play();
    }
    bool isPlaying() const override { return m_effect.isPlaying(); }
    void setLooping(bool loop) override { m_effect.setLoopCount(loop ? QSoundEffect::Infinite : 1); }
    void setVolume(double v) override
    {
        m_fade.stop();
        m_effect.setVolume(float(v));
    }
    double volume() const override { return m_effect.volume(); }
    void fadeTo(double target, int ms) override
    {
        m_fade.stop();
        m_fade.setStartValue(volume());
        m_fade.setEndValue(target);
        m_fade.setDuration(std::max(ms, 1));
        m_fade.start();
    }

  private:
    QSoundEffect m_effect;
    QVariantAnimation m_fade;
};

// Plays a decoded stream; the stream obeys on its own thread, the gain is set
// directly. The play state is the one asked for, until a track without a loop
// reports its end.
class DecodedPlayer : public AudioPlayer {
  public:
    DecodedPlayer(const QString& path, const QAudioDevice& device, QThread* thread)
        : m_stream(new PcmStream(path, device))
    {
        if (!thread)
            return;
        m_stream->moveToThread(thread);
        QObject::connect(m_stream, &PcmStream::ended, &m_context, [this] { m_playing = false; });
        send(&PcmStream::load);
    }
    ~DecodedPlayer() override
    {
        if (m_stream->thread() == QThread::currentThread())
            delete m_stream;
        else
            m_stream->deleteLater();
    }

    void play() override { command(true, &PcmStream::play); }
    void pause() override { command(false, &PcmStream::pause); }
    void stop() override { command(false, &PcmStream::stop); }
    void restart() override { command(true, &PcmStream::restart); }
    bool isPlaying() const override { return m_playing; }
    void setLooping(bool loop) override { m_stream->source().setLooping(loop); }
    void setVolume(double v) override { m_stream->source().setVolume(v); }
    double volume() const override { return m_stream->source().volume(); }
    void fadeTo(double target, int ms) override { m_stream->source().fadeTo(target, ms); }

  private:
    void command(bool playing, void (PcmStream::*method)())
    {
        m_playing = playing;
        send(method);
    }
    void send(void (PcmStream::*method)())
    {
        if (m_stream->thread() != QThread::currentThread())
            QMetaObject::invokeMethod(m_stream, method, Qt::QueuedConnection);
    }

    PcmStream* m_stream;
    QObject m_context; // ends the stream's reports with the player
    bool m_playing = false;
};

bool readable(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

} // namespace

QtAudioBackend::QtAudioBackend()
{
    m_audioThread.setObjectName(QStringLiteral("audio"));
}

QtAudioBackend::~QtAudioBackend()
{
    m_audioThread.quit();
    m_audioThread.wait();
}

std::unique_ptr<AudioPlayer> QtAudioBackend::createEffect(const QString& path)
{
    if (!readable(path))
        return nullptr;
    if (QFileInfo(path).suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0)
        return std::make_unique<SoundEffectPlayer>(path);
    return createDecoded(path);
}

std::unique_ptr<AudioPlayer> QtAudioBackend::createMusic(const QString& path)
{
    if (!readable(path))
        return nullptr;
    return createDecoded(path);
}

std::unique_ptr<AudioPlayer> QtAudioBackend::createDecoded(const QString& path)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return std::make_unique<DecodedPlayer>(path, device, nullptr);
    if (!m_audioThread.isRunning())
        m_audioThread.start(QThread::HighPriority);
    return std::make_unique<DecodedPlayer>(path, device, &m_audioThread);
}
