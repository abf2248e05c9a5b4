// Reading the desktop's reduce-motion and text-size preferences.
#include "ui/kit/desktop_settings.h"

#include "ui/kit/motion.h"
#include "ui/kit/style_source.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <sys/prctl.h>

namespace kit {
namespace {

// Turns the desktop's motion and text-size preferences into the kit's own state. load() either
// reads and watches KDE's settings file or asks gsettings for the present values and then follows
// its monitor. The parsers in the desktop namespace turn that text into DesktopPreferences, where
// an empty field means nothing was learnt, and apply() stores what is present and emits changed().
// Values from the environment take precedence over the desktop's. The chosen size lives in
// g_textSize, which textSize() limits to the style's range on each read.
constexpr const char* MOTION_VARIABLE = "CORVANDELLE_REDUCE_MOTION";
constexpr const char* TEXT_SIZE_VARIABLE = "CORVANDELLE_TEXT_SIZE";
constexpr int GSETTINGS_TIMEOUT_MS = 5000;
// KDE's default interface font is 10 points.
constexpr double KDE_DEFAULT_POINTS = 10;

// The table's order is part of its meaning: an index into it is cast straight to TextSize, so rows
// and enum values must stay in step.
struct Category {
    const char* name;
    double scale; // body text size relative to the default category's
};

// Body text sizes 14 … 53 points over the default 17, category by category.
constexpr std::array<Category, 12> CATEGORIES = {{{"xSmall", 14 / 17.0},
                                                  {"small", 15 / 17.0},
                                                  {"medium", 16 / 17.0},
                                                  {"large", 1.0},
                                                  {"xLarge", 19 / 17.0},
                                                  {"xxLarge", 21 / 17.0},
                                                  {"xxxLarge", 23 / 17.0},
                                                  {"ax1", 28 / 17.0},
                                                  {"ax2", 33 / 17.0},
                                                  {"ax3", 40 / 17.0},
                                                  {"ax4", 47 / 17.0},
                                                  {"ax5", 53 / 17.0}}};

// Holds the size as chosen, before any limit; read it through textSize(), which loads the
// environment first and clamps.
TextSize g_textSize = TextSize::large;
bool g_textSizeFromEnvironment = false;

// The value of one key in one [section] of an INI-like text.
std::optional<QString> iniValue(const QString& text, const QString& section, const QString& key)
{
    // Stays empty until the first header, so keys above it belong to no named section. The first
    // match wins, and names are compared with case.
    QString current;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = line.mid(1, line.size() - 2);
            continue;
        }
        // Splits at the first equals sign, so a value may contain more of them; a line that starts
        // with one has no key and is skipped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (current == section && eq > 0 && line.left(eq).trimmed() == key)
            return line.mid(eq + 1).trimmed();
    }
    return std::nullopt;
}

} // namespace

