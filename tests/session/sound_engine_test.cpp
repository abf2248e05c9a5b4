// The sound engine on the recording audio fake and the virtual clock: effect
// pools and look variants, the combo chain, music fades and cross-fades,
// inactivity, missing files and the silent mode under a test runner.
#include "session/memory_key_value_store.h"
#include "session/qt_audio_backend.h"
#include "session/recording_audio_backend.h"
#include "session/sound_engine.h"
#include "session/virtual_scheduler.h"
#include "session_test_support.h"
#include "warning_lines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Event = RecordingAudioBackend::Event;

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the global
// namespace with the class that holds Event; inside the unnamed namespace below it would not be
// found. Only the file name is printed, since the folder is a temporary one: a fade reads like
// "music_lantern_hours.ogg#0 fade 0.3 2500", the number after # being the player.
void PrintTo(const Event& e, std::ostream* out)
{
    *out << QFileInfo(e.path).fileName().toStdString() << '#' << e.player << ' ' << e.what.toStdString()
         << ' ' << e.volume << ' ' << e.ms;
}

namespace {

// The engine is built only when engine() is first called, so a test can lay out its files and
// settings beforehand. It shares the fixture's settings, clock and audio fake; being declared
// after them, it is destroyed before they are.
class SoundEngineTest : public ::testing::Test {
  protected:
    // The look is set through a free function and so outlives the fixture. Resetting it on both
    // sides keeps a test that ends on another look from changing the next one.
    void SetUp() override { setCurrentLook(Look::young); }
    void TearDown() override { setCurrentLook(Look::young); }

