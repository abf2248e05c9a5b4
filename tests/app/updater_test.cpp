// The update checks against a feed served on loopback: no source, newer and
// same versions, unreadable and oversized feeds, a feed that trickles past the
// deadline or floods, failures told in the player's language, the build's feed
// address and the stored one over it, the daily start-up check; version comparison.
#include "app/updater.h"
#include "session/language.h"
#include "session/memory_key_value_store.h"
#include "session/virtual_scheduler.h"
#include "tests/ui/support.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Kind = Updater::Result::Kind;

// Answers every request with one fixed HTTP response.
class FeedServer {
  public:
    // The answer is fixed for the server's whole life: whatever path or headers the client sends,
    // it gets this status and body. Content-Length is taken from the body itself, so an oversized
    // or unreadable feed still arrives as a well-formed HTTP response and the check has to judge
    // its content.
    explicit FeedServer(QByteArray body, QByteArray status = "200 OK")
        : m_body(std::move(body)), m_status(status)
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            // The request is not parsed: one readyRead counts as one request and is answered at
            // once, which relies on a small GET arriving in one piece.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                socket->readAll();
                ++requests;
                socket->write("HTTP/1.1 " + m_status +
                              "\r\nContent-Type: application/json\r\nContent-Length: " +
                              QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body);
                // Qt closes only after the bytes still waiting in the socket are written, so the
                // body is not cut off here.
                socket->disconnectFromHost();
            });
        });
    }
    // listen() is given no port, so the system picks a free one. The address therefore exists only
    // once the constructor has run, and two servers in one test do not collide.
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/feed.json").arg(m_server.serverPort()); }
    int requests = 0;

  private:
    QTcpServer m_server;
    QByteArray m_body;
    QByteArray m_status;
};

// Sends the headers of a large feed, then its body as slowly or as fast as asked:
// a byte per tick, or as fast as the connection takes it; or answers nothing at all.
class SlowServer {
  public:
    enum class Pace { trickle, flood, silent };
    explicit SlowServer(Pace pace) : m_pace(pace)
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this] { closed = true; });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/feed.json").arg(m_server.serverPort()); }
    // Counts only the filler bytes handed over by more(), not the headers or the opening of the
    // JSON. A value above 1 on a trickling feed thus means that at least two ticks got through.
    qint64 sent = 0;
    bool asked = false;
    bool closed = false;

  private:
    void answer(QTcpSocket* socket)
    {
        socket->readAll();
        asked = true;
        // The request has been read and the connection stays open, so the client sees neither data
        // nor a close; only its own time limit can end the check.
        if (m_pace == Pace::silent)
            return;
        const qint64 length = m_pace == Pace::flood ? qint64(200) << 20 : 1000;
        // The flood leaves out Content-Length, so the client cannot refuse it by a declared size
        // and has to count what arrives. The trickle promises 1000 bytes, which at one byte each
        // 200 ms would take more than three minutes.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" +
                      (m_pace == Pace::flood ? QByteArray()
                                             : "Content-Length: " + QByteArray::number(length) + "\r\n") +
                      "\r\n{\"notes\": \"");
        if (m_pace == Pace::flood) {
            // The signal is connected before the first push. If the headers are still in the
            // socket's buffer, the direct call below writes nothing, and bytesWritten starts the
            // chain once they have gone out; from then on each drained chunk asks for the next.
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket,
                             [this, socket] { more(socket, 64 * 1024); });
            more(socket, 64 * 1024);
            return;
        }
        // The timer is the socket's child, so it ends together with the connection.
        auto* tick = new QTimer(socket);
        QObject::connect(tick, &QTimer::timeout, socket, [this, socket] { more(socket, 1); });
        tick->start(200);
    }
    // Writes only while connected and with nothing left in the socket's buffer. That keeps at most
    // one chunk waiting, so the count of sent bytes stays close to what the connection has really
    // taken and stops growing soon after the client stops reading.
    void more(QTcpSocket* socket, qint64 bytes)
    {
        if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesToWrite() > 0)
            return;
        sent += socket->write(QByteArray(bytes, 'x'));
    }

    QTcpServer m_server;
    Pace m_pace;
};

