// The blur, done again only for a changed part of the source.
#include "ui/kit/still_blur_effect.h"

#include "ui/kit/exp_blur.h"
#include "ui/kit/image_buffers.h"
#include "ui/kit/paint_bands.h"
#include "ui/kit/text_observed.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QThreadPool>
#include <QWidget>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace kit {
namespace {

// Room around the source in case the blur draws past its padded edge.
constexpr int ROOM = 8;
// Sizes of pictures kept for the next blur: a screen blurs up to three parts of itself under a card (the
// Endless screen its play area, header and boosters), and the puzzle screen its column.
constexpr std::size_t KEPT_SIZES = 4;
// The most still renders in a row a widget that keeps asking for repaints waits before it is filed again.
constexpr int MOST_FILE_AFTER = 64;

// The part of the window being repainted, in the painter's logical coordinates; the whole `area` when
// the painter does not say.
QRect repaintedPart(const QPainter& painter, const QRect& area)
{
    const QPaintEngine* engine = painter.paintEngine();
    const QRegion clip = engine ? engine->systemClip() : QRegion();
    if (clip.isEmpty())
        return area;
    return painter.deviceTransform().inverted().mapRect(clip.boundingRect()).intersected(area);
}

// Copies `rect` (device pixels) of `from` into `to`, both of one size and 32-bit format.
void copyRect(const QImage& from, QImage& to, const QRect& rect)
{
    const auto bytes = std::size_t(rect.width()) * 4;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        std::memcpy(to.scanLine(y) + std::size_t(rect.left()) * 4, from.constScanLine(y) + rect.left() * 4,
                    bytes);
}

// Clears `rect` (device pixels) of a premultiplied picture to transparent.
void clearRect(QImage& image, const QRect& rect)
{
    const auto bytes = std::size_t(rect.width()) * 4;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        std::memset(image.scanLine(y) + std::size_t(rect.left()) * 4, 0, bytes);
}

// The smallest rectangle holding every pixel of `rect` that differs between `a` and `b`; empty when none.
// In device pixels, like `rect`.
QRect changedRect(const QImage& a, const QImage& b, const QRect& rect)
{
    const auto bytes = std::size_t(rect.width()) * 4;
    QRect changed;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto* pa = reinterpret_cast<const quint32*>(a.constScanLine(y)) + rect.left();
        const auto* pb = reinterpret_cast<const quint32*>(b.constScanLine(y)) + rect.left();
        if (!std::memcmp(pa, pb, bytes))
            continue;
        int first = 0, last = rect.width() - 1;
        while (pa[first] == pb[first])
            ++first;
        while (pa[last] == pb[last])
            --last;
        changed |= QRect(rect.left() + first, y, last - first + 1, 1);
    }
    return changed;
}

// The device pixels of a picture of ratio `ratio` that a rectangle of its device-independent pixels
// touches, and back: the smallest rectangle of device-independent pixels covering some device pixels.
QRect toDevice(const QRect& rect, qreal ratio)
{
    return QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
}

QRect fromDevice(const QRect& rect, qreal ratio)
{
    return QRectF(QPointF(rect.topLeft()) / ratio, QSizeF(rect.size()) / ratio).toAlignedRect();
}

// The room around the blurred picture, in its device pixels.
int roomOn(qreal ratio)
{
    return qRound(ROOM * ratio);
}

// The size of the blurred picture of a source of `sourceSize` device pixels.
QSize blurredSize(QSize sourceSize, qreal ratio)
{
    const int room = roomOn(ratio);
    return sourceSize + QSize(2 * room, 2 * room);
}

std::atomic<int> blurredMade = 0;

// Blurs what `blur` has taken in into `out`, at the blur's room from its corner. Each blur covers the
// same rectangle, so it replaces the last one there, and the room around stays clear: the same pixels as
// drawing over a cleared picture. The blurred picture has the source's device pixels, so the window
// copies it as it is on every frame.
void paintBlur(ExpBlur& blur, QSize sourceSize, qreal ratio, bool quality, QImage& out)
{
    const QSize size = blurredSize(sourceSize, ratio);
    if (out.size() != size || out.devicePixelRatio() != ratio) {
        ++blurredMade;
        out = QImage(size, QImage::Format_ARGB32_Premultiplied);
        out.setDevicePixelRatio(ratio);
        out.fill(Qt::transparent);
    }
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.translate(QPointF(roomOn(ratio), roomOn(ratio)) / ratio);
    blur.finish(p, quality);
}

