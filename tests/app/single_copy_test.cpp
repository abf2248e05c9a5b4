// One running copy per player data folder: a second start of the real program,
// as a child process, brings the running copy to the front and leaves without
// opening the store, or says that the game is already running when the running
// copy cannot be reached; once the first copy is gone the folder is free, and a
// folder where no lock can be made does not keep the game from starting.
// Only a live process keeps a start out, whatever a crash, another host, a full
// disk or the player left at the lock's path; whatever answers on the socket,
// and whoever calls it, is read a few bytes at most within one deadline; and
// the socket lies where no other user can put one first.
#include "app/single_copy.h"
#include "app/store_notices.h"
#include "session/localization.h"
#include "session/sqlite_key_value_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int CAP_MS = 60000;
// Far more than the kernel keeps between the two ends of a socket, far less than a flood.
constexpr qint64 MOST_A_PEER_MAY_TAKE = qint64(4) << 20;

// The program started on the player data under home, in German.
void startSecondCopy(QProcess& child, const QTemporaryDir& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    env.insert(QStringLiteral("CORVANDELLE_SILENT"), QStringLiteral("app_tests"));
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(CORVANDELLE_EXECUTABLE), {});
    ASSERT_TRUE(child.waitForStarted());
}

QString dataFolder(const QTemporaryDir& home)
{
    return home.filePath(QStringLiteral("data/Corvandelle"));
}