struct Check {
    std::vector<Updater::Result> shown;
    bool canCheckDuring = true;
};

// Runs one check asked for by the player, start to end. The updater gets no built-in address, so
// the feed is whatever the caller has put into the store under FEED_KEY beforehand.
Check runCheck(MemoryKeyValueStore& store)
{
    Updater updater(store, QStringLiteral("1.4.0"));
    Check check;
    updater.setPresenter([&](const Updater::Result& r) { check.shown.push_back(r); });
    // The spy must exist before the check starts, because a check with nothing to fetch may finish
    // inside checkForUpdates(). The wait below is skipped in that case; it would otherwise sit out
    // its five seconds waiting for a second signal.
    QSignalSpy finished(&updater, &Updater::checkFinished);
    updater.checkForUpdates();
    check.canCheckDuring = updater.canCheckForUpdates();
    if (finished.isEmpty())
        finished.wait(5000);
    // Holds for every outcome, failures included: a finished check must leave the command
    // available again.
    EXPECT_TRUE(updater.canCheckForUpdates());
    return check;
}

TEST(Updater, WithoutAFeedAddressTheDialogSaysNoSourceIsSet)
{
    uitest::LanguageScope english("en"); // whatever an earlier test left in force
    MemoryKeyValueStore store;
    const Check check = runCheck(store);
    ASSERT_EQ(check.shown.size(), 1u);
    EXPECT_EQ(check.shown[0].kind, Kind::noSource);
    EXPECT_TRUE(Updater::describe(check.shown[0], QStringLiteral("1.4.0"))
                    .contains(QStringLiteral("No update source")));
}

