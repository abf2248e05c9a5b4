// Effect pools, the combo chain and the music fades of the sound engine.
#include "session/sound_engine.h"

#include "session/content_problems.h"
#include "session/qt_audio_backend.h"

#include "engine/resource_dirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>

namespace {

// Indexed by the numeric value of SoundEffect, so the order must follow the enumerators: rocket is
// the tenth of both.
constexpr std::array<const char*, 10> EFFECT_NAMES = {"tap",  "pickup",  "drop", "clear", "win",
                                                      "lose", "booster", "hint", "bump",  "rocket"};
// Indexed by the numeric value of Look: a reordered enum would silently play another look's track.
constexpr std::array<const char*, 3> MUSIC_TRACKS = {"music_floating_lanterns", "music_lantern_hours",
                                                     "music_mountain_stillness"};
// A suffix that playNamed gets from looks::soundSuffix must stand here too, or its variants are
// never loaded and the plain sound plays instead.
constexpr std::array<const char*, 3> VARIANT_ORDER = {"_w", "_b", "_m"};

constexpr int FADE_SAME_TRACK_MS = 800;
constexpr int FADE_OUT_OLD_TRACK_MS = 800;
// Counted from the start of the fade, so it must exceed FADE_OUT_OLD_TRACK_MS: 900 against 800
// leaves 100 ms before the stop would cut into the fade.
constexpr int STOP_OLD_TRACK_MS = 900;
constexpr int FADE_IN_NEW_TRACK_MS = 2500;
constexpr int FADE_OUT_OFF_MS = 500;
// Longer than FADE_OUT_OFF_MS for the same reason: the pause comes 100 ms after the fade has
// ended.
constexpr int PAUSE_OFF_MS = 600;

bool isLookVariant(const QString& name)
{
    return std::any_of(VARIANT_ORDER.begin(), VARIANT_ORDER.end(),
                       [&name](const char* suffix) { return name.endsWith(QLatin1String(suffix)); });
}

QString chainName(int i)
{
    return QStringLiteral("sfx_chain%1").arg(i);
}

std::vector<QString> defaultFolders()
{
    std::vector<QString> folders;
    for (const auto& folder : resourceFolders())
        folders.push_back(QString::fromStdString(folder.string()));
    return folders;
}

} // namespace

SoundEngine::SoundEngine(AppSettings& settings, Scheduler& scheduler, AudioBackend& backend,
                         std::vector<QString> resourceFolders, QObject* parent)
    : QObject(parent), m_settings(settings), m_scheduler(scheduler), m_backend(backend),
      m_folders(std::move(resourceFolders)), m_silent(qEnvironmentVariableIsSet(SILENCE_VARIABLE))
{
    // A silent engine connects nothing, so changes of setting, look or application state never
    // reach it.
    if (m_silent)
        return;
    connect(&settings, &AppSettings::musicChanged, this, &SoundEngine::onMusicSettingChanged);
    connect(&settings, &AppSettings::lookChanged, this, &SoundEngine::onLookChanged);
    // Without a QGuiApplication at this moment the music does not follow the application state, so
    // the application object has to exist before the engine is built.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, &SoundEngine::applicationStateChanged);
}

SoundEngine::~SoundEngine() = default;

SoundEngine& SoundEngine::shared()
{
    static QtAudioBackend backend;
    // Never deleted, so no player is torn down by the engine's destructor at exit.
    static auto* instance =
        new SoundEngine(AppSettings::shared(), Scheduler::main(), backend, defaultFolders());
    return *instance;
}

QString SoundEngine::effectName(SoundEffect effect)
{
    return QStringLiteral("sfx_") + QLatin1String(EFFECT_NAMES[static_cast<std::size_t>(effect)]);
}

QString SoundEngine::musicTrack(Look look)
{
    return QLatin1String(MUSIC_TRACKS[static_cast<std::size_t>(look)]);
}
double SoundEngine::effectsVolume(Look look)
{
    return look == Look::young ? 1.0 : 0.75;
}
// Keeps the ratio of the effects between looks: 0.3 * 0.75 = 0.225.
double SoundEngine::musicVolume(Look look)
{
    return look == Look::young ? 0.3 : 0.225;
}