QString lockPath(const QTemporaryDir& home)
{
    return QDir(dataFolder(home)).filePath(QLatin1String(SingleCopy::LOCK_FILE));
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

QByteArray alreadyRunningInGerman()
{
    return QString::fromUtf8("Das Spiel läuft bereits.").toUtf8();
}

bool saysAlreadyRunning(QProcess& second)
{
    QByteArray said;
    return QTest::qWaitFor(
               [&] {
                   said += second.readAllStandardError();
                   return said.contains(alreadyRunningInGerman()) || second.state() == QProcess::NotRunning;
               },
               CAP_MS) &&
           said.contains(alreadyRunningInGerman());
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Another process on the player's account (single_copy_peer): a running copy, or something worse.
class Peer {
  public:
    Peer(const char* role, const QString& folder)
    {
        m_process.start(QStringLiteral(CORVANDELLE_SINGLE_COPY_PEER), {QLatin1String(role), folder});
    }
    ~Peer() { killHard(); }

    // The first line it said that starts with one of the prefixes, once it says one; empty if it never does.
    QByteArray waitFor(const QByteArrayList& prefixes)
    {
        QByteArray found;
        const bool ended = QTest::qWaitFor(
            [&] {
                m_said += m_process.readAllStandardOutput();
                for (const QByteArray& line : m_said.split('\n')) {
                    for (const QByteArray& prefix : prefixes) {
                        if (line.startsWith(prefix))
                            found = line;
                    }
                }
                return !found.isEmpty() || m_process.state() == QProcess::NotRunning;
            },
            CAP_MS);
        return ended ? found : QByteArray();
    }
    bool ready() { return waitFor({"ready"}) == "ready"; }
    void killHard()
    {
        m_process.kill();
        m_process.waitForFinished(CAP_MS);
    }

  private:
    QProcess m_process;
    QByteArray m_said;
};

qint64 bytesIn(const QByteArray& line)
{
    return line.split(' ').last().toLongLong();
}

// An environment variable as one test needs it, for the test and the processes it starts.
class ScopedEnv {
  public:
    explicit ScopedEnv(const char* name)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
    }
    ~ScopedEnv() { m_had ? qputenv(m_name, m_old) : qunsetenv(m_name); }
    void set(const QString& value) { qputenv(m_name, QFile::encodeName(value)); }
    void unset() { qunsetenv(m_name); }

  private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// Every write that would make a file longer fails, as on a full disk.
class DiskFull {
  public:
    DiskFull()
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~DiskFull()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

  private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

TEST(SingleCopy, ASecondStartBringsTheRunningCopyToTheFrontAndLeavesTheStoreAlone)
{
    QTemporaryDir home;
    SingleCopy running(dataFolder(home));
    ASSERT_TRUE(running.claim());
    QSignalSpy shown(&running, &SingleCopy::showRequested);
    QProcess second;
    QSignalSpy finished(&second, &QProcess::finished);
    startSecondCopy(second, home);
    ASSERT_TRUE(finished.wait(30000)) << second.readAllStandardError().constData();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(filesIn(dataFolder(home)), QStringList{QLatin1String(SingleCopy::LOCK_FILE)});
}

TEST(SingleCopy, WhenTheRunningCopyCannotBeReachedTheSecondStartSaysSoAndTouchesNothing)
{
    QTemporaryDir home;
    QDir().mkpath(dataFolder(home));
    // A copy that holds the folder but does not answer.
    QLockFile held(QDir(dataFolder(home)).filePath(QLatin1String(SingleCopy::LOCK_FILE)));
    ASSERT_TRUE(held.tryLock(0));
    QProcess second;
    startSecondCopy(second, home);
    second.setReadChannel(QProcess::StandardError);
    const QByteArray text = QString::fromUtf8("Das Spiel läuft bereits.").toUtf8();
    QByteArray said;
    while (!said.contains(text) && second.waitForReadyRead(30000))
        said += second.readAllStandardError();
    second.kill();
    second.waitForFinished(10000);
    EXPECT_TRUE(said.contains(text)) << said.constData();
    EXPECT_EQ(filesIn(dataFolder(home)), QStringList{QLatin1String(SingleCopy::LOCK_FILE)});
}

TEST(SingleCopy, TheFolderIsFreeOnceTheRunningCopyIsGone)
{
    QTemporaryDir home;
    {
        SingleCopy first(dataFolder(home));
        ASSERT_TRUE(first.claim());
        EXPECT_FALSE(SingleCopy(dataFolder(home)).claim());
    }
    SingleCopy next(dataFolder(home));
    EXPECT_TRUE(next.claim());
}

TEST(SingleCopy, AFolderWhereNoLockCanBeMadeDoesNotStopTheStart)
{
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral("data")));
    QFile blocker(dataFolder(home)); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(SingleCopy(dataFolder(home)).claim());
}

TEST(SingleCopy, AStartWhereNoLockCanBeMadeTellsThePlayerAtOnceThatNothingIsSaved)
{
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral("data")));
    writeFile(dataFolder(home), "a file where the folder should be");
    ASSERT_TRUE(SingleCopy(dataFolder(home)).claim());
    SqliteKeyValueStore store(QDir(dataFolder(home)).filePath(QStringLiteral("Tumbleward.sqlite")));
    QWidget window;
    store_notices::tellThePlayer(store, &window);
    const auto notices = [&] { return window.findChildren<QMessageBox*>(QStringLiteral("storeNotice")); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices().isEmpty(); }, CAP_MS));
    EXPECT_EQ(notices().front()->text(), l10n::qtr("saveFailed"));
    EXPECT_FALSE(store.setInt(QStringLiteral("n"), 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(notices().size(), 1) << "told once";
}

// What a start may find at the lock's path.
struct LockState {
    const char* name;
    std::function<void(const QTemporaryDir& home, std::unique_ptr<Peer>& holder)> leave;
    bool refused = false; // the start must stay out
    bool guarded = true;  // once started, a further start is kept out
    bool diskFull = false;
    // What must be as it was after the start.
    std::function<void(const QTemporaryDir& home)> unharmed = [](const QTemporaryDir&) {};
};

void PrintTo(const LockState& state, std::ostream* out)
{
    *out << state.name;
}

void leaveFile(const QTemporaryDir& home, const QByteArray& bytes)
{
    writeFile(lockPath(home), bytes);
}

void leaveHeld(const QTemporaryDir& home, std::unique_ptr<Peer>& holder)
{
    holder = std::make_unique<Peer>("hold", dataFolder(home));
    ASSERT_TRUE(holder->ready());
}

void leaveKilled(const QTemporaryDir& home, std::unique_ptr<Peer>& holder)
{
    leaveHeld(home, holder);
    holder->killHard();
    ASSERT_TRUE(QFileInfo::exists(lockPath(home)));
}

QByteArray randomBytes()
{
    QRandomGenerator random(20240611);
    QByteArray bytes(4096, '\0');
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

const QByteArray FOREIGN = "the player's own notes\n";

const LockState LOCK_STATES[] = {
    {"EmptyFileAKillLeftBeforeAnythingWasWritten",
     [](const QTemporaryDir& home, auto&) { leaveFile(home, QByteArray()); }},
    {"RandomBytes", [](const QTemporaryDir& home, auto&) { leaveFile(home, randomBytes()); }},
    {"AnotherHostsLock",
     [](const QTemporaryDir& home, auto&) { leaveFile(home, "4242\nTumbleward\nfar-away-host\n"); }},
    {"EmptyFolder", [](const QTemporaryDir& home, auto&) { ASSERT_TRUE(QDir().mkpath(lockPath(home))); }},
    {"FolderWithSomethingInIt",
     [](const QTemporaryDir& home, auto&) {
         ASSERT_TRUE(QDir().mkpath(lockPath(home)));
         writeFile(lockPath(home) + QStringLiteral("/kept"), FOREIGN);
     },
     false, false, false,
     [](const QTemporaryDir& home) {
         EXPECT_EQ(contentOf(lockPath(home) + QStringLiteral("/kept")), FOREIGN);
     }},
    {"DanglingLink",
     [](const QTemporaryDir& home, auto&) {
         ASSERT_TRUE(QFile::link(home.filePath(QStringLiteral("nowhere")), lockPath(home)));
     },
     false, true, false,
     [](const QTemporaryDir& home) {
         EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("nowhere"))));
     }},
    {"LinkToAnotherFile",
     [](const QTemporaryDir& home, auto&) {
         writeFile(home.filePath(QStringLiteral("notes.txt")), FOREIGN);
         ASSERT_TRUE(QFile::link(home.filePath(QStringLiteral("notes.txt")), lockPath(home)));
     },
     false, true, false,
     [](const QTemporaryDir& home) {
         EXPECT_EQ(contentOf(home.filePath(QStringLiteral("notes.txt"))), FOREIGN);
         EXPECT_FALSE(QFileInfo(home.filePath(QStringLiteral("notes.txt"))).isSymLink());
     }},
    {"HeldByALiveCopy", leaveHeld, true},
    {"LeftByACopyThatWasKilled", leaveKilled},
    {"LeftByACopyThatWasKilledOnAFullDisk", leaveKilled, false, true, true},
};

