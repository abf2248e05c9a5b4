// Decoded playback by data: the looping source serves the samples in order and
// wraps without a gap, volume and fades scale them, decoding turns files into
// the right 16-bit samples, and a missing or damaged file ends in silence.
#include "session/looping_pcm_source.h"
#include "session/pcm_decoder.h"
#include "session/pcm_stream.h"
#include "session/qt_audio_backend.h"
#include "session_test_support.h"
#include "warning_lines.h"

#include <QElapsedTimer>
#include <QMediaDevices>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The default rate of 1000 frames a second makes one frame last one millisecond, so fade lengths
// in milliseconds can be read directly as frame counts in the tests below.
std::shared_ptr<const PcmTrack> track(std::vector<qint16> samples, int channels = 1, int rate = 1000)
{
    auto t = std::make_shared<PcmTrack>();
    t->samples = std::move(samples);
    t->channels = channels;
    t->sampleRate = rate;
    return t;
}

// Reads the given numbers of frames one after the other and joins what came out.
std::vector<qint16> readFrames(LoopingPcmSource& source, const std::vector<int>& chunks, int channels = 1)
{
    // The chunk sizes matter to the tests: position and fade state have to carry over from one
    // read to the next, and joining the pieces shows any sample lost or repeated at a boundary.
    std::vector<qint16> out;
    for (int frames : chunks) {
        std::vector<qint16> buffer(std::size_t(frames * channels));
        const qint64 got =
            source.read(reinterpret_cast<char*>(buffer.data()), qint64(buffer.size() * sizeof(qint16)));
        // The buffer is cut to the bytes really delivered, so a short read adds no zeros to the
        // result. QIODevice reports an error or the end as -1, which is treated here as nothing
        // read.
        buffer.resize(std::size_t(std::max<qint64>(got, 0)) / sizeof(qint16));
        out.insert(out.end(), buffer.begin(), buffer.end());
    }
    return out;
}

struct ReadCase {
    const char* name;
    bool looping;
    std::vector<int> chunks;
    std::vector<qint16> expected;
};

class LoopingReads : public ::testing::TestWithParam<ReadCase> {};

// Both the track and the looping flag are set before the first read, so every case starts at frame
// 0 of the same five samples.
TEST_P(LoopingReads, ServeTheSamplesInOrder)
{
    LoopingPcmSource source;
    source.setTrack(track({1, 2, 3, 4, 5}));
    source.setLooping(GetParam().looping);
    EXPECT_EQ(readFrames(source, GetParam().chunks), GetParam().expected);
}