namespace desktop {

// The setting says animations are on while the result says motion is reduced, so the answer is
// inverted: "true" gives false. Any other text gives nullopt, which apply() leaves alone.
std::optional<bool> reduceMotionFromGnome(const QString& answer)
{
    const QString word = answer.trimmed();
    if (word == QLatin1String("true"))
        return false;
    if (word == QLatin1String("false"))
        return true;
    return std::nullopt;
}

std::optional<double> textScaleFromGnome(const QString& answer)
{
    // gsettings prints a double, with "@d " before it on some versions.
    QString word = answer.trimmed();
    if (word.startsWith(QLatin1String("@d ")))
        word = word.mid(3);
    bool ok = false;
    const double scale = word.toDouble(&ok);
    // Values out of range are dropped, not clamped: "1.25" gives 1.25, but "4.0" gives nothing and
    // the current size stays.
    if (!ok || !std::isfinite(scale) || scale < 0.5 || scale > 3.0)
        return std::nullopt;
    return scale;
}

DesktopPreferences fromGnomeMonitor(const QString& line)
{
    DesktopPreferences prefs;
    // A line such as "text-scaling-factor: 1.25" is split at its first colon. At most one field
    // gets filled, and other keys leave both empty.
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return prefs;
    const QString key = line.left(colon).trimmed();
    const QString value = line.mid(colon + 1);
    if (key == QLatin1String("enable-animations"))
        prefs.reduceMotion = reduceMotionFromGnome(value);
    else if (key == QLatin1String("text-scaling-factor"))
        prefs.textScale = textScaleFromGnome(value);
    return prefs;
}

DesktopPreferences fromKdeGlobals(const QString& text)
{
    DesktopPreferences prefs;
    if (const auto factor =
            iniValue(text, QStringLiteral("KDE"), QStringLiteral("AnimationDurationFactor"))) {
        bool ok = false;
        const double value = factor->toDouble(&ok);
        // Only a factor of exactly 0 asks for reduced motion; 0.5 gives false, and a negative or
        // unreadable one gives no preference.
        if (ok && std::isfinite(value) && value >= 0)
            prefs.reduceMotion = value == 0;
    }
    // font=Family,pointSize,pixelSize,...
    if (const auto font = iniValue(text, QStringLiteral("General"), QStringLiteral("font"))) {
        const QStringList parts = font->split(QLatin1Char(','));
        bool ok = false;
        // With no second part, ok stays false and the font is ignored. "Sans,12" gives 12 / 10 =
        // 1.2.
        const double points = parts.size() > 1 ? parts[1].toDouble(&ok) : 0;
        if (ok && points >= 4 && points <= 40)
            prefs.textScale = points / KDE_DEFAULT_POINTS;
    }
    return prefs;
}

TextSize textSizeForScale(double scale)
{
    // Starts from large, the default at index 3, and moves only to a strictly nearer category. A
    // scale of 1.25 lies 0.015 from xxLarge (21 / 17) and 0.10 from xxxLarge (23 / 17), so it
    // gives xxLarge.
    std::size_t best = 3;
    for (std::size_t i = 0; i < CATEGORIES.size(); ++i) {
        if (std::abs(CATEGORIES[i].scale - scale) < std::abs(CATEGORIES[best].scale - scale))
            best = i;
    }
    return TextSize(best);
}

std::optional<TextSize> textSizeFromName(const QString& name)
{
    // Case and surrounding spaces don't matter, so " AX1 " matches "ax1". An unset variable
    // arrives as an empty string and matches no row.
    for (std::size_t i = 0; i < CATEGORIES.size(); ++i) {
        if (name.trimmed().compare(QLatin1String(CATEGORIES[i].name), Qt::CaseInsensitive) == 0)
            return TextSize(i);
    }
    return std::nullopt;
}

} // namespace desktop

TextSize textSize()
{
    // The static's initialiser reads the environment on the first call only; later changes to the
    // variable have no effect.
    static const bool read = [] {
        if (const auto size = desktop::textSizeFromName(qEnvironmentVariable(TEXT_SIZE_VARIABLE))) {
            g_textSize = *size;
            g_textSizeFromEnvironment = true;
        }
        return true;
    }();
    Q_UNUSED(read);
    // The limit is applied on reading and g_textSize is left whole, so a style with a wider range
    // gets the full choice back.
    const auto [smallest, largest] = styleSource().textSizeRange();
    return std::clamp(g_textSize, smallest, largest);
}

// Emits no changed(). A later desktop answer replaces this size unless the environment had set
// one.
void setTextSize(TextSize size)
{
    textSize(); // the environment is read first, so a later set wins
    g_textSize = size;
}

DesktopSettings& DesktopSettings::shared()
{
    static DesktopSettings settings;
    return settings;
}

void DesktopSettings::apply(const DesktopPreferences& preferences)
{
    bool any = false;
    if (preferences.reduceMotion && !qEnvironmentVariableIsSet(MOTION_VARIABLE)) {
        setReduceMotion(*preferences.reduceMotion);
        any = true;
    }
    // Called for its side effect: g_textSizeFromEnvironment means nothing until the environment
    // has been read.
    textSize();
    if (preferences.textScale && !g_textSizeFromEnvironment) {
        g_textSize = desktop::textSizeForScale(*preferences.textScale);
        any = true;
    }
    // One signal covers both preferences, and it is sent even when the new value equals the old.
    if (any)
        Q_EMIT changed();
}