class SingleCopyLock : public ::testing::TestWithParam<LockState> {};

TEST_P(SingleCopyLock, OnlyALiveCopyKeepsTheStartOut)
{
    const LockState& state = GetParam();
    QTemporaryDir home;
    ASSERT_TRUE(QDir().mkpath(dataFolder(home)));
    std::unique_ptr<Peer> holder;
    state.leave(home, holder);
    if (HasFatalFailure())
        return;
    std::optional<DiskFull> full;
    if (state.diskFull)
        full.emplace();
    SingleCopy first(dataFolder(home));
    EXPECT_EQ(first.claim(), !state.refused);
    if (!state.refused) {
        EXPECT_EQ(SingleCopy(dataFolder(home)).claim(), !state.guarded) << "a further start";
    }
    full.reset();
    state.unharmed(home);
}

INSTANTIATE_TEST_SUITE_P(EveryState, SingleCopyLock, ::testing::ValuesIn(LOCK_STATES),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A running copy on the other end of the socket that answers badly: the second start gives
// up within its deadline, having taken a few bytes, and says that the game is already running.
struct BadAnswer {
    const char* role;
    qint64 fewerBytesThan; // what had left the peer when the second start hung up
};

void PrintTo(const BadAnswer& answer, std::ostream* out)
{
    *out << answer.role;
}

const BadAnswer BAD_ANSWERS[] = {
    {"slow", qint64(sizeof("shown\n") - 1)}, // the whole answer takes longer than the deadline
    {"flood", MOST_A_PEER_MAY_TAKE},
};

class SingleCopySecondStart : public ::testing::TestWithParam<BadAnswer> {};

TEST_P(SingleCopySecondStart, LeavesAnAnswerThatIsTooSlowOrTooLong)
{
    QTemporaryDir home;
    Peer running(GetParam().role, dataFolder(home));
    ASSERT_TRUE(running.ready());
    QProcess second;
    startSecondCopy(second, home);
    EXPECT_TRUE(saysAlreadyRunning(second));
    const QByteArray end = running.waitFor({"hung up after", "done"});
    second.kill();
    second.waitForFinished(CAP_MS);
    ASSERT_TRUE(end.startsWith("hung up after")) << end.constData();
    EXPECT_LT(bytesIn(end), GetParam().fewerBytesThan);
}

INSTANTIATE_TEST_SUITE_P(BadAnswers, SingleCopySecondStart, ::testing::ValuesIn(BAD_ANSWERS),
                         [](const auto& tested) { return std::string(tested.param.role); });

// A caller on the running copy's socket that says too little too slowly, or too much.
class SingleCopyCaller : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_running.claim());
        m_caller.connectToServer(m_running.socketPath());
        ASSERT_TRUE(m_caller.waitForConnected(CAP_MS));
    }
    bool droppedOrDone(const std::function<bool()>& done)
    {
        return QTest::qWaitFor([&] { return m_caller.state() == QLocalSocket::UnconnectedState || done(); },
                               CAP_MS);
    }

    QTemporaryDir m_home;
    SingleCopy m_running{dataFolder(m_home)};
    QSignalSpy m_shown{&m_running, &SingleCopy::showRequested};
    QLocalSocket m_caller;
};

