// The "Check for Updates…" command. On request only — never on its own — it
// fetches a small JSON feed, {"version": "1.2.0", "notes": "...",
// "url": "https://..."}, from the address stored under FEED_KEY, compares the
// feed's version with this build's and shows the answer in a dialog. It never
// downloads or runs anything: a newer version is announced with its notes and
// the address to get it from. With no address stored the dialog says that no
// update source is set.
//
// canCheckForUpdates is false while a check runs. All of the updater's state
// is written on the thread it lives on (the main thread); a network reply is
// handled there too.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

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
    static constexpr qint64 MAX_FEED_BYTES = 64 * 1024;
    static constexpr int TIMEOUT_MS = 15000;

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

    Updater(KeyValueStore& store, QString currentVersion, QObject* parent = nullptr);
    ~Updater() override;

    bool canCheckForUpdates() const { return m_canCheck; }
    void setPresenter(Presenter presenter) { m_presenter = std::move(presenter); }
    void setDialogParent(QWidget* parent) { m_dialogParent = parent; }

    // Starts a check; the result reaches the presenter and checkFinished().
    void checkForUpdates();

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
    void setCanCheck(bool can);
    void finish(const Result& result);
    void replyFinished(QNetworkReply* reply);
    void showDialog(const Result& result);

    KeyValueStore& m_store;
    QString m_version;
    std::unique_ptr<QNetworkAccessManager> m_network;
    Presenter m_presenter;
    QWidget* m_dialogParent = nullptr;
    bool m_canCheck = true;
};
