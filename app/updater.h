// The update checks. A small JSON feed, {"version": "1.2.0", "notes": "...",
// "url": "https://..."}, is fetched from the feed address: the one stored
// under FEED_KEY when set, else the one the build was given (none by default:
// a game installed from a distribution's package is updated with it). The
// feed's version is compared with this build's. It never downloads or runs
// anything: a newer version is announced with its notes and the address to
// get it from.
//
// A check runs on request (the menu command, whose result always shows) or
// at start-up in the background, at most once a day, when a feed is set; the
// background check speaks up only when a newer version exists, and a request
// made while it runs turns it into a requested one.
//
// Every check answers within its deadline, counted from the moment it starts,
// so the name lookup and the connection count too; a reply is read as it
// arrives and dropped as soon as it grows past the feed's size cap, and a
// failure is told in the player's language, never with the network layer's
// own text. What the feed says is shown without its text-direction controls,
// which could make an address read as another.
//
// canCheckForUpdates is false while a requested check runs. All of the
// updater's state is written on the thread it lives on (the main thread); a
// network reply is handled there too.
#pragma once

#include "session/scheduler.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

class KeyValueStore;
class QNetworkAccessManager;
class QNetworkReply;
class QWidget;

class Updater : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
  public:
    static constexpr const char* FEED_KEY = "updates.feedUrl";
    static constexpr const char* LAST_CHECK_KEY = "updates.lastCheck";
    static constexpr qint64 CHECK_INTERVAL_SECONDS = 24 * 60 * 60;
    static constexpr qint64 MAX_FEED_BYTES = 64 * 1024;
    static constexpr int TIMEOUT_MS = 15000;
    // The longest a whole check may take, however slowly the feed arrives.
    static constexpr std::chrono::milliseconds DEADLINE{20000};
    // When a check still under way is given up: the event loop's timers may
    // fire up to 5% late, and the answer must still be with the player by the
    // deadline.
    static constexpr std::chrono::milliseconds GIVE_UP{18500};
    // Longer version texts are no version.
    static constexpr qsizetype MAX_VERSION_CHARS = 40;
    static constexpr qsizetype MAX_NOTES_CHARS = 2000;
    static constexpr qsizetype MAX_URL_CHARS = 2000;

    struct Result {
        enum class Kind { noSource, upToDate, available, failed };
        Kind kind = Kind::noSource;
        QString latest;  // the feed's version
        QString notes;   // what the feed says about it
        QString url;     // where to get it, as the feed gives it
        QString problem; // why a check failed
    };
    // Shows a result; the default puts up a dialog over the given window.
    using Presenter = std::function<void(const Result&)>;

    // `builtInFeed` is the build's feed address, empty for none.
    Updater(KeyValueStore& store, QString currentVersion, QString builtInFeed = {},
            QObject* parent = nullptr);
    ~Updater() override;

    // Only a requested check under way stops another.
    bool canCheckForUpdates() const { return !m_running || m_quiet; }
    void setPresenter(Presenter presenter) { m_presenter = std::move(presenter); }
    void setDialogParent(QWidget* parent) { m_dialogParent = parent; }
    // The clock that gives a check up (the application's by default).
    void setClock(Scheduler& clock) { m_clock = &clock; }

    // The feed address in force: the stored one, else the build's; empty for none.
    QString feedAddress() const;
    bool hasFeed() const { return !feedAddress().isEmpty(); }
    // This build's version, as the update dialog states it.
    const QString& currentVersion() const { return m_version; }

    // Starts a check; the result reaches the presenter and checkFinished().
    void checkForUpdates();
    // The start-up check: only with a feed, at most once a day (by the stored
    // time of the last one), presenting nothing unless a newer version exists.
    // Returns whether a check started.
    bool checkInBackground(const QDateTime& now);

    // -1, 0 or 1 as a is older than, the same as or newer than b ("1.10" is newer than "1.9").
    static int compareVersions(const QString& a, const QString& b);
    // The result for a feed's bytes, given this build's version.
    static Result readFeed(const QByteArray& bytes, const QString& currentVersion);
    // The dialog's text for a result.
    static QString describe(const Result& result, const QString& currentVersion);

  Q_SIGNALS:
    void canCheckForUpdatesChanged(bool can);
    void checkFinished(const Updater::Result& result);

  private:
    void announceCanCheck();
    void startCheck(const QString& address);
    void finish(const Result& result);
    void watchReply(QNetworkReply* reply);
    void giveUp();
    void readArrived(QNetworkReply* reply);
    void replyFinished(QNetworkReply* reply);
    static void stop(QNetworkReply* reply, const char* why);
    void showDialog(const Result& result);

    KeyValueStore& m_store;
    QString m_version;
    QString m_builtInFeed;
    std::unique_ptr<QNetworkAccessManager> m_network;
    Scheduler* m_clock;
    TaskHandle m_giveUp;
    QPointer<QNetworkReply> m_reply; // the running check's
    QByteArray m_body;               // the running check's reply so far
    Presenter m_presenter;
    QWidget* m_dialogParent = nullptr;
    bool m_running = false;
    bool m_quiet = false; // the running check shows only a newer version
};
