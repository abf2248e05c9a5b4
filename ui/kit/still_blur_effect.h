// A blur over a widget that keeps its last result. Qt's blur effect renders the whole widget it blurs and
// blurs it again on every repaint of anything over it, so a card animating above a blurred screen paid for
// both on each frame. This one keeps the widget's rendering and renders again only the part being repainted,
// and blurs only when that part has changed; the picture is the same as the plain effect's. Whether anything
// changed at all it learns from Qt: a rendering of the whole widget is filed in Qt's pixmap cache, and Qt
// drops it as soon as the widget or anything inside it asks for a repaint; while it stands, a repaint of the
// window over the widget (a card fading in above it) renders nothing of the widget. On the window, the blur
// of a change is made on a worker thread and shown on the next frame (the frame of the change shows the last
// blur, or the widget unblurred before the first, drawn straight on the very first frame, rendered for the
// blur on the next and blurred from the one after). While one blur is being made the window can show nothing
// newer, so what the widget repaints meanwhile is not rendered on each frame but once, on the frame after
// that blur comes back, for the next. A picture taken of the widget (a grab, a render) is blurred at once.
// Once a blur shows, a part the window repaints is rendered on the frame, but compared with the kept
// rendering, copied where it changed and taken in for the blur on the blurs' thread, which holds the kept
// rendering until that blur is back. On a high-density screen the widget is rendered at the device's pixels,
// but blurred at the size a screen of ratio 1 would blur it, so the blur reaches as far on screen and costs
// the same whatever the ratio. It knows its widget as its parent; on any other widget it

#pragma once

#include <QGraphicsBlurEffect>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <memory>

class QWidget;

namespace kit {

class ExpBlur;

class StillBlurEffect : public QGraphicsBlurEffect {
  public:
    // `widget` is the widget the effect is set on.
    explicit StillBlurEffect(QWidget* widget = nullptr);
    ~StillBlurEffect() override;
    // Makes ready, off the GUI thread, the pictures a blur of this radius over a widget of this size on a
    // device of this pixel ratio needs, so the first frame of the first blur does not wait for their memory.
    // Not for a size that a blur alive holds pictures of: they are kept for the next as it goes.
    static void prepare(QSize widgetSize, qreal ratio, qreal radius, BlurHints hints);
    // Waits until the blurs' thread is idle: what was asked of it is done. For checks of what it made.
    static void waitForIdle();
    int blurs() const;
    // Pairs of source pictures made so far by every blur of the process, rather than taken from the kept.
    static int picturesMade();
    // Blurred pictures made so far by every blur of the process, rather than taken from the kept.
    static int blurredPicturesMade();
    // Widget pixels rendered for the blur so far.
    qint64 renderedPixels() const { return m_renderedPixels; }
    // Device pixels of renderings copied into the kept source so far.
    qint64 copiedPixels() const { return m_copiedPixels; }
    // Renderings of the whole widget filed with Qt so far (each a new picture of the widget's size).
    int filings() const { return m_filings; }
    // Whether the blur of the widget as it was last repainted is made (the window shows it from the next
    // display frame on).
    bool blurCurrent() const { return !m_fresh && m_shownVersion == m_sourceVersion && m_owed.isEmpty(); }

  protected:
    void draw(QPainter* painter) override;

  private:
    struct Worker;

    QWidget* ownWidget() const;
    void release();
    void takeBlurPictures(QImage blurred, QImage blurredSpare, ExpBlur blur);
    QRect renderPart(QWidget& widget, const QRect& part);
    QRect renderWhole(QWidget& widget);
    QRect render(QWidget& widget, const QRect& part);
    bool fileNow(const QWidget& widget, const QRect& part) const;
    void noteRender(bool still, bool filedLost);
    void renderForBlurLater(QWidget& widget, const QRect& part);
    void takeRendered(QImage blurred, quint64 version, quint64 generation, QRect changed, QRect taken);
    void afterBlur();
    void waitForPictures();
    bool fileCostsMapping() const;
    bool sourceCurrent(const QWidget& widget) const;
    QRect sourceRect() const;
    QRect untaken() const;
    qreal reach() const;
    void blurNow();
    void blurLater();
    void takeBlur(QImage blurred, quint64 version, QRect changed);
    void takeChange(const QRect& changed);
    void refresh(const QRect& changed);

    QImage m_source; // the widget and the blur's margin, at m_area in the widget's coordinates, on the
                     // device's pixels (m_ratio to one)
    QImage m_spare;  // of the source's size: a part is rendered into it and compared with the source
    QPixmap m_filed; // the last whole rendering, sharing its pixels with Qt's filed copy while that stands
    QRect m_area;
    qreal m_ratio = 1;
    QImage m_blurred;
    std::shared_ptr<Worker> m_worker; // the blur's buffers, shared with a blur in flight
    quint64 m_sourceVersion = 0;      // counts the source's changes
    quint64 m_shownVersion = 0;       // the source's version m_blurred was made from
    bool m_inFlight = false;
    bool m_fresh = true;          // no blur of this source yet: the window shows it unblurred
    bool m_unrendered = false;    // nothing of the widget rendered into the source yet
    bool m_shownStraight = false; // the window has shown the widget drawn straight, unrendered
    int m_stillRenders = 0;       // renders in a row that found the widget as it was before
    int m_fileAfter = 1;          // still renders in a row before the next whole rendering is filed with Qt
    QRect m_stale;                // where the source changed since the last blur began (source coordinates,
                                  // device-independent, as every rectangle here but the pixel copies')
    QRect m_flying;               // where it changed for the blur in flight
    QRect m_owed;                 // where the widget was repainted while a blur was in flight, unrendered
                                  // (widget coordinates)
    QRect m_spareUsed;            // device pixels of the spare picture that may not be clear
    bool m_sourceClear = false;   // nothing rendered into the source since it was made or kept clear
    quint64 m_generation = 0;     // counts the pictures' releases: a blur in flight from before gives its
                                  // pictures back to the kept ones
    bool m_filedLost = false;     // the render in flight let go of Qt's filed rendering
    qint64 m_renderedPixels = 0;
    qint64 m_copiedPixels = 0;
    int m_filings = 0;
};

} // namespace kit