// The version is chosen so that number and text order differ: 10 is above 4, while as text
// "1.10.0" would sort before "1.4.0".
TEST(Updater, ANewerVersionIsAnnouncedWithItsNotesAndAddress)
{
    FeedServer server(
        R"({"version": "1.10.0", "notes": "New chapters.", "url": "https://example.org/tumbleward"})");
    MemoryKeyValueStore store;
    store.setString(QString::fromLatin1(Updater::FEED_KEY), server.url());
    const Check check = runCheck(store);
    // Read right after the start, while the fetch is still under way, so a second check could not
    // be asked for then.
    EXPECT_FALSE(check.canCheckDuring);
    ASSERT_EQ(check.shown.size(), 1u);
    const auto& r = check.shown[0];
    EXPECT_EQ(r.kind, Kind::available);
    EXPECT_EQ(r.latest, QStringLiteral("1.10.0"));
    const QString text = Updater::describe(r, QStringLiteral("1.4.0"));
    EXPECT_TRUE(text.contains(QStringLiteral("New chapters.")));
    EXPECT_TRUE(text.contains(QStringLiteral("https://example.org/tumbleward")));
    EXPECT_EQ(server.requests, 1);
}

TEST(Updater, TheDialogSpeaksThePlayersLanguageAndKeepsTheVersions)
{
    Updater::Result available;
    available.kind = Kind::available;
    available.latest = QStringLiteral("1.10.0");
    Updater::Result upToDate;
    upToDate.kind = Kind::upToDate;
    setCurrentLanguage("fr");
    const QString newer = Updater::describe(available, QStringLiteral("1.4.0"));
    const QString same = Updater::describe(upToDate, QStringLiteral("1.4.0"));
    // Goes straight to readFeed() with a cut-off JSON object, so no server is needed. Both the
    // opening sentence and the reason after it must come out in French, hence the two expectations
    // on this text.
    const QString bad =
        Updater::describe(Updater::readFeed("{", QStringLiteral("1.4.0")), QStringLiteral("1.4.0"));
    // The three texts are finished strings by now, so English can return before the expectations,
    // and later tests find it in force.
    setCurrentLanguage("en");
    EXPECT_TRUE(newer.startsWith(QString::fromUtf8("Une nouvelle version est disponible.")))
        << newer.toStdString();
    // The French texts put a no-break space before the colon; an ordinary space would not match.
    EXPECT_TRUE(newer.contains(QString::fromUtf8("Dernière version\u00A0: 1.10.0"))) << newer.toStdString();
    EXPECT_TRUE(newer.contains(QString::fromUtf8("Ta version\u00A0: 1.4.0"))) << newer.toStdString();
    EXPECT_TRUE(same.contains(QString::fromUtf8("Ta version\u00A0: 1.4.0"))) << same.toStdString();
    EXPECT_TRUE(bad.startsWith(QString::fromUtf8("Impossible de rechercher"))) << bad.toStdString();
    EXPECT_TRUE(bad.contains(QString::fromUtf8("Impossible de lire"))) << bad.toStdString();
}

TEST(Updater, FeedsThatCannotBeTrustedOrReadFail)
{
    struct Case {
        QByteArray body;
        QByteArray status;
        Kind kind;
    };
    // Valid JSON with a newer version, so its size is the only thing that can make it fail.
    const QByteArray huge = "{\"version\": \"9.0\", \"notes\": \"" + QByteArray(200000, 'x') + "\"}";
    // "1.4" counts as equal to 1.4.0, and 1.3.9 is older, so neither is announced and the file
    // address is not passed on. "soon" holds no number to compare. The 404 carries a newer
    // version, yet the status decides before the body does.
    for (const Case& c :
         {Case{R"({"version": "1.4"})", "200 OK", Kind::upToDate},
          Case{R"({"version": "1.3.9", "url": "file:///bin/sh"})", "200 OK", Kind::upToDate},
          Case{"not json", "200 OK", Kind::failed}, Case{R"({"version": "soon"})", "200 OK", Kind::failed},
          Case{R"({"version": "2.0"})", "404 Not Found", Kind::failed}, Case{huge, "200 OK", Kind::failed}}) {
        FeedServer server(c.body, c.status);
        MemoryKeyValueStore store;
        store.setString(QString::fromLatin1(Updater::FEED_KEY), server.url());
        const Check check = runCheck(store);
        ASSERT_EQ(check.shown.size(), 1u) << c.body.left(40).constData();
        EXPECT_EQ(check.shown[0].kind, c.kind) << c.body.left(40).constData();
        EXPECT_TRUE(check.shown[0].url.isEmpty());
    }
}

// The check is given up on the clock it is given: here a virtual one, so the
// test waits for what the server saw, never for time to pass.
TEST(Updater, ACheckThatGetsNoWholeFeedAnswersByItsDeadlineInThePlayersLanguage)
{
    // Qt's coarse timers may fire up to 5% late, and 21/20 is that margin: a limit of 10 s, for
    // example, would need a deadline above 10.5 s. Raising GIVE_UP alone can stop this file from
    // compiling.
    static_assert(Updater::GIVE_UP * 21 / 20 < Updater::DEADLINE, "a timer 5% late still answers in time");
    for (const auto pace : {SlowServer::Pace::trickle, SlowServer::Pace::silent}) {
        SCOPED_TRACE(pace == SlowServer::Pace::trickle ? "trickle" : "silent");
        SlowServer server(pace);
        VirtualScheduler clock;
        MemoryKeyValueStore store;
        Updater updater(store, QStringLiteral("1.4.0"), server.url());
        // The clock has to be in place before the check starts, so that the time limit is
        // scheduled on it and passes only through advance().
        updater.setClock(clock);
        std::vector<Updater::Result> shown;
        updater.setPresenter([&](const Updater::Result& r) { shown.push_back(r); });
        setCurrentLanguage("de");
        updater.checkForUpdates();
        EXPECT_FALSE(updater.canCheckForUpdates());
        // Connected, and the feed (if any) under way.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return server.asked && (pace == SlowServer::Pace::silent || server.sent > 1); }, 10000));
        // One step short of the limit. Pending events are run before looking, so that an answer
        // given too early would show up in the list.
        clock.advance(Updater::GIVE_UP.count() - 1);
        QCoreApplication::processEvents();
        EXPECT_TRUE(shown.empty());
        // This last step reaches the limit exactly. The answer may still need the event loop to
        // arrive, hence the wait on the real clock, which is only an upper bound.
        clock.advance(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.empty(); }, 10000));
        // German stays in force from the start of the check until its answer is there, since the
        // problem text is compared in that language below.
        setCurrentLanguage("en");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, Kind::failed);
        EXPECT_EQ(shown[0].problem,
                  QString::fromUtf8("Der Update-Server hat nicht rechtzeitig geantwortet."));
        EXPECT_TRUE(updater.canCheckForUpdates());
    }
}

