// Every screen whole in every look, language and window size from 520 × 700
// up: no visible widget reaches outside the window or outside the part of its
// parents that shows (a scroll area's content may run on downward, never
// sideways), no text is drawn beyond its box and no two texts of one layer
// run into each other (a card's texts may stand over the screen's).
#include "readable_screens.h"
#include "session/localization.h"
#include "ui/kit/face_cache.h"
#include "ui/kit/overlay.h"
#include "ui/modes/endless_overlay.h"

#include <QAbstractScrollArea>
#include <gtest/gtest.h>

namespace {

using readable::describe;

// The part of `root` in which `widget` can show, in root coordinates. Inside a
// scroll area's viewport the content may run on vertically without limit.
QRectF visibleArea(const QWidget* widget, const QWidget* root)
{
    constexpr qreal FAR = 1e7;
    QRectF area(-FAR, -FAR, 2 * FAR, 2 * FAR);
    bool vertical = true;
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        QRectF r(QPointF(w->mapTo(root, QPoint(0, 0))), QSizeF(w->size()));
        const auto* scroll = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
        if (scroll && scroll->viewport() == w)
            vertical = false;
        if (!vertical)
            r = QRectF(r.left(), -FAR, r.width(), 2 * FAR);
        area &= r;
        if (w == root)
            break;
    }
    return area;
}

// Widgets that reach outside the part of the window they can show in.
QStringList outside(const QWidget& root)
{
    constexpr qreal SLACK = 1;
    QStringList faults;
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&root) || w->size().isEmpty())
            continue;
        const QRectF r(QPointF(w->mapTo(&root, QPoint(0, 0))), QSizeF(w->size()));
        const QRectF area = visibleArea(w, &root).adjusted(-SLACK, -SLACK, SLACK, SLACK);
        if (!area.contains(r)) {
            faults << QStringLiteral("%1 at (%2,%3 %4x%5) outside (%6,%7 %8x%9)")
                          .arg(describe(w))
                          .arg(r.x())
                          .arg(r.y())
                          .arg(r.width())
                          .arg(r.height())
                          .arg(area.x())
                          .arg(area.y())
                          .arg(area.width())
                          .arg(area.height());
        }
    }
    return faults;
}

QStringList cutTexts(QWidget& root)
{
    std::vector<readable::PlacedText> texts;
    readable::paint(root, true, &texts);
    QStringList faults;
    for (const auto& t : texts) {
        if (t.cut)
            faults << QStringLiteral("text \"%1\" of %2 does not fit its box").arg(t.text, t.widget);
    }
    return faults;
}

// The layer a text stands on: a card's layer over the screen, or the window. Texts of a card may stand
// over the screen's own.
const QWidget* layerOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const kit::Overlay*>(w) || qobject_cast<const modes::EndlessOverlay*>(w))
            return w;
    }
    return widget ? widget->window() : nullptr;
}

QStringList overlappingTexts(QWidget& root)
{
    constexpr qreal SLACK = 2;
    std::vector<readable::PlacedText> texts;
    kit::FaceCache::setCaching(false); // captions on cached faces are texts of the screen too
    readable::paint(root, true, &texts);
    kit::FaceCache::setCaching(true);
    QStringList faults;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const auto& a = texts[i];
            const auto& b = texts[j];
            if (a.text.trimmed().isEmpty() || b.text.trimmed().isEmpty() ||
                layerOf(a.source) != layerOf(b.source))
                continue;
            const QRectF common =
                a.box.adjusted(SLACK, SLACK, -SLACK, -SLACK) & b.box.adjusted(SLACK, SLACK, -SLACK, -SLACK);
            if (!common.isEmpty())
                faults << QStringLiteral("text \"%1\" of %2 runs into \"%3\" of %4")
                              .arg(a.text, a.widget, b.text, b.widget);
        }
    }
    return faults;
}

TEST(ScreenLayout, EveryScreenFitsTheWindowInEveryLookLanguageAndSize)
{
    const QSize sizes[] = {{520, 700}, {760, 900}};
    uitest::ReduceMotionScope still(true);
    for (const readable::Screen& screen : readable::screens()) {
        for (Look look : looks::ALL) {
            for (std::string_view code : l10n::LANGUAGES) {
                const QString language = QString::fromLatin1(code.data(), qsizetype(code.size()));
                for (QSize size : sizes) {
                    readable::BuiltScreen built = readable::show(screen, language, look, size);
                    QStringList faults =
                        outside(*built.widget) + cutTexts(*built.widget) + overlappingTexts(*built.widget);
                    faults.removeDuplicates();
                    const auto raw = looks::rawValue(look);
                    EXPECT_TRUE(faults.isEmpty())
                        << screen.name << ", " << raw << ", " << code << ", " << size.width() << "x"
                        << size.height() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
                    // Pictures of the narrow window in a long language and in Japanese, for review.
                    if (size.width() == 520 && (code == "fr" || code == "ja"))
                        apptest::saveScreen(*built.widget, QStringLiteral("layout_%1_%2_%3_520")
                                                               .arg(QLatin1String(screen.name),
                                                                    apptest::lookName(look), language));
                }
            }
        }
    }
}

} // namespace