// Whether `painter` paints the window's own pixels (a repaint), not a picture taken of it.
bool paintsWindow(const QPainter& painter, const QWidget& widget)
{
    QBackingStore* store = widget.window()->backingStore();
    return store && painter.device() == store->paintDevice();
}

// The pictures a blur touches. A picture of a window's size costs more the first time its memory is touched
// than a frame has (the system maps it in page by page), so they outlive the effect and serve the next blur
// of the same size; at most KEPT_SIZES sizes are kept. With the source and its spare go the two blurred
// pictures and the blur's own buffers, which each card would otherwise make anew and give back when it goes.
struct Pictures {
    QImage source, spare;
    QImage blurred, blurredSpare;
    ExpBlur blur;
    bool sourceClear = false; // the source holds no pixels of any widget
};

// What every blur of the process shares: the kept pictures and one thread, so blurs wait for each other
// rather than for the searches. The thread goes first, waiting for its work while the pictures still stand.
struct Shared {
    std::mutex keptMutex;
    std::vector<Pictures> kept;
    std::vector<QSize> held; // sizes of the pictures the blurs alive hold (GUI thread only)
    QThreadPool thread;
    Shared() { thread.setMaxThreadCount(1); }
};

Shared& shared()
{
    static Shared one;
    // A blur still running when the process ends would paint while the static objects painting needs are
    // being destroyed: it is waited for as the application object goes, before any of them.
    static const bool waitedForAtTheEnd = [] {
        qAddPostRoutine([] { shared().thread.waitForDone(); });
        return true;
    }();
    (void)waitedForAtTheEnd;
    return one;
}

std::atomic<int> picturesMade = 0;

void keep(Pictures pictures)
{
    if (pictures.source.isNull())
        return;
    const std::lock_guard lock(shared().keptMutex);
    auto& all = shared().kept;
    std::erase_if(all, [&](const Pictures& p) { return p.source.size() == pictures.source.size(); });
    all.insert(all.begin(), std::move(pictures));
    if (all.size() > KEPT_SIZES)
        all.pop_back();
}

// Kept pictures for a source of `size` device pixels, or new ones (the source cleared).
Pictures keptOrNew(QSize size)
{
    {
        const std::lock_guard lock(shared().keptMutex);
        auto& all = shared().kept;
        const auto found =
            std::find_if(all.begin(), all.end(), [&](const Pictures& p) { return p.source.size() == size; });
        if (found != all.end()) {
            Pictures pictures = std::move(*found);
            all.erase(found);
            return pictures;
        }
    }
    ++picturesMade;
    Pictures pictures;
    pictures.source = QImage(size, QImage::Format_ARGB32_Premultiplied);
    pictures.source.fill(Qt::transparent);
    pictures.sourceClear = true;
    pictures.spare = QImage(size, QImage::Format_ARGB32_Premultiplied);
    return pictures;
}

// The same, for a picture of device pixel ratio `ratio`.
Pictures picturesFor(QSize size, qreal ratio)
{
    Pictures pictures = keptOrNew(size);
    pictures.source.setDevicePixelRatio(ratio);
    pictures.spare.setDevicePixelRatio(ratio);
    return pictures;
}

// The pictures a render compared on the blurs' thread leaves, its spare handed back clear, as kept pictures
// whose source is clear.
Pictures clearFirst(QImage source, QImage clearSpare)
{
    return {std::move(clearSpare), std::move(source), {}, {}, {}, true};
}

// A blur lets go of its pictures of `size` (GUI thread).
void letGoOf(QSize size)
{
    if (const auto held = std::find(shared().held.begin(), shared().held.end(), size);
        held != shared().held.end())
        shared().held.erase(held);
}

} // namespace

// What a blur on the worker thread needs, kept alive by the blur in flight when the effect goes first.
struct StillBlurEffect::Worker {
    std::mutex mutex;                    // held while a blur runs
    ExpBlur blur;                        // Qt's blur, so the pictures stay those of the plain effect
    QImage spare;                        // the picture before the one shown, painted over by the next blur
    StillBlurEffect* receiver = nullptr; // the effect while it lives
    std::atomic<int> blurs = 0;
    QImage source, sourceSpare; // the effect's source and its spare, given back by a render compared here
};