// The reason matters as much as the failure: the feed must be refused for its size while it is
// still arriving, not because time ran out or because its JSON never closes.
TEST(Updater, AFloodingFeedIsDroppedAsItArrives)
{
    SlowServer server(SlowServer::Pace::flood);
    MemoryKeyValueStore store;
    store.setString(QString::fromLatin1(Updater::FEED_KEY), server.url());
    const Check check = runCheck(store);
    ASSERT_EQ(check.shown.size(), 1u);
    EXPECT_EQ(check.shown[0].kind, Kind::failed);
    EXPECT_EQ(check.shown[0].problem, QStringLiteral("The update feed is too large."));
    // What the connection's buffers hold, not the 200 MB the server would send.
    EXPECT_LT(server.sent, qint64(32) << 20);
}

TEST(Updater, NetworkFailuresAreToldWithoutTheNetworksTextOrTheAddress)
{
    // Listening and then closing yields a port that was just free, so the connection is refused at
    // once instead of running into a time limit.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("http://127.0.0.1:%1/feed.json").arg(closed.serverPort());
    closed.close(); // nothing listens there now
    MemoryKeyValueStore store;
    store.setString(QString::fromLatin1(Updater::FEED_KEY), address);
    setCurrentLanguage("ja");
    const Check check = runCheck(store);
    setCurrentLanguage("en");
    ASSERT_EQ(check.shown.size(), 1u);
    // The player gets the app's own sentence in the language in force during the check, not the
    // error string of the network library.
    EXPECT_EQ(check.shown[0].problem, QString::fromUtf8("アップデートサーバーに接続できませんでした。"));
    const QString text = Updater::describe(check.shown[0], QStringLiteral("1.4.0"));
    EXPECT_FALSE(text.contains(QStringLiteral("127.0.0.1"))) << text.toStdString();
}

TEST(Updater, AFeedsFieldsAreBounded)
{
    // A version 5001 digits long fails the whole feed, because without a usable version there is
    // nothing to compare.
    const QByteArray longVersion = "{\"version\": \"1" + QByteArray(5000, '0') + "\"}";
    EXPECT_EQ(Updater::readFeed(longVersion, QStringLiteral("1.4.0")).kind, Kind::failed);
    // Overlong extras do not cost the announcement: the notes are cut to MAX_NOTES_CHARS, while
    // the address is dropped whole, since a shortened one would lead somewhere else.
    const QByteArray longUrl = "{\"version\": \"2.0\", \"notes\": \"" + QByteArray(5000, 'n') +
                               "\", \"url\": \"https://example.org/" + QByteArray(5000, 'u') + "\"}";
    const Updater::Result r = Updater::readFeed(longUrl, QStringLiteral("1.4.0"));
    EXPECT_EQ(r.kind, Kind::available);
    EXPECT_EQ(r.notes.size(), Updater::MAX_NOTES_CHARS);
    EXPECT_TRUE(r.url.isEmpty());
}

