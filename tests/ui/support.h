// Shared helpers of the interface tests: scoped process-wide settings (look,
// language, reduced motion, animation clock), looks and languages to run a
// check in, swatch images saved for review,
// pixel probes and a drag made of real mouse events.
#pragma once

#include "session/language.h"
#include "session/look.h"
#include "session/scheduler.h"
#include "ui/kit/clock.h"
#include "ui/kit/motion.h"
#include "ui/kit/tick_source.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QString>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace uitest {

// A scheduler's repeating tasks as a timeline's ticks, so a test moves a timeline with a virtual clock.
class SchedulerTicks final : public kit::TickSource {
  public:
    explicit SchedulerTicks(Scheduler& scheduler) : m_scheduler(scheduler) {}
    std::function<void()> repeat(QObject* owner, int ms, std::function<void()> tick) override
    {
        return [task = m_scheduler.repeat(owner, ms, std::move(tick))]() mutable { task.cancel(); };
    }

  private:
    Scheduler& m_scheduler;
};

// Sets the look for one scope and restores the previous one.
class LookScope {
  public:
    explicit LookScope(Look look) : m_previous(currentLook()) { setCurrentLook(look); }
    ~LookScope() { setCurrentLook(m_previous); }
    LookScope(const LookScope&) = delete;
    LookScope& operator=(const LookScope&) = delete;

  private:
    Look m_previous;
};

// Sets the language for one scope and restores the previous one, also when a
// failed assertion leaves the test early.
class LanguageScope {
  public:
    explicit LanguageScope(std::string code) : m_previous(currentLanguage())
    {
        setCurrentLanguage(std::move(code));
    }
    ~LanguageScope() { setCurrentLanguage(m_previous); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

  private:
    std::string m_previous;
};

class ReduceMotionScope {
  public:
    explicit ReduceMotionScope(bool on) : m_previous(kit::reduceMotion()) { kit::setReduceMotion(on); }
    ~ReduceMotionScope() { kit::setReduceMotion(m_previous); }
    ReduceMotionScope(const ReduceMotionScope&) = delete;
    ReduceMotionScope& operator=(const ReduceMotionScope&) = delete;

  private:
    bool m_previous;
};

// Makes `clock` the animation clock for one scope; the clock that was in use
// before (the wall clock or another test clock) comes back afterwards.
class ClockScope {
  public:
    explicit ClockScope(kit::Clock& clock)
        : m_previous(dynamic_cast<kit::WallClock*>(&kit::defaultClock()) ? nullptr : &kit::defaultClock())
    {
        kit::setDefaultClock(&clock);
    }
    ~ClockScope() { kit::setDefaultClock(m_previous); }
    ClockScope(const ClockScope&) = delete;
    ClockScope& operator=(const ClockScope&) = delete;

  private:
    kit::Clock* m_previous;
};

inline QString lookName(Look look)
{
    const auto raw = looks::rawValue(look);
    return QString::fromLatin1(raw.data(), qsizetype(raw.size()));
}

// One look in one language: the unit picture checks over many of both run in, so a test runner can
// spread them over its processes.
struct LookAndLanguage {
    Look look;
    const char* language;
};

inline std::vector<LookAndLanguage> everyLookIn(std::initializer_list<const char*> languages)
{
    std::vector<LookAndLanguage> all;
    for (const char* language : languages)
        for (Look look : looks::ALL)
            all.push_back({look, language});
    return all;
}

// "young_de", for a parameterised test's name.
inline std::string nameOf(const LookAndLanguage& param)
{
    return std::string(looks::rawValue(param.look)) + "_" + param.language;
}

inline void PrintTo(const LookAndLanguage& param, std::ostream* out)
{
    *out << nameOf(param);
}

inline QImage canvas(int w, int h, QColor fill = QColor(40, 44, 60))
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

// Saves a swatch under the build's screens folder for a person to look at.
// A widget and its children rendered over a transparent picture of its size.
inline QImage renderedOnClear(QWidget& widget)
{
    QImage img(widget.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    widget.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

inline void saveScreen(const QImage& image, const QString& name)
{
    QDir().mkpath(QStringLiteral(CORVANDELLE_SCREENS_DIR));
    image.save(QStringLiteral(CORVANDELLE_SCREENS_DIR "/") + name + QStringLiteral(".png"));
}

// A real press, moves and release along a straight line between two points of a widget.
inline void drag(QWidget* widget, QPointF from, QPointF to, int steps = 8)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from.toPoint());
    for (int k = 1; k <= steps; ++k) {
        const QPointF at = from + (to - from) * (double(k) / steps);
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    }
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to.toPoint());
}

// The largest difference of one channel between two pictures (255 when their sizes differ).
inline int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 255;
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}

inline int alphaAt(const QImage& img, int x, int y)
{
    return qAlpha(img.pixel(x, y));
}

// Records the region of every paint event a widget receives.
class PaintRegions : public QObject {
  public:
    explicit PaintRegions(QWidget* widget) { widget->installEventFilter(this); }
    std::vector<QRegion> regions;

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

inline qint64 area(const QRegion& region)
{
    qint64 sum = 0;
    for (const QRect& r : region)
        sum += qint64(r.width()) * r.height();
    return sum;
}

// Whether `region` covers all of `rect` (QRegion::contains only tells whether they meet).
inline bool covers(const QRegion& region, const QRectF& rect)
{
    return (QRegion(rect.toAlignedRect()) - region).isEmpty();
}

} // namespace uitest