StillBlurEffect::StillBlurEffect(QWidget* widget)
    : QGraphicsBlurEffect(widget), m_worker(std::make_shared<Worker>())
{
    m_worker->receiver = this;
    // Switched off, the screen under it goes on changing: the blur is dropped, not kept stale.
    connect(this, &QGraphicsEffect::enabledChanged, this, [this](bool on) {
        if (!on)
            release();
    });
}

StillBlurEffect::~StillBlurEffect()
{
    release();
    const std::lock_guard lock(m_worker->mutex);
    m_worker->receiver = nullptr;
    // A render compared on the blurs' thread that has given the pictures back, its news still on the way.
    if (!m_worker->source.isNull())
        keep(clearFirst(std::exchange(m_worker->source, QImage()),
                        std::exchange(m_worker->sourceSpare, QImage())));
}

void StillBlurEffect::prepare(QSize widgetSize, qreal ratio, qreal radius, BlurHints hints)
{
    QGraphicsBlurEffect shape;
    shape.setBlurRadius(radius);
    shape.setBlurHints(hints);
    const QRect area = shape.boundingRectFor(QRectF(QPointF(), widgetSize)).toAlignedRect();
    const QSize size = toDevice(QRect(QPoint(), area.size()), ratio).size();
    // A blur of that size under a card still showing (the next level's screen laid out behind it) gives
    // its pictures back as it goes: new ones would be touched only to be dropped for those.
    if (std::find(shared().held.begin(), shared().held.end(), size) != shared().held.end())
        return;
    // The pictures are touched on the blur's thread, so the first card does not wait for the system.
    shared().thread.start([size, ratio] {
        Pictures pictures = picturesFor(size, ratio);
        pictures.spare.fill(Qt::transparent);
        keep(std::move(pictures));
    });
}

void StillBlurEffect::waitForIdle()
{
    shared().thread.waitForDone();
}

int StillBlurEffect::picturesMade()
{
    return kit::picturesMade;
}

int StillBlurEffect::blurredPicturesMade()
{
    return kit::blurredMade;
}

// The kept blurred pictures and blur buffers of the source's size, unless a blur in flight holds the
// worker's; those of another ratio are made again by the first blur.
void StillBlurEffect::takeBlurPictures(QImage blurred, QImage blurredSpare, ExpBlur blur)
{
    if (m_inFlight)
        return;
    const std::lock_guard lock(m_worker->mutex);
    m_blurred = std::move(blurred);
    m_worker->spare = std::move(blurredSpare);
    m_worker->blur = std::move(blur);
}

int StillBlurEffect::blurs() const
{
    return m_worker->blurs;
}

void StillBlurEffect::release()
{
    m_filed = {};
    m_stillRenders = 0;
    m_fileAfter = 1;
    Pictures pictures{std::exchange(m_source, QImage()), std::exchange(m_spare, QImage()), {}, {}, {}};
    // A spare the blurs' thread handed back clear is the next blur's source: its first render, of the whole
    // widget, goes straight into it.
    if (!pictures.spare.isNull() && m_spareUsed.isEmpty()) {
        std::swap(pictures.source, pictures.spare);
        pictures.sourceClear = true;
    }
    // A blur in flight still paints into the worker's pictures: they go with it.
    if (!m_inFlight) {
        const std::lock_guard lock(m_worker->mutex);
        pictures.blurred = std::exchange(m_blurred, QImage());
        pictures.blurredSpare = std::exchange(m_worker->spare, QImage());
        pictures.blur = std::exchange(m_worker->blur, ExpBlur());
    }
    m_blurred = {};
    // A render being compared on the blurs' thread holds the source and its spare: they go to the kept ones
    // as it ends.
    if (!pictures.source.isNull())
        letGoOf(pictures.source.size());
    else if (m_inFlight && !m_area.isEmpty())
        letGoOf(toDevice(QRect(QPoint(), m_area.size()), m_ratio).size());
    keep(std::move(pictures));
    ++m_generation;
    m_spareUsed = {};
    m_sourceClear = false;
    m_area = {};
    m_ratio = 1;
    m_stale = {};
    m_flying = {};
    m_owed = {};
    m_fresh = true;
    m_unrendered = m_shownStraight = false;
    m_shownVersion = ++m_sourceVersion;
}

QWidget* StillBlurEffect::ownWidget() const
{
    auto* widget = qobject_cast<QWidget*>(parent());
    return widget && widget->graphicsEffect() == this ? widget : nullptr;
}