// A direction control turns how text reads, not what it holds: the dialog shows none of them, so an
// address such as ".../<U+202E>txt.exe" cannot pass for ".../exe.txt".
TEST(Updater, TheFeedsTextDirectionControlsNeverReachTheDialog)
{
    // The marks, embeddings, overrides and isolates of Unicode's bidirectional text, each tried in
    // all three fields of the feed.
    for (const char16_t control : {u'\u061C', u'\u200E', u'\u200F', u'\u202A', u'\u202B', u'\u202C',
                                   u'\u202D', u'\u202E', u'\u2066', u'\u2067', u'\u2068', u'\u2069'}) {
        const QString c(QChar{control});
        SCOPED_TRACE(QString::number(control, 16).toStdString());
        QJsonObject feed{
            {QStringLiteral("version"), c + QStringLiteral("2.0")},
            {QStringLiteral("notes"), QStringLiteral("New ") + c + QStringLiteral("chapters.")},
            {QStringLiteral("url"), QStringLiteral("https://example.org/") + c + QStringLiteral("txt.exe")}};
        const Updater::Result r = Updater::readFeed(QJsonDocument(feed).toJson(), QStringLiteral("1.4.0"));
        ASSERT_EQ(r.kind, Kind::available);
        EXPECT_EQ(r.latest, QStringLiteral("2.0"));
        EXPECT_EQ(r.notes, QStringLiteral("New chapters."));
        // The address stays the one the feed gives, its control written as the escape it stands for.
        EXPECT_EQ(r.url, QStringLiteral("https://example.org/") +
                             QString::fromLatin1(QUrl::toPercentEncoding(c)) + QStringLiteral("txt.exe"));
        EXPECT_FALSE(Updater::describe(r, QStringLiteral("1.4.0")).contains(c));
    }
}

// A stored address of the wrong kind is a failure, unlike a missing one, which gives noSource.
TEST(Updater, AnAddressThatIsNotOnTheWebIsRefusedWithoutFetching)
{
    MemoryKeyValueStore store;
    store.setString(QString::fromLatin1(Updater::FEED_KEY), QStringLiteral("file:///etc/passwd"));
    const Check check = runCheck(store);
    ASSERT_EQ(check.shown.size(), 1u);
    EXPECT_EQ(check.shown[0].kind, Kind::failed);
}

// One updater makes both checks and only the store changes in between, so the address has to be
// looked up anew at each check. One request on each server shows that neither check asked both.
TEST(Updater, TheStoredFeedAddressOverridesTheBuilds)
{
    FeedServer builtIn(R"({"version": "1.4.0"})");
    FeedServer stored(R"({"version": "1.5.0"})");
    MemoryKeyValueStore store;
    Updater updater(store, QStringLiteral("1.4.0"), builtIn.url());
    std::vector<Updater::Result> shown;
    updater.setPresenter([&](const Updater::Result& r) { shown.push_back(r); });
    QSignalSpy finished(&updater, &Updater::checkFinished);
    updater.checkForUpdates();
    ASSERT_TRUE(finished.wait(5000));
    store.setString(QString::fromLatin1(Updater::FEED_KEY), stored.url());
    updater.checkForUpdates();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(builtIn.requests, 1);
    EXPECT_EQ(stored.requests, 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, Kind::upToDate);
    EXPECT_EQ(shown[1].kind, Kind::available);
}

TEST(Updater, TheStartUpCheckSpeaksOnlyOfANewerVersion)
{
    struct Case {
        QByteArray body;
        QByteArray status;
        // How many results the presenter should get: one for a newer version, none for the same
        // version, an unreadable feed or a server error.
        size_t shown;
    };
    for (const Case& c :
         {Case{R"({"version": "1.5.0"})", "200 OK", 1}, Case{R"({"version": "1.4.0"})", "200 OK", 0},
          Case{"not json", "200 OK", 0}, Case{"", "500 Internal Server Error", 0}}) {
        FeedServer server(c.body, c.status);
        MemoryKeyValueStore store;
        Updater updater(store, QStringLiteral("1.4.0"), server.url());
        std::vector<Updater::Result> shown;
        updater.setPresenter([&](const Updater::Result& r) { shown.push_back(r); });
        QSignalSpy finished(&updater, &Updater::checkFinished);
        ASSERT_TRUE(updater.checkInBackground(QDateTime::currentDateTimeUtc()));
        // It runs in the background: the menu command stays available.
        EXPECT_TRUE(updater.canCheckForUpdates());
        // The signal comes even when nothing is shown, so it, and not the presenter, marks the end
        // of a background check.
        ASSERT_TRUE(finished.wait(5000));
        EXPECT_EQ(server.requests, 1);
        EXPECT_EQ(shown.size(), c.shown) << c.body.constData();
    }
}