    // Writes an empty file: the recording fake needs a name, not audio data. A failed ASSERT here
    // returns from this helper only, so the calling test runs on.
    void addSound(const QString& fileName, const QString& folder = {})
    {
        const QString root = folder.isEmpty() ? dir.path() : folder;
        QDir(root).mkpath(QStringLiteral("sounds"));
        QFile file(root + QStringLiteral("/sounds/") + fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Events are compared with their full path, so this must join folder and name exactly as the
    // engine does.
    QString path(const QString& fileName) const { return dir.path() + QStringLiteral("/sounds/") + fileName; }
    SoundEngine& engine()
    {
        if (!m_engine)
            m_engine =
                std::make_unique<SoundEngine>(settings, clock, audio, std::vector<QString>{dir.path()});
        return *m_engine;
    }
    // Plays once to start the load, then lets the load finish.
    void load()
    {
        engine().play(SoundEffect::tap);
        // Advancing by zero runs what is already due without moving the time, which is enough for
        // the queued load. The tap that started it is dropped, not played late.
        clock.advance(0);
        audio.clearEvents();
    }
    std::vector<Event> musicEvents(const QString& track)
    {
        return audio.eventsOf(track + QStringLiteral(".ogg"));
    }

    QTemporaryDir dir;
    MemoryKeyValueStore store;
    AppSettings settings{store, nullptr, [] { return QStringList(); }};
    VirtualScheduler clock;
    RecordingAudioBackend audio;
    std::unique_ptr<SoundEngine> m_engine;

    // The fake makes players only for files it was told to allow. Tests about files that cannot be
    // played replace it with a fresh one.
    SoundEngineTest() { audio.allowAll(); }
};

} // namespace

TEST_F(SoundEngineTest, SoundOffPlaysNothingAndLoadsNothing)
{
    // The file is there, so the zero loads below come from the setting and not from a missing
    // sound.
    addSound(QStringLiteral("sfx_tap.wav"));
    settings.setSound(false);
    engine().play(SoundEffect::tap);
    engine().playChain(3);
    clock.advance(1000);
    EXPECT_EQ(engine().loadsStarted(), 0);
    EXPECT_EQ(audio.effectsCreated(), 0);
}

TEST_F(SoundEngineTest, SoundsBeforeTheFirstLoadAreDroppedNotQueued)
{
    addSound(QStringLiteral("sfx_tap.wav"));
    addSound(QStringLiteral("sfx_win.ogg"));
    engine().play(SoundEffect::tap);
    engine().play(SoundEffect::win);
    EXPECT_TRUE(engine().isLoading());
    // The second call joins the load already running instead of starting another.
    EXPECT_EQ(engine().loadsStarted(), 1);
    clock.advance(0);
    EXPECT_TRUE(engine().isLoaded());
    EXPECT_TRUE(audio.played().isEmpty());
    // Players are made during the load, one full pool for each of the two files found, before
    // either sound has been heard.
    EXPECT_EQ(audio.effectsCreated(), 2 * SoundEngine::VOICES);
    engine().play(SoundEffect::win);
    EXPECT_EQ(audio.played(), QStringList{QStringLiteral("sfx_win.ogg")});
}

TEST_F(SoundEngineTest, LookVariantsFallBackToThePlainSound)
{
    // One row for each case: the look, the files present, the file that must be heard (null for
    // silence) and its volume. Looks differ in suffix, and a variant belonging to another look is
    // never a fallback: with only sfx_tap_m.wav present the young look plays it, while the seniors
    // look stays silent.
    const struct {
        Look look;
        QStringList files;
        const char* expected;
        double volume;
    } cases[] = {
        {Look::children, {u"sfx_tap.wav"_s, u"sfx_tap_b.wav"_s}, "sfx_tap_b.wav", 0.75},
        {Look::children, {u"sfx_tap.wav"_s}, "sfx_tap.wav", 0.75},
        {Look::seniors, {u"sfx_tap.wav"_s, u"sfx_tap_b.wav"_s, u"sfx_tap_w.ogg"_s}, "sfx_tap_w.ogg", 0.75},
        {Look::young, {u"sfx_tap.wav"_s, u"sfx_tap_b.wav"_s}, "sfx_tap.wav", 1.0},
        {Look::young, {u"sfx_tap_m.wav"_s}, "sfx_tap_m.wav", 1.0},
        {Look::seniors, {u"sfx_tap_m.wav"_s}, nullptr, 0},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        for (const QString& f : c.files)
            addSound(f, folder.path());
        // A fresh fake for each row, so that players and events of the row before do not count.
        // The settings and the clock are shared by all rows.
        RecordingAudioBackend backend;
        backend.allowAll();
        SoundEngine sounds(settings, clock, backend, {folder.path()});
        settings.setLook(c.look);
        // The first tap only starts the load and is dropped; the tap after the clock call is the
        // one that is checked.
        sounds.play(SoundEffect::tap);
        clock.advance(0);
        sounds.play(SoundEffect::tap);
        if (!c.expected) {
            EXPECT_TRUE(backend.played().isEmpty());
            // A silent row stops here, as the check of the last volume event needs at least one
            // event.
            continue;
        }
        ASSERT_EQ(backend.played(), QStringList{QLatin1String(c.expected)});
        EXPECT_EQ(backend.eventsOf(QStringLiteral("volume")).back().volume, c.volume);
    }
}

TEST_F(SoundEngineTest, QuickRepeatsCycleThroughThreePlayers)
{
    addSound(QStringLiteral("sfx_drop.wav"));
    load();
    for (int i = 0; i < 4; ++i)
        engine().play(SoundEffect::drop);
    std::vector<std::pair<int, QString>> starts;
    // Volume events are left out, so that only the order of players and the way each was started
    // are compared. With three players the repeats use 0, 1, 2 and then 0 again.
    for (const auto& e : audio.events()) {
        if (e.what != QLatin1String("volume"))
            starts.push_back({e.player, e.what});
    }
    // The fourth repeat restarts the oldest player, which is still playing.
    const std::vector<std::pair<int, QString>> expected = {
        {0, u"play"_s}, {1, u"play"_s}, {2, u"play"_s}, {0, u"restart"_s}};
    EXPECT_EQ(starts, expected);
}

TEST_F(SoundEngineTest, ChainPlaysUpToFiveSoundsNinetyMillisecondsApart)
{
    for (int i = 1; i <= 5; ++i)
        addSound(QStringLiteral("sfx_chain%1.wav").arg(i));
    load();
    std::vector<std::pair<std::int64_t, QString>> heard;
    // Recorded events carry no time, so the clock moves one millisecond at a time and whatever was
    // played during a step gets that step's time.
    auto listen = [&](std::int64_t until) {
        while (clock.now() < until) {
            const int before = int(audio.played().size());
            clock.advance(1);
            for (int i = before; i < audio.played().size(); ++i)
                heard.push_back({clock.now(), audio.played()[i]});
        }
    };
    // A chain of nine is cut to five sounds. The first plays inside this call, before the clock
    // moves, so listen() would miss it and it is noted by hand below.
    engine().playChain(9);
    heard.push_back({clock.now(), audio.played().back()});
    // The last sound is due at 4 * 90 = 360 ms; the rest of the second would show a sixth one.
    listen(clock.now() + 1000);
    const std::int64_t t0 = heard.front().first;
    ASSERT_EQ(heard.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(heard[i].first - t0, 90 * i);
        EXPECT_EQ(heard[i].second, QStringLiteral("sfx_chain%1.wav").arg(i + 1));
    }
}

TEST_F(SoundEngineTest, ANewChainCancelsTheOneStillRunning)
{
    for (int i = 1; i <= 5; ++i)
        addSound(QStringLiteral("sfx_chain%1.wav").arg(i));
    load();
    engine().playChain(5);
    // By now the sounds due at 0 and 90 ms have played. The third, due at 180 ms, must fall to the
    // new chain, which plays its own two at 100 and 190 ms.
    clock.advance(100);
    engine().playChain(1); // clamped to two sounds
    clock.advance(1000);
    const QStringList expected = {u"sfx_chain1.wav"_s, u"sfx_chain2.wav"_s, u"sfx_chain1.wav"_s,
                                  u"sfx_chain2.wav"_s};
    EXPECT_EQ(audio.played(), expected);
}

TEST_F(SoundEngineTest, MusicFadesInAndOffAndOnAgainKeepsPlaying)
{
    addSound(QStringLiteral("music_lantern_hours.ogg"));
    engine().updateMusic();
    const QString track = path(QStringLiteral("music_lantern_hours.ogg"));
    // The volume goes to zero before play, so the track starts silent and the fade alone brings it
    // up. All this happens inside updateMusic(), without the clock moving.
    const std::vector<Event> start = {{track, 0, u"loop"_s, 1, 0},
                                      {track, 0, u"volume"_s, 0, 0},
                                      {track, 0, u"play"_s, 0, 0},
                                      {track, 0, u"fade"_s, 0.3, 2500}};
    EXPECT_EQ(audio.events(), start);
    audio.clearEvents();

    // Turning music off fades it out over 500 ms and leaves a pause due at 600 ms. Music is wanted
    // again after 300 ms, and the following second carries the clock past the moment of that
    // pause.
    settings.setMusic(false);
    clock.advance(300);
    settings.setMusic(true);
    clock.advance(1000);
    EXPECT_EQ(audio.events().front(), (Event{track, 0, u"fade"_s, 0, 500}));
    EXPECT_EQ(audio.events().back(), (Event{track, 0, u"fade"_s, 0.3, 800}));
    EXPECT_TRUE(audio.eventsOf(QStringLiteral("pause")).empty())
        << "the delayed pause saw music wanted again";
    audio.clearEvents();

    settings.setMusic(false);
    // 599 ms and then one more pin the pause to exactly 600 ms, which is 100 ms after the fade-out
    // has ended.
    clock.advance(599);
    EXPECT_EQ(audio.eventsOf(QStringLiteral("pause")).size(), 0u);
    clock.advance(1);
    EXPECT_EQ(audio.eventsOf(QStringLiteral("pause")).size(), 1u);
    settings.setMusic(true);
    EXPECT_EQ(audio.events().back(), (Event{track, 0, u"fade"_s, 0.3, 800}));
    // Both returns used the player made at the start, with the short 800 ms fade instead of the
    // 2500 ms one of a new track.
    EXPECT_EQ(audio.musicCreated(), 1);
}

TEST_F(SoundEngineTest, ALookChangeCrossFadesToTheLooksTrack)
{
    addSound(QStringLiteral("music_lantern_hours.ogg"));
    addSound(QStringLiteral("music_mountain_stillness.ogg"));
    engine().updateMusic();
    audio.clearEvents();
    settings.setLook(Look::seniors);
    const QString oldTrack = path(QStringLiteral("music_lantern_hours.ogg"));
    const QString newTrack = path(QStringLiteral("music_mountain_stillness.ogg"));
    // Both tracks sound at once for a while: the old one fades out over 800 ms as the new one
    // rises on a second player. Its target of 0.225 is the usual 0.3 times the 0.75 that this look
    // also applies to effects.
    const std::vector<Event> switched = {{oldTrack, 0, u"fade"_s, 0, 800},
                                         {newTrack, 1, u"loop"_s, 1, 0},
                                         {newTrack, 1, u"volume"_s, 0, 0},
                                         {newTrack, 1, u"play"_s, 0, 0},
                                         {newTrack, 1, u"fade"_s, 0.225, 2500}};
    EXPECT_EQ(audio.events(), switched);
    EXPECT_EQ(engine().currentTrack(), QStringLiteral("music_mountain_stillness"));
    // The old track is stopped, not paused, at 900 ms: 100 ms after its fade-out ends, so that the
    // cut is not heard.
    clock.advance(899);
    EXPECT_TRUE(audio.eventsOf(QStringLiteral("stop")).empty());
    clock.advance(1);
    EXPECT_EQ(audio.eventsOf(QStringLiteral("stop")), (std::vector<Event>{{oldTrack, 0, u"stop"_s, 0, 0}}));
}

TEST_F(SoundEngineTest, ALookChangeWithMusicOffStartsNoTrack)
{
    addSound(QStringLiteral("music_lantern_hours.ogg"));
    addSound(QStringLiteral("music_floating_lanterns.ogg"));
    // Both tracks exist, so only the setting can keep the look change from creating a player.
    settings.setMusic(false);
    engine().updateMusic();
    settings.setLook(Look::children);
    EXPECT_EQ(audio.musicCreated(), 0);
}

TEST_F(SoundEngineTest, MusicPausesWhileTheApplicationIsInactive)
{
    addSound(QStringLiteral("music_lantern_hours.ogg"));
    engine().updateMusic();
    audio.clearEvents();
    engine().applicationStateChanged(Qt::ApplicationInactive);
    engine().applicationStateChanged(Qt::ApplicationActive);
    const QString track = path(QStringLiteral("music_lantern_hours.ogg"));
    // The pause comes at once, without a fade-out. On return the same player plays on with the
    // short fade and is not set to zero volume first.
    const std::vector<Event> expected = {
        {track, 0, u"pause"_s, 0, 0}, {track, 0, u"play"_s, 0, 0}, {track, 0, u"fade"_s, 0.3, 800}};
    EXPECT_EQ(audio.events(), expected);
}

TEST_F(SoundEngineTest, WithNoFilesALoadHappensOncePerLookAndMusicChange)
{
    engine().updateMusic();
    EXPECT_EQ(engine().loadsStarted(), 1);
    for (int i = 0; i < 5; ++i) {
        clock.advance(1000);
        engine().play(SoundEffect::tap);
        engine().playChain(3);
        engine().applicationStateChanged(Qt::ApplicationActive);
    }
    EXPECT_EQ(engine().loadsStarted(), 1) << "a load that found nothing starts no other";
    // Nothing is left on the clock, so no retry is waiting either.
    EXPECT_EQ(clock.pendingCount(), 0);
    settings.setMusic(false);
    // Off and on again count as one new load together, and the look change below as one more.
    settings.setMusic(true);
    clock.advance(1000);
    EXPECT_EQ(engine().loadsStarted(), 2);
    settings.setLook(Look::children);
    clock.advance(1000);
    EXPECT_EQ(engine().loadsStarted(), 3);
    EXPECT_EQ(audio.effectsCreated() + audio.musicCreated(), 0);
}

// Whoever installed the game learns which sound is missing or cannot be played: one line each, however
// often the game asks for it; a look's own variant is optional and goes untold.
TEST_F(SoundEngineTest, EachSoundThatIsMissingOrCannotBePlayedIsToldOnce)
{
    // Takes back the fixture's allowAll(): from here only sfx_tap.wav can be played, while
    // sfx_drop.wav exists but is refused.
    audio = RecordingAudioBackend();
    addSound(QStringLiteral("sfx_tap.wav"));
    addSound(QStringLiteral("sfx_drop.wav"));
    audio.allow(path(QStringLiteral("sfx_tap.wav")));
    const WarningLines told;
    for (int i = 0; i < 3; ++i) {
        engine().updateMusic();
        engine().play(SoundEffect::tap);
        clock.advance(1000);
        // The look goes children, young, children, and each change loads again. The same missing
        // files are thus met several times, and the music tracks of both looks are asked for.
        settings.setLook(i % 2 ? Look::young : Look::children);
        clock.advance(1000);
    }
    EXPECT_TRUE(told.naming(path(QStringLiteral("sfx_tap.wav"))).isEmpty());
    EXPECT_EQ(told.naming(path(QStringLiteral("sfx_drop.wav"))),
              QStringList{path(QStringLiteral("sfx_drop.wav")) + QStringLiteral(": cannot be played")});
    // A missing sound is named with the .wav ending, music included, although other file types
    // would have been accepted.
    for (const QString& missing :
         {u"sfx_pickup"_s, u"sfx_chain5"_s, u"music_lantern_hours"_s, u"music_floating_lanterns"_s})
        EXPECT_EQ(told.naming(missing + QStringLiteral(".wav")).size(), 1) << missing.toStdString();
    EXPECT_TRUE(told.naming(u"sfx_pickup_b.wav"_s).isEmpty());
}

TEST_F(SoundEngineTest, IsSilentUnderATestRunner)
{
    addSound(QStringLiteral("sfx_tap.wav"));
    addSound(QStringLiteral("music_lantern_hours.ogg"));
    qputenv(SoundEngine::SILENCE_VARIABLE, "");
    SoundEngine sounds(settings, clock, audio, {dir.path()});
    // The variable is set around the constructor alone: the engine decides on silence once, when
    // it is built, and engines made later in this process are not affected.
    qunsetenv(SoundEngine::SILENCE_VARIABLE);
    EXPECT_TRUE(sounds.isSilent());
    sounds.updateMusic();
    sounds.play(SoundEffect::tap);
    sounds.playChain(4);
    settings.setLook(Look::seniors);
    clock.advance(1000);
    sounds.play(SoundEffect::tap);
    EXPECT_EQ(sounds.loadsStarted(), 0);
    EXPECT_TRUE(audio.events().empty());
    EXPECT_EQ(audio.effectsCreated() + audio.musicCreated(), 0);
}

TEST_F(SoundEngineTest, FindsSoundsByFolderOrderThenFileType)
{
    QTemporaryDir first;
    QTemporaryDir second;
    addSound(QStringLiteral("sfx_hint.ogg"), second.path());
    addSound(QStringLiteral("sfx_hint.wav"), second.path());
    addSound(QStringLiteral("sfx_hint.m4a"), first.path());
    addSound(QStringLiteral("sfx_bump.mp3"), first.path());
    SoundEngine sounds(settings, clock, audio, {first.path(), second.path()});
    // Folder order comes before file type: the .m4a in the first folder wins over the .wav in the
    // second.
    EXPECT_TRUE(sounds.findSound(QStringLiteral("sfx_hint")).endsWith(QStringLiteral("sfx_hint.m4a")));
    // The only file of this name is an .mp3, a type the engine does not look for, so the result is
    // an empty path.
    EXPECT_TRUE(sounds.findSound(QStringLiteral("sfx_bump")).isEmpty());
    SoundEngine later(settings, clock, audio, {second.path()});
    // Within one folder .wav is preferred to .ogg.
    EXPECT_TRUE(later.findSound(QStringLiteral("sfx_hint")).endsWith(QStringLiteral("sfx_hint.wav")));
}

TEST_F(SoundEngineTest, PendingCallsDieWithTheEngine)
{
    addSound(QStringLiteral("music_lantern_hours.ogg"));
    addSound(QStringLiteral("music_floating_lanterns.ogg"));
    engine().updateMusic();
    // Leaves the old track's stop waiting on the clock, due after 900 ms; turning music off adds a
    // pause due after 600 ms. Neither has run when the engine goes.
    settings.setLook(Look::children);
    settings.setMusic(false);
    m_engine.reset();
    audio.clearEvents();
    // Goes well past both delays while the clock and the fake are still alive. A call left behind
    // would reach into the destroyed engine.
    clock.advance(5000);
    EXPECT_TRUE(audio.events().empty());
}

TEST(QtAudioBackend, MakesPlayersOnlyForReadableFiles)
{
    session_test::app();
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("beep.wav"));
    QFile file(wav);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A valid 8-bit mono WAV of 100 samples.
    QByteArray data("RIFF");
    // WAV numbers are little-endian, lowest byte first: 136 is written as 88 00 00 00 in hex.
    auto le32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            data.append(char((v >> (8 * i)) & 0xff));
    };
    auto le16 = [&](quint16 v) {
        data.append(char(v & 0xff));
        data.append(char(v >> 8));
    };
    // The RIFF size counts what follows it: 4 bytes for WAVE, 8 + 16 for the format chunk, 8 for
    // the data chunk's header and 100 samples, 136 in all.
    le32(36 + 100);
    data.append("WAVEfmt ");
    le32(16);
    // Format 1 is uncompressed PCM, and the next 1 is the channel count. The fields after them
    // must agree: 8000 samples a second at one byte each give 8000 bytes a second, a block of 1
    // byte and 8 bits a sample.
    le16(1);
    le16(1);
    le32(8000);
    le32(8000);
    le16(1);
    le16(8);
    data.append("data");
    le32(100);
    // 8-bit WAV samples are unsigned, so 128 is the middle line, that is silence.
    data.append(QByteArray(100, char(128)));
    file.write(data);
    // Closing flushes the data, so the backend opens a complete file.
    file.close();