void StillBlurEffect::draw(QPainter* painter)
{
    QWidget* widget = ownWidget();
    // A check of the screen's texts sees each text once: the widget is rendered a single time then.
    if (!widget || blurRadius() < 1 || painter->worldTransform().type() > QTransform::TxTranslate ||
        textsObserved())
        return QGraphicsBlurEffect::draw(painter);
    const QRect area = boundingRect().toAlignedRect();
    const qreal ratio = painter->device()->devicePixelRatio();
    QRect part = repaintedPart(*painter, area);
    const bool onWindow = paintsWindow(*painter, *widget);
    if (!onWindow)
        waitForPictures();
    if (area != m_area || ratio != m_ratio) {
        release();
        Pictures pictures = picturesFor(toDevice(QRect(QPoint(), area.size()), ratio).size(), ratio);
        m_source = std::move(pictures.source);
        m_spare = std::move(pictures.spare);
        m_spareUsed = m_spare.rect();
        m_sourceClear = pictures.sourceClear;
        shared().held.push_back(m_source.size());
        takeBlurPictures(std::move(pictures.blurred), std::move(pictures.blurredSpare),
                         std::move(pictures.blur));
        m_area = area;
        m_ratio = ratio;
        m_unrendered = true;
    }
    // The first frame on the window draws the widget straight, as the frame before the blur did; the next
    // renders it for the blur, and the one after takes that in for the blur: each cost has a frame of its
    // own.
    bool firstRender = false;
    if (m_unrendered) {
        if (onWindow && !m_shownStraight) {
            m_shownStraight = true;
            drawSource(painter);
            update();
            return;
        }
        m_unrendered = m_shownStraight = false;
        firstRender = true;
        part = area;
    }
    if (!part.isEmpty() && sourceCurrent(*widget))
        m_fileAfter = 1; // the filed rendering has spared a render
    else if (!part.isEmpty() && onWindow && m_inFlight && !m_fresh)
        m_owed |= part; // the window shows the last blur whatever changed until the one in flight is back
    else if (!part.isEmpty() || !m_owed.isEmpty()) {
        const QRect rendering = part | std::exchange(m_owed, QRect());
        if (onWindow && !m_fresh && !m_inFlight && !fileNow(*widget, rendering))
            renderForBlurLater(*widget, rendering);
        else
            takeChange(render(*widget, rendering));
    }
    if (m_shownVersion != m_sourceVersion || m_fresh) {
        if (!onWindow)
            blurNow();
        else if (firstRender)
            update();
        else
            blurLater();
    }
    // In bands: a picture of the whole column laid at once under a clip of several rectangles would be
    // shared out among the raster engine's workers.
    const QImage& shown = m_fresh ? m_source : m_blurred;
    const QPointF at = m_fresh ? QPointF(area.topLeft())
                               : QPointF(area.topLeft()) - QPointF(roomOn(ratio), roomOn(ratio)) / ratio;
    paintShapeInBands(*painter, QRectF(at, shown.deviceIndependentSize()),
                      [painter, &shown, at] { painter->drawImage(at, shown); });
}

// Renders `part` (widget coordinates) of the widget, answering where it changed (source coordinates).
// A rendering filed with Qt is a new picture of the whole widget each time, worth its making only once the
// widget holds still; while something in it moves, each frame renders just the part repainted into the
// kept source. A widget that asks for repaints without changing (something in it painting the same picture
// again) loses its filed rendering before it spares anything: it waits twice as many still renders before
// the next.
QRect StillBlurEffect::render(QWidget& widget, const QRect& part)
{
    const bool filedLost = !m_filed.isNull();
    const QRect changed = fileNow(widget, part) ? renderWhole(widget) : renderPart(widget, part);
    noteRender(changed.isEmpty(), filedLost);
    return changed;
}

bool StillBlurEffect::fileNow(const QWidget& widget, const QRect& part) const
{
    return m_stillRenders >= m_fileAfter && part.contains(widget.rect()) && !fileCostsMapping();
}

// Counts the renders in a row that found the widget as it was, for the next filing.
void StillBlurEffect::noteRender(bool still, bool filedLost)
{
    if (!still) {
        m_stillRenders = 0;
        return;
    }
    if (filedLost) {
        m_fileAfter = std::min(2 * m_fileAfter, MOST_FILE_AFTER);
        m_stillRenders = 0;
    }
    ++m_stillRenders;
}