TEST_F(SingleCopyCaller, OneThatSpeaksOneByteASecondIsDroppedAtTheDeadline)
{
    const QByteArray request = "show\n";
    qsizetype sent = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    const auto next = [&] {
        if (sent < request.size() && m_caller.state() == QLocalSocket::ConnectedState)
            m_caller.write(request.mid(sent++, 1));
    };
    QObject::connect(&tick, &QTimer::timeout, next);
    next();
    tick.start(1000);
    ASSERT_TRUE(droppedOrDone([] { return false; }));
    EXPECT_LT(sent, request.size());
    EXPECT_EQ(m_shown.count(), 0);
}

TEST_F(SingleCopyCaller, OneThatFloodsIsDroppedHavingGivenAFewBytes)
{
    constexpr qint64 FLOOD = qint64(64) << 20;
    const QByteArray chunk(64 * 1024, 'x');
    qint64 taken = 0;
    QObject::connect(&m_caller, &QLocalSocket::bytesWritten, [&](qint64 bytes) {
        taken += bytes;
        if (taken < FLOOD && m_caller.bytesToWrite() == 0)
            m_caller.write(chunk);
    });
    m_caller.write(chunk);
    ASSERT_TRUE(droppedOrDone([&] { return taken >= FLOOD; }));
    EXPECT_EQ(m_caller.state(), QLocalSocket::UnconnectedState);
    EXPECT_LT(taken, MOST_A_PEER_MAY_TAKE);
    EXPECT_EQ(m_shown.count(), 0);
}

// Where the running copy listens, by what the login and the folders offer.
struct SocketPlace {
    const char* name;
    // Sets up the folders and the environment; returns the data folder.
    std::function<QString(const QTemporaryDir& home, ScopedEnv& runtime)> prepare;
    // The folder the socket must be in, or empty when no place will do.
    std::function<QString(const QTemporaryDir& home)> expected;
};

void PrintTo(const SocketPlace& place, std::ostream* out)
{
    *out << place.name;
}

QString makeFolder(const QString& path, QFile::Permissions permissions)
{
    QDir().mkpath(path);
    QFile::setPermissions(path, permissions);
    return path;
}

constexpr QFile::Permissions PRIVATE = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
const QFile::Permissions OPEN_TO_ALL = PRIVATE | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

QString tooDeepForASocket(const QTemporaryDir& home)
{
    return home.filePath(QStringLiteral("data/") + QString(90, QLatin1Char('d')) +
                         QStringLiteral("/Corvandelle"));
}

