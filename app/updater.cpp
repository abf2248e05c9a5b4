// Fetching and reading the update feed, and the answer dialog.
#include "app/updater.h"

#include "session/key_value_store.h"
#include "session/localization.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QThread>

namespace {

// The leading number of each dot-separated part; "2-beta" counts as 2.
QList<int> versionParts(const QString& version)
{
    QList<int> parts;
    static const QRegularExpression leadingDigits(QStringLiteral("^\\d+"));
    // A part with no leading digits counts as 0 and keeps its place, so "1.x.3" gives 1, 0, 3. At
    // most nine digits are read: 999999999 still fits an int, so toInt() cannot overflow.
    for (const QString& part : version.trimmed().split(QLatin1Char('.'))) {
        const auto match = leadingDigits.match(part);
        parts.append(match.hasMatch() ? match.captured().left(9).toInt() : 0);
    }
    return parts;
}

// Direction controls would let a feed show text other than what it holds:
// "https://example.org/<U+202E>txt.exe" reads as ".../exe.txt".
bool isDirectionControl(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069);
}

QString withoutDirectionControls(QString text)
{
    text.removeIf(isDirectionControl);
    return text;
}

// An address keeps its controls as the escapes they stand for, so it still reads as the address it is.
QString withDirectionControlsEscaped(const QString& address)
{
    QString out;
    // A control becomes the percent escapes of its UTF-8 bytes: U+202E turns into %E2%80%AE.
    for (const QChar c : address)
        out += isDirectionControl(c) ? QString::fromLatin1(QUrl::toPercentEncoding(QString(c))) : QString(c);
    return out;
}

bool looksLikeVersion(const QString& version)
{
    // Accepts "3", "1.4.2" and "1.4-rc2"; refuses "v1.4", "1..4" and an empty string.
    static const QRegularExpression form(QStringLiteral("^\\d+(\\.\\d+)*([-+][0-9A-Za-z.-]*)?$"));
    return form.match(version.trimmed()).hasMatch();
}

Updater::Result failure(const QString& problem)
{
    Updater::Result r;
    r.kind = Updater::Result::Kind::failed;
    r.problem = problem;
    return r;
}

} // namespace

Updater::Updater(KeyValueStore& store, QString currentVersion, QString builtInFeed, QObject* parent)
    : QObject(parent), m_store(store), m_version(std::move(currentVersion)),
      m_builtInFeed(builtInFeed.trimmed()), m_clock(&Scheduler::main())
{
    m_presenter = [this](const Result& result) { showDialog(result); };
}

Updater::~Updater() = default;

int Updater::compareVersions(const QString& a, const QString& b)
{
    const QList<int> x = versionParts(a);
    const QList<int> y = versionParts(b);
    // The shorter list is padded with zeros, so "1.2" equals "1.2.0". Parts compare as numbers, so
    // "1.10" is newer than "1.9".
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
        const int u = i < x.size() ? x[i] : 0;
        const int v = i < y.size() ? y[i] : 0;
        if (u != v)
            return u < v ? -1 : 1;
    }
    return 0;
}