// Whether Qt's rendering of the whole widget would be a new mapping of its own, whose every page the frame
// filing it would fault in: for a screen's whole column, several frames' worth of rendering it in part.
bool StillBlurEffect::fileCostsMapping() const
{
    const QSize pixels = toDevice(QRect(QPoint(), m_area.size()), m_ratio).size();
    return mappedApart(std::size_t(pixels.width()) * std::size_t(pixels.height()) * 4, m_ratio);
}

// Renders `part` (widget coordinates) of the widget for the kept source; answers where it changed (source
// coordinates). The part is rendered into the spare picture and only what changed is copied into the source,
// so a board that repaints itself whole for one moving block costs a pass over the part, not three; the
// first render has nothing to compare with and goes straight into the source. Buffers of a window's size,
// made and dropped on every frame, would cost more than the rendering: both pictures are kept.
QRect StillBlurEffect::renderPart(QWidget& widget, const QRect& part)
{
    // Whatever Qt filed is out of date by now; let go of it, so the source it shares is painted in place.
    m_filed = {};
    const QRect inSource = part.translated(-m_area.topLeft()) & sourceRect();
    const QRect pixels = toDevice(inSource, m_ratio) & m_source.rect();
    QImage& into = m_fresh ? m_source : m_spare;
    if (!m_fresh || !std::exchange(m_sourceClear, false))
        clearRect(into, pixels);
    if (!m_fresh)
        m_spareUsed |= pixels;
    // Rendering places the top left of the region it is given at the offset.
    const QRect inWidget = part & widget.rect();
    if (!inWidget.isEmpty())
        widget.render(&into, inWidget.topLeft() - m_area.topLeft(), QRegion(inWidget), QWidget::DrawChildren);
    m_renderedPixels += qint64(inWidget.width()) * inWidget.height();
    if (m_fresh)
        return inSource;
    const QRect changed = changedRect(m_spare, m_source, pixels);
    copyRect(m_spare, m_source, changed);
    m_copiedPixels += qint64(changed.width()) * changed.height();
    return fromDevice(changed, m_ratio);
}

// On the window, with a blur of the source shown and none in flight: renders `part` (widget coordinates)
// into the spare picture and leaves the rest to the blurs' thread, which compares it with the source, copies
// over what changed, takes that in and blurs it; the source and its spare go with it and come back with the
// blur. Under a card fading in over a block still leaving, the window repaints the whole widget on every
// frame, and on a dense screen those passes over it cost the frame more than rendering it does; the window
// shows the last blur until the next is back either way.
void StillBlurEffect::renderForBlurLater(QWidget& widget, const QRect& part)
{
    m_filedLost = !m_filed.isNull();
    m_filed = {};
    const QRect inSource = part.translated(-m_area.topLeft()) & sourceRect();
    const QRect pixels = toDevice(inSource, m_ratio) & m_source.rect();
    clearRect(m_spare, pixels & m_spareUsed);
    const QRect inWidget = part & widget.rect();
    if (!inWidget.isEmpty())
        widget.render(&m_spare, inWidget.topLeft() - m_area.topLeft(), QRegion(inWidget),
                      QWidget::DrawChildren);
    m_renderedPixels += qint64(inWidget.width()) * inWidget.height();
    const QRect stale = untaken();
    m_flying = std::exchange(m_stale, QRect()) | inSource;
    m_inFlight = true;
    QImage out;
    {
        const std::lock_guard lock(m_worker->mutex);
        out = std::exchange(m_worker->spare, QImage());
    }
    // The spare goes back clear, for the next render to go straight into it.
    const QRect cleared = pixels | std::exchange(m_spareUsed, QRect());
    shared().thread.start([worker = m_worker, source = std::exchange(m_source, QImage()),
                           spare = std::exchange(m_spare, QImage()), out = std::move(out), pixels, cleared,
                           stale, radius = reach(), ratio = m_ratio,
                           quality = blurHints().testFlag(QualityHint), version = ++m_sourceVersion,
                           generation = m_generation]() mutable {
        const std::lock_guard lock(worker->mutex);
        const QRect changed = changedRect(spare, source, pixels);
        copyRect(spare, source, changed);
        clearRect(spare, cleared);
        const QRect taken = changed | stale;
        if (!taken.isEmpty()) {
            worker->blur.takeChanged(source, radius, taken);
            paintBlur(worker->blur, source.size(), ratio, quality, out);
            ++worker->blurs;
        }
        StillBlurEffect* effect = worker->receiver;
        if (!effect) {
            keep(clearFirst(std::move(source), std::move(spare)));
            return;
        }
        worker->source = std::move(source);
        worker->sourceSpare = std::move(spare);
        QMetaObject::invokeMethod(
            effect,
            [effect, out = std::move(out), version, generation, changed, taken]() mutable {
                effect->takeRendered(std::move(out), version, generation, changed, taken);
            },
            Qt::QueuedConnection);
    });
}