QString ownTemporaryFolder(const QTemporaryDir& home)
{
    return home.filePath(QStringLiteral("tmp/corvandelle-") + QString::number(::geteuid()));
}

const SocketPlace SOCKET_PLACES[] = {
    {"ThePrivateRuntimeFolder",
     [](const QTemporaryDir& home, ScopedEnv& runtime) {
         runtime.set(makeFolder(home.filePath(QStringLiteral("run")), PRIVATE));
         return dataFolder(home);
     },
     [](const QTemporaryDir& home) { return home.filePath(QStringLiteral("run")); }},
    {"TheDataFolderBesideARuntimeFolderOpenToAll",
     [](const QTemporaryDir& home, ScopedEnv& runtime) {
         runtime.set(makeFolder(home.filePath(QStringLiteral("run")), OPEN_TO_ALL));
         return dataFolder(home);
     },
     dataFolder},
    {"TheDataFolderBesideARelativeRuntimeFolder",
     [](const QTemporaryDir& home, ScopedEnv& runtime) {
         runtime.set(QStringLiteral("run"));
         return dataFolder(home);
     },
     dataFolder},
    {"TheDataFolderWithoutARuntimeFolder",
     [](const QTemporaryDir& home, ScopedEnv& runtime) {
         runtime.unset();
         return dataFolder(home);
     },
     dataFolder},
    {"AFolderOfOurOwnBesideADataFolderOpenToAll",
     [](const QTemporaryDir& home, ScopedEnv& runtime) {
         runtime.unset();
         return makeFolder(dataFolder(home), OPEN_TO_ALL);
     },
     ownTemporaryFolder},
    {"AFolderOfOurOwnBesideADataFolderTooDeepForASocket",
     [](const QTemporaryDir& home, ScopedEnv& runtime) {
         runtime.unset();
         return tooDeepForASocket(home);
     },
     ownTemporaryFolder},
    {"NoneWhereTheFolderOfOurOwnIsALink",
     [](const QTemporaryDir& home, ScopedEnv& runtime) {
         runtime.unset();
         makeFolder(home.filePath(QStringLiteral("elsewhere")), PRIVATE);
         QFile::link(home.filePath(QStringLiteral("elsewhere")), ownTemporaryFolder(home));
         return tooDeepForASocket(home);
     },
     [](const QTemporaryDir&) { return QString(); }},
};

class SingleCopySocket : public ::testing::TestWithParam<SocketPlace> {};

TEST_P(SingleCopySocket, LiesWhereNoOtherUserCanPutOneFirst)
{
    const SocketPlace& place = GetParam();
    QTemporaryDir home;
    ScopedEnv runtime("XDG_RUNTIME_DIR");
    ScopedEnv temporary("TMPDIR");
    temporary.set(makeFolder(home.filePath(QStringLiteral("tmp")), PRIVATE));
    const QString folder = place.prepare(home, runtime);
    Peer running("hold", folder);
    ASSERT_TRUE(running.ready());
    SingleCopy second(folder);
    ASSERT_FALSE(second.claim());
    const QString path = second.socketPath();
    const QString expected = place.expected(home);
    if (expected.isEmpty()) {
        EXPECT_TRUE(path.isEmpty()) << path.toStdString();
        EXPECT_FALSE(second.askRunningCopyToShow());
        return;
    }
    const QFileInfo socketFolder(QFileInfo(path).path());
    EXPECT_EQ(socketFolder.filePath(), expected);
    EXPECT_EQ(socketFolder.ownerId(), ::geteuid());
    EXPECT_FALSE(socketFolder.permissions() & (QFile::WriteGroup | QFile::WriteOther));
    EXPECT_LT(QFile::encodeName(path).size(), qsizetype(sizeof(sockaddr_un::sun_path)) - 1);
    EXPECT_TRUE(second.askRunningCopyToShow());
    EXPECT_EQ(running.waitFor({"shown"}), "shown");
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, SingleCopySocket, ::testing::ValuesIn(SOCKET_PLACES),
                         [](const auto& tested) { return std::string(tested.param.name); });