TEST(Updater, TheStartUpCheckRunsAtMostOnceADayAndNeverWithoutAFeed)
{
    FeedServer server(R"({"version": "1.4.0"})");
    MemoryKeyValueStore store;
    const QDateTime monday(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    {
        // It shares the store with the updater below. Had this refused check been recorded as
        // Monday's, the first start-up there would be refused too.
        Updater noFeed(store, QStringLiteral("1.4.0"));
        EXPECT_FALSE(noFeed.checkInBackground(monday));
    }
    Updater updater(store, QStringLiteral("1.4.0"), server.url());
    updater.setPresenter([](const Updater::Result&) {});
    QSignalSpy finished(&updater, &Updater::checkFinished);
    // Waits for each started check to finish before returning, so a later refusal comes from the
    // date and not from a check still running.
    const auto startUp = [&](const QDateTime& at) {
        if (!updater.checkInBackground(at))
            return false;
        EXPECT_TRUE(finished.wait(5000));
        return true;
    };
    EXPECT_TRUE(startUp(monday));
    // The day is measured from the last check that ran: 23 hours later is too soon, exactly 24
    // hours is enough.
    EXPECT_FALSE(startUp(monday.addSecs(23 * 3600)));
    EXPECT_TRUE(startUp(monday.addSecs(24 * 3600)));
    // A clock set back before the last check does not silence the checks for good.
    EXPECT_TRUE(startUp(monday.addDays(-30)));
    // Monday, a day later and the clock set back make three; the refused start must not reach the
    // server.
    EXPECT_EQ(server.requests, 3);
}

// The player's question joins the fetch already running instead of starting another: one request,
// one answer. The answer is "up to date", which a start-up check alone would keep to itself, so it
// must now count as asked for.
TEST(Updater, AskingWhileTheStartUpCheckRunsShowsItsAnswer)
{
    FeedServer server(R"({"version": "1.4.0"})");
    MemoryKeyValueStore store;
    Updater updater(store, QStringLiteral("1.4.0"), server.url());
    std::vector<Updater::Result> shown;
    updater.setPresenter([&](const Updater::Result& r) { shown.push_back(r); });
    QSignalSpy finished(&updater, &Updater::checkFinished);
    ASSERT_TRUE(updater.checkInBackground(QDateTime::currentDateTimeUtc()));
    updater.checkForUpdates();
    EXPECT_FALSE(updater.canCheckForUpdates());
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(server.requests, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, Kind::upToDate);
    EXPECT_TRUE(updater.canCheckForUpdates());
}

TEST(Updater, VersionsCompareNumberByNumber)
{
    struct Case {
        const char *a, *b;
        int order;
    };
    // Missing numbers count as zero and a suffix such as "-beta" is ignored, so both those pairs
    // are equal. The first differing number decides, however many follow: 0.1.0 is below 0.2, and
    // 10 is above 9.9.9.
    for (const Case& c : {Case{"1.10", "1.9", 1}, Case{"1.4", "1.4.0", 0}, Case{"0.1.0", "0.2", -1},
                          Case{"2.0-beta", "2.0", 0}, Case{"10", "9.9.9", 1}}) {
        EXPECT_EQ(Updater::compareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.order)
            << c.a << " vs " << c.b;
    }
}

} // namespace