    QtAudioBackend backend;
    EXPECT_FALSE(backend.createEffect(dir.filePath(QStringLiteral("missing.wav"))));
    EXPECT_FALSE(backend.createMusic(dir.filePath(QStringLiteral("missing.ogg"))));
    auto effect = backend.createEffect(wav);
    ASSERT_TRUE(effect);
    effect->setVolume(0.5);
    EXPECT_NEAR(effect->volume(), 0.5, 1e-6);
    auto music = backend.createMusic(wav);
    ASSERT_TRUE(music);
    music->setVolume(0.25);
    EXPECT_NEAR(music->volume(), 0.25, 1e-6);
    music->setLooping(true);
    music->fadeTo(0.0, 10);
    // Qt's sample cache can deadlock at exit when a sample is still being loaded on its own thread, so
    // the effect's load must end before the test process does. Effects of one file share the cache's
    // sample, so another effect of it says when that load is over.
    QSoundEffect sameSample;
    sameSample.setSource(QUrl::fromLocalFile(wav));
    // An error ends the load as well as success does, so either state ends the wait.
    EXPECT_TRUE(session_test::waitUntil([&] {
        return sameSample.status() == QSoundEffect::Ready || sameSample.status() == QSoundEffect::Error;
    }));
}

TEST(QtAudioBackend, AnEffectFileThatDoesNotDecodeIsToldOnce)
{
    session_test::app();
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("noise.wav"));
    QFile file(wav);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file can be read, so players are made for it; only the decoding that follows fails.
    file.write(QByteArray("RIFF") + QByteArray(400, '\x5a'));
    file.close();
    const WarningLines told;
    QtAudioBackend backend;
    // All voices stay alive until the end, so that each of them can meet the failure of the one
    // file they share.
    std::vector<std::unique_ptr<AudioPlayer>> voices;
    for (int v = 0; v < SoundEngine::VOICES; ++v)
        voices.push_back(backend.createEffect(wav));
    // The decoding runs on the sample cache's thread; its end is what is waited for.
    EXPECT_TRUE(session_test::waitUntil([&] { return !told.naming(wav).isEmpty(); }));
    // Lets notices still queued for the other voices arrive before the lines are counted;
    // otherwise a second warning could come too late to be seen.
    QCoreApplication::processEvents();
    EXPECT_EQ(told.naming(wav), QStringList{wav + QStringLiteral(": cannot be decoded as a sound")});
}