// Call it once: each call adds another watcher or another set of processes.
void DesktopSettings::load()
{
    // The variable may list several names separated by colons, hence a search within it.
    if (qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QLatin1String("KDE"), Qt::CaseInsensitive)) {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        const QString path = QDir(config).filePath(QStringLiteral("kdeglobals"));
        // A small file: read from the event loop, once start-up has drawn, and again when it changes.
        QTimer::singleShot(0, this, [this, path] { readKde(path); });
        auto* watcher = new QFileSystemWatcher({path}, this);
        connect(watcher, &QFileSystemWatcher::fileChanged, this, [this, watcher, path] {
            readKde(path);
            // KDE replaces the file whole, which ends the watch on the old one.
            if (!watcher->files().contains(path))
                watcher->addPath(path);
        });
        return;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty())
        return;
    // Each query fills one field and leaves the other empty, so the answers may arrive in either
    // order without undoing each other.
    askGnome(QStringLiteral("enable-animations"), [this](const QString& answer) {
        apply({desktop::reduceMotionFromGnome(answer), std::nullopt});
    });
    askGnome(QStringLiteral("text-scaling-factor"), [this](const QString& answer) {
        apply({std::nullopt, desktop::textScaleFromGnome(answer)});
    });
    // The monitor reports only changes, which is why the present values are asked for separately
    // above.
    watchGnome();
}

void DesktopSettings::readKde(const QString& path)
{
    // If the file can't be opened, the current preferences stay. At most 1 MiB is read.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        apply(desktop::fromKdeGlobals(QString::fromUtf8(file.read(1 << 20))));
}

void DesktopSettings::watchGnome()
{
    auto* monitor = new QProcess(this);
    connect(monitor, &QProcess::readyReadStandardOutput, this, [this, monitor] {
        // Output can arrive in fragments; an unfinished line stays in the process's buffer until
        // the rest comes.
        while (monitor->canReadLine())
            apply(desktop::fromGnomeMonitor(QString::fromUtf8(monitor->readLine(256))));
    });
    connect(monitor, &QProcess::finished, monitor, &QObject::deleteLater);
    // The watch lives as long as the game; it ends with it.
    connect(qApp, &QCoreApplication::aboutToQuit, monitor, [monitor] {
        // Waits up to a second for the killed process to end, so that its QProcess isn't destroyed
        // while it still runs.
        monitor->kill();
        monitor->waitForFinished(1000);
    });
    // Should the game die without quitting, the watch goes with it.
    monitor->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    monitor->start(QStringLiteral("gsettings"),
                   {QStringLiteral("monitor"), QStringLiteral("org.gnome.desktop.interface")});
}

// Returns at once; onAnswer runs later from the event loop, or not at all if the query fails,
// crashes or is killed by the timeout.
void DesktopSettings::askGnome(const QString& key, std::function<void(const QString&)> onAnswer)
{
    auto* process = new QProcess(this);
    connect(process, &QProcess::finished, this, [process, onAnswer = std::move(onAnswer)](int code) {
        // Deletion waits for the event loop, so the output can still be read below.
        process->deleteLater();
        if (code == 0 && process->exitStatus() == QProcess::NormalExit)
            onAnswer(QString::fromUtf8(process->readAllStandardOutput().left(256)));
    });
    // A process that fails to start never emits finished, so it is released here. After a crash
    // both handlers run, and asking twice for deletion does no harm.
    connect(process, &QProcess::errorOccurred, process, &QObject::deleteLater);
    // A desktop service that hangs must not keep a process around for good.
    QTimer::singleShot(GSETTINGS_TIMEOUT_MS, process, [process] { process->kill(); });
    process->start(QStringLiteral("gsettings"),
                   {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"), key});
}

} // namespace kit