Updater::Result Updater::readFeed(const QByteArray& bytes, const QString& currentVersion)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return failure(l10n::qtr("updateBadFeed"));
    const QJsonObject feed = doc.object();
    // A missing version, or one that is not a string, becomes an empty string here and fails the
    // form check below. Controls go before trimming, so spaces they enclosed at either end are
    // trimmed too.
    const QString latest =
        withoutDirectionControls(feed.value(QStringLiteral("version")).toString()).trimmed();
    if (latest.size() > MAX_VERSION_CHARS || !looksLikeVersion(latest))
        return failure(l10n::qtr("updateBadFeed"));
    Result r;
    r.latest = latest;
    // Stripped before cutting, so removed controls do not use up the length allowed.
    r.notes = withoutDirectionControls(feed.value(QStringLiteral("notes")).toString()).left(MAX_NOTES_CHARS);
    // An unusable address does not fail the feed: r.url stays empty and describe() leaves its line
    // out.
    const QString address = feed.value(QStringLiteral("url")).toString();
    const QUrl url(address, QUrl::StrictMode);
    // Only a web address is shown; anything else could be mistaken for a command.
    if (address.size() <= MAX_URL_CHARS && url.isValid() &&
        (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
        r.url = withDirectionControlsEscaped(url.toString());
    // An equal or older version in the feed counts as up to date.
    r.kind = compareVersions(r.latest, currentVersion) > 0 ? Result::Kind::available : Result::Kind::upToDate;
    return r;
}

QString Updater::describe(const Result& result, const QString& currentVersion)
{
    // Versions are not numbers, so they follow their labels instead of filling a pattern.
    const QString yours = l10n::qtr("updateYours") + QLatin1Char(' ') + currentVersion;
    const QString gap = QStringLiteral("\n\n");
    switch (result.kind) {
    case Result::Kind::noSource:
        return l10n::qtr("updateNoSource");
    case Result::Kind::upToDate:
        return l10n::qtr("updateUpToDate") + gap + yours;
    case Result::Kind::available: {
        QString text = l10n::qtr("updateAvailable") + gap + l10n::qtr("updateNewest") + QLatin1Char(' ') +
                       result.latest + QLatin1Char('\n') + yours;
        if (!result.notes.isEmpty())
            text += gap + result.notes;
        if (!result.url.isEmpty())
            text += gap + l10n::qtr("updateGetIt") + QLatin1Char(' ') + result.url;
        return text;
    }
    case Result::Kind::failed:
        return l10n::qtr("updateFailed") + gap + result.problem;
    }
    return {};
}

void Updater::announceCanCheck()
{
    // The state is the main thread's: a call from elsewhere is handed over.
    if (QThread::currentThread() != thread()) {
        // The queued call runs in this object's thread, where the check above lets it through to
        // the signal. The state is therefore read when the signal goes out, not when the other
        // thread asked.
        QMetaObject::invokeMethod(
            this, [this] { announceCanCheck(); }, Qt::QueuedConnection);
        return;
    }
    Q_EMIT canCheckForUpdatesChanged(canCheckForUpdates());
}

QString Updater::feedAddress() const
{
    // A stored address of nothing but spaces counts as none, so the built-in feed is used. That
    // may be empty as well, which both callers have to handle.
    const QString stored = m_store.stringValue(QString::fromLatin1(FEED_KEY)).value_or(QString()).trimmed();
    return stored.isEmpty() ? m_builtInFeed : stored;
}

void Updater::checkForUpdates()
{
    if (m_running) {
        // A background check under way answers this request.
        m_quiet = false;
        // finish() looks at m_quiet only when the reply ends, so clearing it is enough to have
        // this result presented whatever it is, without a second request.
        announceCanCheck();
        return;
    }
    m_quiet = false;
    startCheck(feedAddress());
}

bool Updater::checkInBackground(const QDateTime& now)
{
    if (m_running)
        return false;
    const QString address = feedAddress();
    if (address.isEmpty())
        return false;
    const QString key = QString::fromLatin1(LAST_CHECK_KEY);
    // A missing or unreadable date gives an invalid QDateTime, which makes the check due.
    const QDateTime last = QDateTime::fromString(m_store.stringValue(key).value_or(QString()), Qt::ISODate);
    // A last check in the future means the clock was set back: check again.
    if (last.isValid() && last <= now && last.secsTo(now) < CHECK_INTERVAL_SECONDS)
        return false;
    // Noted before the answer, so a start-up that keeps failing still asks once a day.
    m_store.setString(key, now.toUTC().toString(Qt::ISODate));
    // Must be set before startCheck(), which can reach finish() before it returns.
    m_quiet = true;
    startCheck(address);
    // False when startCheck() refused the address and finished at once; true while a request is
    // under way.
    return m_running;
}

void Updater::startCheck(const QString& address)
{
    if (address.isEmpty()) {
        finish(Result{});
        return;
    }
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        finish(failure(l10n::qtr("updateBadSource")));
        return;
    }
    // From here on the deadline runs: setting up the network, the name lookup and the connection count.
    m_giveUp = m_clock->callLater(this, int(GIVE_UP.count()), [this] { giveUp(); });
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    m_running = true;
    // A background check starts unannounced; if the player asks meanwhile, checkForUpdates()
    // announces it.
    if (!m_quiet)
        announceCanCheck();
    QNetworkRequest request(url);
    // This limit catches a transfer that stalls, while m_giveUp bounds the whole check, even one
    // where bytes keep trickling in.
    request.setTransferTimeout(TIMEOUT_MS);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_body.clear();
    m_reply = m_network->get(request);
    watchReply(m_reply);
}