// Built once: 10 effects and 5 chain sounds make 15 plain names, and three suffixes bring the list
// to 60.
const std::vector<QString>& SoundEngine::soundNames()
{
    static const std::vector<QString> names = [] {
        std::vector<QString> plain;
        for (std::size_t i = 0; i < EFFECT_NAMES.size(); ++i)
            plain.push_back(effectName(static_cast<SoundEffect>(i)));
        for (int i = 1; i <= MAX_CHAIN; ++i)
            plain.push_back(chainName(i));
        std::vector<QString> all = plain;
        for (const char* suffix : VARIANT_ORDER) {
            for (const QString& name : plain)
                all.push_back(name + QLatin1String(suffix));
        }
        return all;
    }();
    return names;
}

void SoundEngine::tellMissing(const QString& name) const
{
    QStringList folders;
    for (const QString& folder : m_folders)
        folders << QDir(folder).filePath(QLatin1String(SOUND_FOLDER));
    content_problems::tell(name + QStringLiteral(".wav"),
                           QStringLiteral("no such sound (nor .ogg, .m4a) in ") +
                               folders.join(QStringLiteral(", ")));
}

// The folder outranks the file type: an .m4a in the first folder wins over a .wav in the second.
// The result is empty when no folder has the sound.
QString SoundEngine::findSound(const QString& name) const
{
    for (const QString& folder : m_folders) {
        const QDir dir(QDir(folder).filePath(QLatin1String(SOUND_FOLDER)));
        for (const char* ext : EXTENSIONS) {
            const QString path = dir.filePath(name + QLatin1Char('.') + QLatin1String(ext));
            if (QFileInfo(path).isFile())
                return path;
        }
    }
    return {};
}

void SoundEngine::preload()
{
    // The first load passes because the epochs start at 0 and -1. One that found nothing leaves
    // them equal, which blocks a retry until a setting or look change raises m_loadEpoch.
    if (!m_pools.empty() || m_loading || m_silent || m_loadedEpoch == m_loadEpoch)
        return;
    m_loading = true;
    ++m_loadsStarted;
    // The players decode their files on the audio system's own threads; the
    // pools are handed over from the event loop, so sounds requested until
    // then are dropped rather than queued.
    m_pending.clear();
    for (const QString& name : soundNames()) {
        const QString path = findSound(name);
        if (path.isEmpty()) {
            // A look's own variant is optional: the plain sound plays in its place.
            if (!isLookVariant(name))
                tellMissing(name);
            continue;
        }
        Pool pool;
        for (int v = 0; v < VOICES; ++v) {
            if (auto player = m_backend.createEffect(path))
                pool.push_back(std::move(player));
        }
        // An empty pool is never stored, because playNamed takes the cursor modulo the pool size.
        // A pool with fewer than VOICES players is kept.
        if (pool.empty())
            content_problems::tell(path, QStringLiteral("cannot be played"));
        else
            m_pending[name] = std::move(pool);
    }
    // The epoch from the start of the load is recorded, so a change arriving before finishLoad
    // still permits another attempt if this one found nothing.
    const int epoch = m_loadEpoch;
    m_scheduler.callLater(this, 0, [this, epoch] { finishLoad(epoch); });
}

void SoundEngine::finishLoad(int epoch)
{
    m_pools = std::move(m_pending);
    m_pending.clear();
    m_loading = false;
    m_loadedEpoch = epoch;
    // Comes after the loading state is settled, since updateMusic calls preload again and its
    // guard reads those fields.
    if (m_wanted && !m_silent)
        updateMusic();
}

void SoundEngine::play(SoundEffect effect)
{
    if (!m_settings.sound() || m_silent)
        return;
    if (m_pools.empty()) {
        preload();
        return;
    }
    playNamed(effectName(effect));
}

void SoundEngine::playNamed(const QString& base)
{
    const Look look = currentLook();
    const QString variant =
        base + QLatin1String(looks::soundSuffix(look).data(), qsizetype(looks::soundSuffix(look).size()));
    auto it = m_pools.find(variant);
    if (it == m_pools.end())
        it = m_pools.find(base);
    if (it == m_pools.end())
        return;
    Pool& pool = it->second;
    // Keyed by the name actually found, so a variant and its plain form rotate separately. With
    // three voices the index runs 0, 1, 2, 0.
    int& cursor = m_cursor[it->first];
    const int index = cursor % int(pool.size());
    cursor = index + 1;
    AudioPlayer& player = *pool[std::size_t(index)];
    player.setVolume(effectsVolume(look));
    // The rotation has come round to the voice used longest ago; if it still sounds, it is cut
    // short and begins again.
    if (player.isPlaying())
        player.restart();
    else
        player.play();
}

