// QtMultimedia players behind AudioPlayer, sharing one fade implementation.
#include "session/qt_audio_backend.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>
#include <QVariantAnimation>

namespace {

// Fading is the same for both kinds of player: animate the volume setter.
class FadingPlayer : public AudioPlayer {
  public:
    void fadeTo(double target, int ms) override
    {
        m_fade.stop();
        m_fade.setStartValue(volume());
        m_fade.setEndValue(target);
        m_fade.setDuration(std::max(ms, 1));
        m_fade.start();
    }
    void setVolume(double v) override
    {
        m_fade.stop();
        applyVolume(v);
    }

  protected:
    FadingPlayer()
    {
        QObject::connect(&m_fade, &QVariantAnimation::valueChanged, &m_fade,
                         [this](const QVariant& v) { applyVolume(v.toDouble()); });
    }
    virtual void applyVolume(double v) = 0;

  private:
    QVariantAnimation m_fade;
};

class SoundEffectPlayer : public FadingPlayer {
  public:
    explicit SoundEffectPlayer(const QString& path) { m_effect.setSource(QUrl::fromLocalFile(path)); }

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
    double volume() const override { return m_effect.volume(); }

  protected:
    void applyVolume(double v) override { m_effect.setVolume(float(v)); }

  private:
    QSoundEffect m_effect;
};

class MediaPlayer : public FadingPlayer {
  public:
    explicit MediaPlayer(const QString& path)
    {
        m_player.setAudioOutput(&m_output);
        m_player.setSource(QUrl::fromLocalFile(path));
    }
    ~MediaPlayer() override { m_player.setAudioOutput(nullptr); }

    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void stop() override { m_player.stop(); }
    void restart() override
    {
        m_player.setPosition(0);
        m_player.play();
    }
    bool isPlaying() const override { return m_player.playbackState() == QMediaPlayer::PlayingState; }
    void setLooping(bool loop) override { m_player.setLoops(loop ? QMediaPlayer::Infinite : 1); }
    double volume() const override { return m_output.volume(); }

  protected:
    void applyVolume(double v) override { m_output.setVolume(float(v)); }

  private:
    QAudioOutput m_output;
    QMediaPlayer m_player;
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
    if (QFileInfo(path).suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0)
        return std::make_unique<SoundEffectPlayer>(path);
    return std::make_unique<MediaPlayer>(path);
}

std::unique_ptr<AudioPlayer> QtAudioBackend::createMusic(const QString& path)
{
    if (!readable(path))
        return nullptr;
    return std::make_unique<MediaPlayer>(path);
}
