// QtMultimedia players behind AudioPlayer: QSoundEffect for WAV effects and
// decoded streams on the audio thread for everything else.
#include "session/qt_audio_backend.h"

#include "session/content_problems.h"
#include "session/pcm_stream.h"

#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <QVariantAnimation>

namespace {

// Turns a path into an AudioPlayer, or into null when the path is no readable file. A WAV effect
// gets a player around a QSoundEffect, whose fades are a QVariantAnimation that writes the volume
// at each tick. Music and other effects get a player that forwards each call to a PcmStream of its
// own. Both factory methods check the path before any player is built, so a file that exists but
// cannot be decoded still yields a player.
class SoundEffectPlayer : public AudioPlayer {
  public:
    explicit SoundEffectPlayer(const QString& path)
    {
        // Connected before setSource, so an error raised while the source is being set is not
        // missed. The context is m_fade, which is destroyed before m_effect, so no handler runs
        // while the effect is torn down.
        QObject::connect(&m_effect, &QSoundEffect::statusChanged, &m_fade, [this, path] {
            if (m_effect.status() == QSoundEffect::Error)
                content_problems::tell(path, QStringLiteral("cannot be decoded as a sound"));
        });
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
        // A fade still running would overwrite the new volume at its next tick.
        m_fade.stop();
        m_effect.setVolume(float(v));
    }
    double volume() const override { return m_effect.volume(); }
    void fadeTo(double target, int ms) override
    {
        m_fade.stop();
        // Starts from the volume reached so far: a fade to 0 interrupted at 0.4 goes on from 0.4
        // without a jump.
        m_fade.setStartValue(volume());
        m_fade.setEndValue(target);
        // A zero or negative ms becomes a fade of 1 ms.
        m_fade.setDuration(std::max(ms, 1));
        m_fade.start();
    }

  private:
    QSoundEffect m_effect;
    QVariantAnimation m_fade;
};

// Plays a decoded stream. Without an output device the stream's thread is not
// started: nothing is decoded and the player only keeps its state.
class DecodedPlayer : public AudioPlayer {
  public:
    DecodedPlayer(const QString& path, const QAudioDevice& device) : m_stream(new PcmStream(path, device))
    {
        if (!device.isNull())
            m_stream->start(QThread::HighPriority);
    }
    ~DecodedPlayer() override { m_stream->retire(); }

    void play() override { m_stream->play(); }
    void pause() override { m_stream->pause(); }
    void stop() override { m_stream->stop(); }
    void restart() override { m_stream->restart(); }
    bool isPlaying() const override { return m_stream->isPlaying(); }
    void setLooping(bool loop) override { m_stream->source().setLooping(loop); }
    void setVolume(double v) override { m_stream->source().setVolume(v); }
    double volume() const override { return m_stream->source().volume(); }
    void fadeTo(double target, int ms) override { m_stream->source().fadeTo(target, ms); }

  private:
    PcmStream* m_stream; // retires itself
};

bool readable(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

} // namespace

std::unique_ptr<AudioPlayer> QtAudioBackend::createEffect(const QString& path)
{
    if (!readable(path))
        return nullptr;
    // Only the last suffix counts, in either case: "click.WAV" gets a SoundEffectPlayer,
    // "click.wav.ogg" a decoded one.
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
    // The default output is looked up anew for each player, when it is created.
    return std::make_unique<DecodedPlayer>(path, QMediaDevices::defaultAudioOutput());
}