void Updater::giveUp()
{
    if (m_reply)
        stop(m_reply, "timedOut");
}

void Updater::stop(QNetworkReply* reply, const char* why)
{
    // The mark has to come first: abort() emits finished before it returns, and replyFinished()
    // reads the mark during that call. Afterwards m_reply is null and m_body is empty, so callers
    // should not go on using them.
    reply->setProperty(why, true);
    reply->abort();
}

void Updater::watchReply(QNetworkReply* reply)
{
    // Read as it arrives, so no more than the cap is ever held.
    reply->setReadBufferSize(MAX_FEED_BYTES + 1);
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        // Without a Content-Length header this reads 0 and passes; the count in readArrived() then
        // enforces the cap.
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > MAX_FEED_BYTES)
            stop(reply, "tooLarge");
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { readArrived(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { replyFinished(reply); });
}

void Updater::readArrived(QNetworkReply* reply)
{
    // One byte beyond the cap is let in to tell "full" from "too much". With a cap of 100 and 90
    // bytes held, up to 11 are read, and a total of 101 stops the reply.
    m_body += reply->read(MAX_FEED_BYTES + 1 - m_body.size());
    if (m_body.size() > MAX_FEED_BYTES)
        stop(reply, "tooLarge");
}

void Updater::replyFinished(QNetworkReply* reply)
{
    m_giveUp.cancel();
    m_reply = nullptr;
    // This runs inside the reply's own signal, so it cannot be deleted on the spot.
    reply->deleteLater();
    // Collects bytes still waiting in the reply. This can itself mark the reply as too large,
    // which is why that property is read again below.
    if (!reply->property("tooLarge").toBool() && !reply->property("timedOut").toBool())
        readArrived(reply);
    const QByteArray body = std::exchange(m_body, {});
    // Stopped replies are sorted out before the HTTP status is looked at: one aborted after its
    // headers came has a valid status and an error, and would otherwise be reported as a bad feed.
    // The transfer timeout sets no property and shows up as OperationCanceledError.
    if (reply->property("tooLarge").toBool())
        finish(failure(l10n::qtr("updateTooLarge")));
    else if (reply->property("timedOut").toBool() || reply->error() == QNetworkReply::OperationCanceledError)
        finish(failure(l10n::qtr("updateTimedOut")));
    else if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() &&
             reply->error() != QNetworkReply::NoError)
        finish(failure(l10n::qtr("updateBadFeed"))); // the server answered, but with no feed
    else if (reply->error() != QNetworkReply::NoError)
        finish(failure(l10n::qtr("updateUnreachable")));
    else
        finish(readFeed(body, m_version));
}

void Updater::finish(const Result& result)
{
    // Copied before the reset, since the presenter's condition below still needs it. The flags are
    // cleared before the signals, so a listener finds the updater idle and may start another
    // check.
    const bool quiet = m_quiet;
    m_running = m_quiet = false;
    announceCanCheck();
    Q_EMIT checkFinished(result);
    // A quiet check presents only a newer version; checkFinished has reported the other outcomes
    // too.
    if (m_presenter && (!quiet || result.kind == Result::Kind::available))
        m_presenter(result);
}

void Updater::showDialog(const Result& result)
{
    auto* box = new QMessageBox(
        result.kind == Result::Kind::failed ? QMessageBox::Warning : QMessageBox::Information,
        l10n::qtr("checkForUpdates"), describe(result, m_version), QMessageBox::Ok, m_dialogParent);
    box->setObjectName(QStringLiteral("updateDialog"));
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so finish() does not wait for the player, and the box deletes itself
    // when closed.
    box->open();
}
