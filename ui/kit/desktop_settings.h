// The desktop's own reduce-motion and text-size preferences, the stand-in for
// the platform's accessibility settings. GNOME keeps them in gsettings
// (org.gnome.desktop.interface enable-animations and text-scaling-factor),
// KDE in kdeglobals ([KDE] AnimationDurationFactor, [General] font). They are
// read at start-up without holding it up (gsettings runs as a background
// process, the file is read from the event loop) and followed while the game
// runs (gsettings monitor, a watch on the file); until they arrive the
// defaults hold (motion on, the default text size).
//
// The environment overrides the desktop: CORVANDELLE_REDUCE_MOTION=1 or 0,
// and CORVANDELLE_TEXT_SIZE set to a category name (xLarge, xxLarge, ...).
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace kit {

// The text-size categories, smallest to largest; `large` is the default.
enum class TextSize { xSmall, small, medium, large, xLarge, xxLarge, xxxLarge, ax1, ax2, ax3, ax4, ax5 };

// What one desktop says; absent where it says nothing.
struct DesktopPreferences {
    std::optional<bool> reduceMotion;
    std::optional<double> textScale; // 1 = the desktop's default text size
};

namespace desktop {

// The answer of `gsettings get org.gnome.desktop.interface enable-animations`.
std::optional<bool> reduceMotionFromGnome(const QString& answer);
// The answer of `gsettings get org.gnome.desktop.interface text-scaling-factor`.
std::optional<double> textScaleFromGnome(const QString& answer);
// One line of `gsettings monitor org.gnome.desktop.interface`, "key: value".
DesktopPreferences fromGnomeMonitor(const QString& line);
// The text of a kdeglobals file.
DesktopPreferences fromKdeGlobals(const QString& text);
// The category nearest to a text scale.
TextSize textSizeForScale(double scale);
std::optional<TextSize> textSizeFromName(const QString& name);

} // namespace desktop

// The text-size category in force: the desktop's, kept inside the range the
// style in force shows (StyleSource::textSizeRange).
TextSize textSize();
void setTextSize(TextSize size);
// The help screen's cards stack from this category up.
inline bool largeText()
{
    return textSize() >= TextSize::xxLarge;
}

class DesktopSettings : public QObject {
    Q_OBJECT
  public:
    static DesktopSettings& shared();

    // Starts reading the desktop's preferences; returns at once.
    void load();
    // Applies what a desktop said, less what the environment overrides.
    void apply(const DesktopPreferences& preferences);

  Q_SIGNALS:
    // Reduce motion or the text size may have changed.
    void changed();

  private:
    void readKde(const QString& path);
    void watchGnome();
    void askGnome(const QString& key, std::function<void(const QString&)> onAnswer);
};

} // namespace kit