void SoundEngine::playChain(int n)
{
    if (!m_settings.sound() || m_silent)
        return;
    if (m_pools.empty()) {
        preload();
        return;
    }
    const int last = std::clamp(n, MIN_CHAIN, MAX_CHAIN);
    m_chain.cancel();
    playNamed(chainName(1));
    // The first sound has already played, so i starts at 1. For n = 3, sound 2 comes at 90 ms and
    // sound 3 at 180 ms, then the repeat ends. The check follows the playing, which is why a chain
    // has at least two sounds.
    m_chain = m_scheduler.repeat(this, CHAIN_STEP_MS, [this, last, i = 1]() mutable {
        playNamed(chainName(++i));
        if (i >= last)
            m_chain.cancel();
    });
}

void SoundEngine::updateMusic()
{
    // Stored for finishLoad and for the delayed pause in fadeOutMusic, which both run later and
    // need the latest wish.
    m_wanted = m_settings.music();
    if (m_silent)
        return;
    if (!m_wanted) {
        fadeOutMusic();
        return;
    }
    preload();
    const Look look = currentLook();
    const QString track = musicTrack(look);
    // Also the way back from a pause or an unfinished fade-out: the same player goes on and its
    // volume rises again.
    if (m_music && m_musicTrack == track) {
        if (!m_music->isPlaying())
            m_music->play();
        m_music->fadeTo(musicVolume(look), FADE_SAME_TRACK_MS);
        return;
    }
    // Must precede startTrack, whose assignment to m_music would otherwise destroy the old player
    // in mid-sound.
    retireMusic();
    startTrack(track, musicVolume(look));
}

void SoundEngine::startTrack(const QString& track, double target)
{
    const QString path = findSound(track);
    if (path.isEmpty()) {
        tellMissing(track);
        return;
    }
    auto player = m_backend.createMusic(path);
    if (!player) {
        content_problems::tell(path, QStringLiteral("cannot be played"));
        return;
    }
    player->setLooping(true);
    // Muted before it plays, so that the fade-in begins from silence.
    player->setVolume(0);
    player->play();
    player->fadeTo(target, FADE_IN_NEW_TRACK_MS);
    m_music = std::move(player);
    m_musicTrack = track;
}

void SoundEngine::retireMusic()
{
    if (!m_music)
        return;
    // The old track fades out under the new one and is stopped and released
    // shortly after; it is never made current again.
    AudioPlayer* old = m_music.get();
    old->fadeTo(0, FADE_OUT_OLD_TRACK_MS);
    m_retiring.push_back(std::move(m_music));
    m_musicTrack.clear();
    // The raw pointer stays valid because m_retiring owns the player until this task erases it.
    // Quick look changes can leave several retiring at once, so each task removes just its own.
    m_scheduler.callLater(this, STOP_OLD_TRACK_MS, [this, old] {
        old->stop();
        std::erase_if(m_retiring, [old](const auto& p) { return p.get() == old; });
    });
}

// The player is paused but stays current, so updateMusic can take it up again when music is
// switched back on.
void SoundEngine::fadeOutMusic()
{
    if (!m_music)
        return;
    AudioPlayer* player = m_music.get();
    player->fadeTo(0, FADE_OUT_OFF_MS);
    m_scheduler.callLater(this, PAUSE_OFF_MS, [this, player] {
        // Music switched back on in the meantime: leave it playing.
        if (!m_wanted && m_music.get() == player)
            player->pause();
    });
}

void SoundEngine::onMusicSettingChanged()
{
    // Raised before updateMusic, whose preload compares it with the epoch last loaded.
    ++m_loadEpoch;
    updateMusic();
}

void SoundEngine::onLookChanged()
{
    ++m_loadEpoch;
    // With music off, a load permitted by the new epoch waits for the next sound requested.
    if (m_wanted)
        updateMusic();
}

void SoundEngine::applicationStateChanged(Qt::ApplicationState state)
{
    if (m_silent)
        return;
    // Every state but active pauses at once, without a fade. On return updateMusic reads the
    // setting and look afresh, so changes made meanwhile are honoured.
    if (state == Qt::ApplicationActive)
        updateMusic();
    else if (m_music)
        m_music->pause();
}