// In the first case the reads of 3, 4 and 5 frames give 1 2 3, then 4 5 1 2, then 3 4 5 1 2.
// Without looping, the read of 4 gets the two frames left and the last read gets none. The lambda
// supplies test names, which googletest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    LoopingPcmSource, LoopingReads,
    ::testing::Values(ReadCase{"wraps_inside_a_read", true, {3, 4, 5}, {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2}},
                      ReadCase{"wraps_on_a_read_boundary", true, {5, 2}, {1, 2, 3, 4, 5, 1, 2}},
                      ReadCase{"wraps_twice_in_one_read", true, {12}, {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2}},
                      ReadCase{"stops_at_the_end_without_loop", false, {3, 4, 2}, {1, 2, 3, 4, 5}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(LoopingPcmSource, EndsOnlyWithoutLoop)
{
    LoopingPcmSource source;
    source.setTrack(track({1, 2}));
    readFrames(source, {2});
    EXPECT_TRUE(source.atEnd());
    // Looping may be switched on after the end was reached: the source is then no longer at its
    // end, and the next read carries on from the first sample.
    source.setLooping(true);
    EXPECT_FALSE(source.atEnd());
    EXPECT_EQ(readFrames(source, {3}), (std::vector<qint16>{1, 2, 1}));
    source.rewind();
    EXPECT_EQ(readFrames(source, {1}), (std::vector<qint16>{1}));
}

TEST(LoopingPcmSource, ReadsWholeFramesOfEveryChannel)
{
    LoopingPcmSource source;
    source.setTrack(track({1, -1, 2, -2, 3, -3}, 2));
    source.setLooping(true);
    // Five samples are an odd number for two channels. Handing out half a frame would swap left
    // and right in everything that follows, so the read must return 8 bytes, not 10.
    std::array<qint16, 5> buffer{};
    // Room for two and a half frames: only two are given.
    EXPECT_EQ(source.read(reinterpret_cast<char*>(buffer.data()), 5 * sizeof(qint16)), 4 * 2);
    // The frame that did not fit is still there: reading resumes at 3, -3 and then wraps to the
    // first frame.
    EXPECT_EQ(readFrames(source, {2}, 2), (std::vector<qint16>{3, -3, 1, -1}));
}

TEST(LoopingPcmSource, WithoutTrackReadsNothing)
{
    LoopingPcmSource source;
    source.setLooping(true);
    EXPECT_TRUE(readFrames(source, {4}).empty());
    EXPECT_TRUE(source.atEnd());
    // A track with no samples counts as no track. Looping is on, so this also checks that a read
    // over zero frames returns instead of wrapping forever.
    source.setTrack(track({}));
    EXPECT_FALSE(source.hasTrack());
    EXPECT_TRUE(readFrames(source, {4}).empty());
}

TEST(LoopingPcmSource, ScalesByTheVolume)
{
    LoopingPcmSource source;
    source.setTrack(track({1000, -1000, 32767}));
    source.setVolume(0.5);
    // Half of 32767 is 16383.5 and must come out as 16384, so scaling rounds to the nearest sample
    // and does not cut off the fraction.
    EXPECT_EQ(readFrames(source, {3}), (std::vector<qint16>{500, -500, 16384}));
    source.rewind();
    source.setVolume(0);
    EXPECT_EQ(readFrames(source, {3}), (std::vector<qint16>{0, 0, 0}));
    source.setVolume(7); // clamped
    EXPECT_DOUBLE_EQ(source.volume(), 1.0);
}

TEST(LoopingPcmSource, FadesLinearlyOverTheTracksTime)
{
    LoopingPcmSource source; // 1000 frames a second: one frame a millisecond
    source.setTrack(track(std::vector<qint16>(10, 1000)));
    source.setVolume(0);
    // Four milliseconds are four frames, so the volume rises by 0.25 a frame and the first frame
    // read already has 0.25. The fade advances with the frames read, not with a clock, which is
    // why the volume is still 0 before any read.
    source.fadeTo(1.0, 4);
    EXPECT_DOUBLE_EQ(source.volume(), 0.0); // nothing read yet
    // The fade is split over two reads, two frames in the first and two in the second, and must go
    // on where it stopped. The last two frames stay at the target volume.
    EXPECT_EQ(readFrames(source, {2, 4}), (std::vector<qint16>{250, 500, 750, 1000, 1000, 1000}));
    EXPECT_DOUBLE_EQ(source.volume(), 1.0);

    source.fadeTo(0.0, 4);
    readFrames(source, {2});
    EXPECT_DOUBLE_EQ(source.volume(), 0.5);
    // The new fade starts from the current 0.5, not from the old target 0. It lasts a single
    // frame, so the very next sample is at full volume.
    source.fadeTo(1.0, 1); // replaces the running fade
    EXPECT_EQ(readFrames(source, {1, 1}), (std::vector<qint16>{1000, 1000}));
}

TEST(LoopingPcmSource, TellsWhatAFadeOutStillNeeds)
{
    LoopingPcmSource source;
    // Twenty samples in two channels are ten frames, enough for the eight frames read below.
    source.setTrack(track(std::vector<qint16>(20, 1000), 2));
    source.setLooping(true);
    EXPECT_FALSE(source.fadingOut());
    source.fadeTo(0.0, 6);
    EXPECT_TRUE(source.fadingOut());
    // The bytes left are frames times channels times two bytes a sample: 6 * 2 * 2 = 24 at first,
    // and 2 * 2 * 2 = 8 once four frames are read.
    EXPECT_EQ(source.fadeBytesLeft(), 6 * 2 * 2);
    readFrames(source, {4}, 2);
    EXPECT_EQ(source.fadeBytesLeft(), 2 * 2 * 2);
    readFrames(source, {4}, 2);
    EXPECT_EQ(source.fadeBytesLeft(), 0);
    // A finished fade to zero still counts as fading out, with no bytes left. Callers must
    // therefore look at fadeBytesLeft() to learn that it is over. Only a fade to another target,
    // such as 0.5 below, clears the state.
    EXPECT_TRUE(source.fadingOut());
    source.fadeTo(0.5, 6);
    EXPECT_FALSE(source.fadingOut());
}

TEST(LoopingPcmSource, SettingTheVolumeEndsAFade)
{
    LoopingPcmSource source;
    source.setTrack(track(std::vector<qint16>(8, 1000)));
    source.fadeTo(0.0, 1000);
    // Were the long fade still running, it would pull the volume below 0.25 in the frames read
    // next; both must come out as exactly 250.
    source.setVolume(0.25);
    EXPECT_EQ(readFrames(source, {2}), (std::vector<qint16>{250, 250}));
    // A fade of no length takes effect at once, without waiting for a read.
    source.fadeTo(0.75, 0);
    EXPECT_DOUBLE_EQ(source.volume(), 0.75);
}

struct ConversionCase {
    const char* name;
    QAudioFormat::SampleFormat format;
    QByteArray bytes;
    std::vector<qint16> expected;
};

// Copies the values byte for byte in the machine's own byte order, the layout in which
// QAudioBuffer holds its samples.
template <typename T> QByteArray raw(std::initializer_list<T> values)
{
    QByteArray out;
    for (T v : values)
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
    return out;
}

class Conversions : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversions, GiveSixteenBitSamples)
{
    QAudioFormat format;
    format.setSampleFormat(GetParam().format);
    format.setChannelCount(1);
    format.setSampleRate(32000);
    // The empty track has no format yet; the first buffer appended sets it, which is why the
    // sample rate is checked at the end.
    PcmTrack out;
    ASSERT_TRUE(PcmDecoder::appendSamples(QAudioBuffer(GetParam().bytes, format), out));
    EXPECT_EQ(out.samples, GetParam().expected);
    EXPECT_EQ(out.sampleRate, 32000);
}

// Unsigned bytes are centred on 128 and scaled by 256, so 255 gives 127 * 256 = 32512. Of 32-bit
// samples the upper half is kept, so 65536 * 5 gives 5 and -1 stays -1 instead of becoming 0.
// Floats are clamped to -1..1 and multiplied by 32767, so -1.5 and -1 both give -32767, and 0.5 is
// rounded up to 16384.
INSTANTIATE_TEST_SUITE_P(
    PcmDecoder, Conversions,
    ::testing::Values(
        ConversionCase{"int16", QAudioFormat::Int16, raw<qint16>({-32768, 0, 1234}), {-32768, 0, 1234}},
        ConversionCase{"uint8", QAudioFormat::UInt8, raw<quint8>({0, 128, 255}), {-32768, 0, 32512}},
        ConversionCase{
            "int32", QAudioFormat::Int32, raw<qint32>({INT32_MIN, 65536 * 5, -1}), {-32768, 5, -1}},
        ConversionCase{"float",
                       QAudioFormat::Float,
                       raw<float>({-1.5f, -1.0f, 0.0f, 0.5f, 1.0f}),
                       {-32767, -32767, 0, 16384, 32767}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(PcmDecoder, RefusesAChangeOfFormatMidTrack)
{
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Int16);
    format.setChannelCount(1);
    format.setSampleRate(32000);
    PcmTrack out;
    ASSERT_TRUE(PcmDecoder::appendSamples(QAudioBuffer(raw<qint16>({1}), format), out));
    // A track has one channel count for all its samples, so stereo data after mono must be
    // refused; appended, it would play as twice as many mono frames.
    format.setChannelCount(2);
    EXPECT_FALSE(PcmDecoder::appendSamples(QAudioBuffer(raw<qint16>({1, 2}), format), out));
}

// A 16-bit mono WAV file of the given samples.
QByteArray wavFile(const std::vector<qint16>& samples, int rate)
{
    QByteArray data;
    auto le32 = [&](quint32 v) { data.append(raw<quint32>({v})); };
    auto le16 = [&](quint16 v) { data.append(raw<quint16>({v})); };
    const auto size = quint32(samples.size() * sizeof(qint16));
    data.append("RIFF");
    // The RIFF size counts everything after this field: 4 bytes for WAVE, 24 for the format chunk
    // with its header, 8 for the data chunk's header, and the samples.
    le32(36 + size);
    data.append("WAVEfmt ");
    le32(16);
    le16(1); // integer samples
    le16(1); // mono
    le32(quint32(rate));
    // Bytes a second, followed by bytes a frame and bits a sample. All three must agree with
    // 16-bit mono, so the rate is doubled and a frame is two bytes.
    le32(quint32(rate) * 2);
    le16(2);
    le16(16);
    data.append("data");
    le32(size);
    data.append(reinterpret_cast<const char*>(samples.data()), qsizetype(size));
    return data;
}

class DecodingTest : public ::testing::Test {
  protected:
    // Decoding the shipped minute of music takes a few seconds alone and has taken over 20 with every
    // core busy; the bound leaves room for a slower machine.
    static constexpr int DECODING_CAP_MS = 4 * session_test::WAIT_CAP_MS;

    void SetUp() override { session_test::app(); }

    QString write(const QString& name, const QByteArray& bytes)
    {
        // The file is closed when the QFile goes out of scope, so its bytes are on disk before a
        // caller opens the returned path.
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QString shippedTrack()
    {
        return QStringLiteral(CORVANDELLE_SOURCE_DIR "/resources/sounds/music_floating_lanterns.ogg");
    }
    // Decodes the file and returns the track, or nullptr after a failure.
    static std::shared_ptr<const PcmTrack> decode(const QString& path)
    {
        PcmDecoder decoder;
        std::shared_ptr<const PcmTrack> result;
        bool failed = false;
        // Both signals are connected before start(), so a failure reported from inside that call
        // is not missed. Running into the time limit also returns nullptr, but fails the test as
        // well.
        QObject::connect(&decoder, &PcmDecoder::decoded, [&](auto t) { result = std::move(t); });
        QObject::connect(&decoder, &PcmDecoder::failed, [&] { failed = true; });
        decoder.start(path);
        EXPECT_TRUE(session_test::waitUntil([&] { return result || failed; }, DECODING_CAP_MS))
            << "decoding never finished";
        return result;
    }

    static bool waitForLoad(const PcmStream& stream)
    {
        // Loaded means that decoding is over, not that it worked: a damaged file gets here too.
        // Tests that need samples must also check hasTrack().
        return session_test::waitUntil([&] { return stream.isLoaded(); }, DECODING_CAP_MS);
    }

    QTemporaryDir dir;
};

TEST_F(DecodingTest, DecodesTheShippedMusicWhole)
{
    const auto decoded = decode(shippedTrack());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->channels, 1);
    EXPECT_EQ(decoded->sampleRate, 32000);
    // The bound is thirty seconds of frames at 32000 a second, so a track cut short is noticed
    // without fixing its exact length.
    EXPECT_GT(decoded->frames(), 30 * 32000); // a loop of a minute or so
    EXPECT_NE(*std::max_element(decoded->samples.begin(), decoded->samples.end()), 0);
    // A whole track stays in memory while it plays, so the vector must hold no spare room left
    // from growing during decoding.
    EXPECT_EQ(decoded->samples.capacity(), decoded->samples.size());
}

TEST_F(DecodingTest, KeepsEverySampleInOrder)
{
    std::vector<qint16> samples(4800);
    // The values climb in steps of 37 from -32768 and wrap round near the top, so neighbours
    // always differ. A sample dropped, repeated or moved between two decoded buffers breaks the
    // comparison, which silence or a constant would hide.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = qint16(int(i * 37 % 65536) - 32768);
    const auto decoded = decode(write(QStringLiteral("ramp.wav"), wavFile(samples, 16000)));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->sampleRate, 16000);
    EXPECT_EQ(decoded->samples, samples);
}

TEST_F(DecodingTest, MissingOrDamagedFilesFailAndAreToldOnce)
{
    const WarningLines told;
    // A correct Ogg page mark followed by noise, so the file looks right at its very start and
    // fails further in. The other files are one never written, an empty one, and the first 60
    // bytes of real music.
    QByteArray damaged = QByteArray("OggS") + QByteArray(4000, '\x5a');
    QFile shipped(shippedTrack());
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray truncatedHead = shipped.read(60);
    for (const QString& path :
         {dir.filePath(QStringLiteral("missing.ogg")), write(QStringLiteral("noise.ogg"), damaged),
          write(QStringLiteral("empty.ogg"), {}), write(QStringLiteral("head.ogg"), truncatedHead)}) {
        EXPECT_FALSE(decode(path)) << path.toStdString();
        // The second attempt must fail as well but add no further warning: a path is named once,
        // however often it is decoded.
        EXPECT_FALSE(decode(path)) << path.toStdString();
        EXPECT_EQ(told.naming(path).size(), 1) << path.toStdString();
    }
}

TEST_F(DecodingTest, AStreamOfADamagedFileStaysSilent)
{
    PcmStream stream(write(QStringLiteral("noise.ogg"), QByteArray(3000, '\x33')), QAudioDevice());
    stream.source().setLooping(true);
    // Playing is asked for before the file is decoded. The stream must remember it, and pause,
    // restart and stop must still change isPlaying() although there is nothing to hear.
    stream.play();
    stream.start();
    ASSERT_TRUE(waitForLoad(stream));
    EXPECT_FALSE(stream.source().hasTrack());
    EXPECT_TRUE(readFrames(stream.source(), {100}).empty());
    stream.pause();
    EXPECT_FALSE(stream.isPlaying());
    stream.restart();
    EXPECT_TRUE(stream.isPlaying());
    stream.stop();
    EXPECT_FALSE(stream.isPlaying());
}

TEST_F(DecodingTest, AStreamServesItsDecodedTrackFromTheStartAfterARestart)
{
    PcmStream stream(shippedTrack(), QAudioDevice());
    stream.start();
    ASSERT_TRUE(waitForLoad(stream));
    const auto decoded = decode(shippedTrack());
    ASSERT_TRUE(decoded);
    // The music is mono, so 4000 samples are 4000 frames, matching the reads of 1000 and 3000
    // below. Without a device, and without play(), the test's own reads are what moves the source
    // on.
    const std::vector<qint16> head(decoded->samples.begin(), decoded->samples.begin() + 4000);
    EXPECT_EQ(readFrames(stream.source(), {1000, 3000}), head);
    stream.restart();
    EXPECT_EQ(readFrames(stream.source(), {1000, 3000}), head);
}

// Needs a sound server or card; skipped where there is none.
TEST_F(DecodingTest, WithADeviceATrackWithoutLoopPlaysToItsEnd)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        GTEST_SKIP() << "no audio output";
    // 4800 frames at 16000 a second last 0.3 s. The lower limit of 250 ms checked below leaves
    // some slack for the sink's buffering and timing.
    PcmStream stream(write(QStringLiteral("short.wav"), wavFile(std::vector<qint16>(4800, 100), 16000)),
                     device);
    stream.play();
    QElapsedTimer sinceStart; // from before the sink can start, so a slow look below cannot shorten it
    sinceStart.start();
    stream.start();
    ASSERT_TRUE(waitForLoad(stream));
    ASSERT_TRUE(stream.source().hasTrack());
    EXPECT_TRUE(session_test::waitUntil([&] { return !stream.isPlaying(); }))
        << "the 0.3 s track never ended";
    EXPECT_GE(sinceStart.elapsed(), 250); // not before it could have been heard
    stream.restart();
    EXPECT_TRUE(stream.isPlaying());
}

TEST_F(DecodingTest, WithADeviceARetiredStreamPlaysItsFadeOutThenGoes)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        GTEST_SKIP() << "no audio output";
    // Nothing here deletes the stream. After retire() it has to delete itself, and the QPointer
    // turns null when it does.
    QPointer<PcmStream> stream = new PcmStream(shippedTrack(), device);
    stream->source().setLooping(true);
    stream->play();
    stream->start();
    ASSERT_TRUE(waitForLoad(*stream));
    QElapsedTimer sinceFade; // from before the fade begins, so a slow look below cannot shorten it
    sinceFade.start();
    // The fade must be set before retire(), since it is what keeps the stream alive until it has
    // been played.
    stream->source().fadeTo(0.0, 300);
    stream->retire();
    EXPECT_TRUE(session_test::waitUntil([&] { return stream.isNull(); })) << "the stream never went";
    EXPECT_GE(sinceFade.elapsed(), 250); // the fade was heard first
}

TEST(QtAudioBackendMusic, PlayersWithoutADeviceKeepTheirState)
{
    session_test::app();
    QtAudioBackend backend;
    auto music = backend.createMusic(
        QStringLiteral(CORVANDELLE_SOURCE_DIR "/resources/sounds/music_lantern_hours.ogg"));
    ASSERT_TRUE(music);
    music->setLooping(true);
    music->setVolume(0);
    music->play();
    music->fadeTo(0.3, 10);
    EXPECT_TRUE(music->isPlaying());
    music->pause();
    EXPECT_FALSE(music->isPlaying());
    music->restart();
    EXPECT_TRUE(music->isPlaying());
    music->stop();
    EXPECT_FALSE(music->isPlaying());
    // Nothing has played the fade to 0.3 to its end here; the volume set directly must win over
    // it.
    music->setVolume(0.2);
    EXPECT_NEAR(music->volume(), 0.2, 1e-9);
}

} // namespace