// Takes back the pictures a render compared on the blurs' thread held (its thread gives them back first, so
// they outlive the effect should it go before this comes), and shows its blur, if anything
// changed, from the next frame on. `changed` is where the source changed and `taken` where it was taken in
// for the blur (empty when nothing was blurred), in device pixels.
void StillBlurEffect::takeRendered(QImage blurred, quint64 version, quint64 generation, QRect changed,
                                   QRect taken)
{
    m_inFlight = false;
    m_flying = {};
    QImage source, spare;
    {
        const std::lock_guard lock(m_worker->mutex);
        source = std::exchange(m_worker->source, QImage());
        spare = std::exchange(m_worker->sourceSpare, QImage());
    }
    if (generation != m_generation) {
        keep(clearFirst(std::move(source), std::move(spare)));
        taken = {};
    } else {
        m_source = std::move(source);
        m_spare = std::move(spare);
        m_copiedPixels += qint64(changed.width()) * changed.height();
        noteRender(changed.isEmpty(), m_filedLost);
        if (version > m_shownVersion)
            m_shownVersion = version;
    }
    {
        const std::lock_guard lock(m_worker->mutex);
        if (!taken.isEmpty())
            m_worker->spare = std::exchange(m_blurred, std::move(blurred));
        else if (m_worker->spare.isNull())
            m_worker->spare = std::move(blurred);
    }
    refresh(fromDevice(taken, m_ratio));
    afterBlur();
}

// A picture taken of the widget needs the source, which a render being compared on the blurs' thread holds:
// it waits for that render's blur and takes the pictures back.
void StillBlurEffect::waitForPictures()
{
    while (m_inFlight && m_source.isNull()) {
        waitForIdle();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
}

// Renders the whole widget through the effect's source, which files the rendering in Qt's pixmap cache;
// answers where it changed (source coordinates). The rendering becomes the source and the last source the
// spare picture, so nothing is copied.
QRect StillBlurEffect::renderWhole(QWidget& widget)
{
    QPoint offset;
    QPixmap rendered =
        sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    QImage image = rendered.toImage();
    if (offset != m_area.topLeft() || image.size() != m_source.size() ||
        image.format() != m_source.format() || image.devicePixelRatio() != m_ratio)
        return renderPart(widget, m_area);
    m_spare = std::exchange(m_source, std::move(image));
    m_spareUsed = m_spare.rect();
    m_sourceClear = false;
    m_filed = std::move(rendered);
    ++m_filings;
    m_renderedPixels += qint64(widget.width()) * widget.height();
    return m_fresh ? sourceRect() : fromDevice(changedRect(m_source, m_spare, m_source.rect()), m_ratio);
}

// The device pixels of the source that changed since the blur last took it in: all of it until a blur of
// this source has been shown, as the blur's buffers may hold another source's pixels.
QRect StillBlurEffect::untaken() const
{
    return m_fresh ? m_source.rect() : toDevice(m_stale, m_ratio) & m_source.rect();
}

// The source's rectangle in its device-independent pixels.
QRect StillBlurEffect::sourceRect() const
{
    return QRect(QPoint(), m_area.size());
}

// Qt drops its filed copy when the widget or anything inside asks for a repaint, moves or changes size; a
// copy dropped for any other reason (the cache full or cleared) only costs a render. A hidden widget's
// requests are ignored, so its rendering is never taken as current.
bool StillBlurEffect::sourceCurrent(const QWidget& widget) const
{
    return widget.isVisible() && widget.updatesEnabled() && !m_filed.isNull() && !m_filed.isDetached();
}

qreal StillBlurEffect::reach() const
{
    // The plain effect pads its source by the blur's reach plus one pixel and blurs at that reach.
    return (boundingRectFor(QRectF(0, 0, 1, 1)).width() - 1) / 2 - 1;
}

// A picture taken of the widget shows its blur as it is now, waiting for a blur in flight to finish.
void StillBlurEffect::blurNow()
{
    {
        const std::lock_guard lock(m_worker->mutex);
        m_worker->blur.takeChanged(m_source, reach(), untaken());
        paintBlur(m_worker->blur, m_source.size(), m_ratio, blurHints().testFlag(QualityHint), m_blurred);
        ++m_worker->blurs;
    }
    // The window may still show the source unblurred or an older blur there; its next frame catches up.
    refresh(m_fresh ? sourceRect() : m_stale | m_flying);
    m_shownVersion = m_sourceVersion;
    m_stale = {};
    m_fresh = false;
}

// A change of the source (source coordinates) waits for the next blur.
void StillBlurEffect::takeChange(const QRect& changed)
{
    if (changed.isEmpty())
        return;
    ++m_sourceVersion;
    m_stale |= changed;
}

// Has the window repaint where the blur changed for a change of `changed` (source coordinates): a change
// reaches as far as the blur spreads it, past the room around.
void StillBlurEffect::refresh(const QRect& changed)
{
    if (changed.isEmpty())
        return;
    const int spread = int(std::ceil(4 * reach())) + ROOM;
    QWidget* widget = ownWidget();
    if (!widget)
        return;
    // The window's repaints are paced to the display's frames, so this one joins whatever else moves.
    // Asked through the effect, a repaint of the whole widget leaves Qt's filed rendering standing: only
    // the blur changed, not the widget.
    const QRect reached = changed.adjusted(-spread, -spread, spread, spread).translated(m_area.topLeft());
    if (reached.contains(widget->rect()))
        update();
    else
        widget->update(reached);
}

// Takes in the source as it is and blurs it on the worker thread; the result comes back to takeBlur.
// While one blur is in flight the next waits for it, and then takes the source as it is by then.
void StillBlurEffect::blurLater()
{
    if (m_inFlight)
        return;
    m_inFlight = true;
    QImage out;
    {
        const std::lock_guard lock(m_worker->mutex);
        m_worker->blur.takeChanged(m_source, reach(), untaken());
        out = std::exchange(m_worker->spare, QImage());
    }
    m_flying = std::exchange(m_stale, QRect());
    shared().thread.start([worker = m_worker, size = m_source.size(), out = std::move(out), ratio = m_ratio,
                           quality = blurHints().testFlag(QualityHint), version = m_sourceVersion,
                           changed = m_flying]() mutable {
        const std::lock_guard lock(worker->mutex);
        paintBlur(worker->blur, size, ratio, quality, out);
        ++worker->blurs;
        if (StillBlurEffect* effect = worker->receiver)
            QMetaObject::invokeMethod(
                effect,
                [effect, out = std::move(out), version, changed] { effect->takeBlur(out, version, changed); },
                Qt::QueuedConnection);
    });
}

// Shows a blur made on the worker thread on the next frame, where the source changed for it.
void StillBlurEffect::takeBlur(QImage blurred, quint64 version, QRect changed)
{
    m_inFlight = false;
    m_flying = {};
    if (version > m_shownVersion && blurred.size() == blurredSize(m_source.size(), m_ratio) &&
        blurred.devicePixelRatio() == m_ratio) {
        {
            const std::lock_guard lock(m_worker->mutex);
            m_worker->spare = std::exchange(m_blurred, std::move(blurred));
        }
        refresh(m_fresh ? sourceRect() : changed);
        m_shownVersion = version;
        m_fresh = false;
    } else if (!blurred.isNull()) {
        const std::lock_guard lock(m_worker->mutex);
        if (m_worker->spare.isNull())
            m_worker->spare = std::move(blurred);
    }
    afterBlur();
}

// Once a blur is back: the next one follows for what changed meanwhile.
void StillBlurEffect::afterBlur()
{
    QWidget* widget = ownWidget();
    if (widget && m_shownVersion != m_sourceVersion && !m_area.isEmpty())
        blurLater();
    // What the widget repainted while that blur was out is rendered on the next frame, once, for the next
    // blur. Rendered there, in the window's repaint, as every other part is: some widgets paint otherwise
    // when the window is not painting.
    else if (widget && !m_owed.isEmpty())
        widget->update(m_owed);
}

} // namespace kit
