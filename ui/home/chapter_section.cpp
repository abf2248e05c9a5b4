// Chapter headers, level cells and the level grid.
#include "ui/home/chapter_section.h"

#include "session/localization.h"
#include "session/look.h"
#include "session/progress.h"
#include "ui/home/home_rules.h"
#include "ui/home/kept_face_button.h"
#include "ui/kit/face_button.h"
#include "ui/kit/gradient.h"
#include "ui/kit/images.h"
#include "ui/kit/shapes.h"
#include "ui/kit/symbols.h"
#include "ui/puzzle/chapter_names.h"
#include "ui/theme/candy.h"
#include "ui/theme/palette.h"
#include "ui/theme/pictures.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHash>
#include <QPainter>
#include <cmath>
#include <optional>

namespace home {
namespace {

using kit::Weight;

// The lightest colour a picture holds, channel by channel: no pixel of it is lighter. Kept per picture.
QColor lightestOf(const QImage& picture)
{
    // Keyed by the image's cache key, which Qt changes when the pixels are altered, so a changed
    // picture is scanned anew. Entries stay for the life of the program.
    static QHash<qint64, QColor> known;
    if (const auto it = known.constFind(picture.cacheKey()); it != known.constEnd())
        return *it;
    // In this format each pixel is one QRgb, which is what lets the scan lines be read through the
    // cast below.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // The channels are raised separately, so the result can be a colour no pixel has: a picture of
    // pure red and pure blue gives 255, 0, 255. An image without pixels gives black.
    int r = 0, g = 0, b = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            r = std::max(r, qRed(line[x]));
            g = std::max(g, qGreen(line[x]));
            b = std::max(b, qBlue(line[x]));
        }
    }
    return *known.insert(picture.cacheKey(), QColor(r, g, b));
}

// The chapter's picture filling the face, keeping its proportions, at half opacity over `ground`, a
// darkening of the face that white text reads on. Over the picture a veil of black just deep enough that
// white still reads on the lightest colour the picture can show there, so every text on the header stays
// readable whatever part of the picture lies under it. Answers whether a picture was drawn.
bool paintChapterArt(QPainter& p, int chapter, const QRectF& box, const QColor& ground)
{
    // Drawing nothing and answering false leaves the header on its plain candy face, as a picture
    // that cannot be had does below.
    if (currentLook() == Look::seniors)
        return false;
    // Chapters count from 0 and pictures from 1 to 10; a chapter past the tenth shares the last
    // picture, so chapter 12 uses ch10.
    const int n = std::clamp(chapter + 1, 1, 10);
    const auto picture = theme::backgroundImage(QStringLiteral("ch%1").arg(n));
    if (!picture)
        return false;
    constexpr qreal PICTURE_OPACITY = 0.5;
    constexpr double WHITE_READS = 5.0; // body text's 4.5 : 1 and a little for antialiased edges
    // The lightest result the half-transparent picture can give over the ground. It has to be
    // mixed at the opacity the picture is painted with, or the veil is worked out for the wrong
    // colour.
    const QColor brightest = theme::color::mix(lightestOf(*picture), ground, PICTURE_OPACITY);
    qreal veil = 0;
    // Deepens the veil in steps of 0.02 and stops at the first that reaches the ratio, so a dark
    // picture gets little or none. The bound at 1 ends the loop even if the ratio is never met.
    while (veil < 1 &&
           theme::contrastRatio(Qt::white, theme::color::mix(Qt::black, brightest, veil)) < WHITE_READS)
        veil += 0.02;
    p.save();
    p.fillRect(box, ground);
    p.setOpacity(p.opacity() * PICTURE_OPACITY);
    kit::drawAspectFill(p, *picture, box);
    p.setOpacity(1);
    p.fillRect(box, kit::withAlpha(Qt::black, veil));
    p.restore();
    return true;
}

void paintNumberCircle(QPainter& p, const Sizes& s, QPointF centre, int number, const QColor& color)
{
    const qreal d = s.px(38);
    const QRectF circle(centre.x() - d / 2, centre.y() - d / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(circle);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(theme::color::mix(Qt::black, color, 0.4), s.px(2)));
    // A pen is centred on its path, so the ring is drawn in by half its width to keep it inside
    // the disc.
    p.drawEllipse(circle.adjusted(s.px(1), s.px(1), -s.px(1), -s.px(1)));
    const kit::SurfaceScope onCircle; // the white disc is the number's own ground, not the row's face
    kit::drawLine(p, circle.adjusted(2, 0, -2, 0), QString::number(number),
                  kit::roundedStyle(s.font(20), Weight::heavy, theme::color::mix(Qt::black, color, 0.35))
                      .withMinScale(0.5));
}

} // namespace

FaceButton* chapterHeader(const Sizes& s, int chapter, int stars, bool open, QWidget* parent)
{
    const QColor color = chapterColor(chapter);
    const kit::TextStyle name = withShadow(kit::roundedStyle(s.font(19), Weight::heavy), 0.3, 1, 1.5);
    kit::TextStyle caption = kit::plainStyle(s.font(11), Weight::bold, kit::withAlpha(Qt::white, 0.8));
    caption.letterSpacing = 0.4 * s.zoom;
    kit::TextStyle count = kit::roundedStyle(s.font(13), Weight::heavy);
    count.monoDigits = true;
    const QString nameText = l10n::qtr(puzzle::chapterKey(chapter));
    const QString captionText = l10n::qtr("chapterN", {chapter + 1}).toUpper();
    const QString countText = QStringLiteral("%1/%2").arg(stars).arg(STARS_PER_CHAPTER);
    const QMarginsF room = candyShadowRoom(s);
    // The row is as tall as the number's circle or the two lines of text, whichever is more; the
    // 24 added to it below are the 12 of inner margin above and below.
    const qreal rowH = std::max(s.px(38), lineHeight(name) + lineHeight(caption));
    // The painting runs after this function has returned, so it works on copies: [=] copies the
    // sizes too, although they come in by reference. The key names the chapter, the stars and the
    // open state, the values that tell one header's face from another at the same sizes; anything
    // new the drawing depends on belongs there as well.
    auto* header = new KeptFaceButton(
        QSize(400, int(std::ceil(rowH + s.px(24) + room.top() + room.bottom()))),
        [=](QPainter& p, const QRectF& rect) {
            const QRectF body = rect.marginsRemoved(room);
            const theme::Candy candy{color, 20, false};
            candy.paint(p, body, [&](QPainter& q) {
                const QRectF inner = body.adjusted(s.px(12), s.px(12), -s.px(12), -s.px(12));
                const qreal chevronW = s.font(13) * 1.3;
                const qreal countW = kit::textAdvance(count.font, countText, true);
                const qreal starW = s.font(12) * 1.2;
                // The row is measured from its right end: chevron, count, star. The name and
                // caption get what remains up to the number's circle.
                const qreal countLeft = inner.right() - chevronW - s.px(10) - countW;
                const qreal starLeft = countLeft - s.px(3) - starW;
                const qreal left = inner.left() + s.px(38) + s.px(10);
                // In a very narrow header the fixed parts can use up the whole row; the text's
                // width then stops at 0 rather than turning negative.
                const qreal textW = std::max<qreal>(0, starLeft - s.px(10) - left);
                // Keeps the picture and its veil inside the rounded body; the clip is lifted again
                // before the number, texts and symbols are drawn.
                q.setClipPath(candy.bodyShape(body));
                // Over the picture the face's own colours no longer tell what lies under the texts: the
                // picture is veiled for white, and white is what they and the symbols are drawn in.
                std::optional<kit::SurfaceScope> overPicture;
                if (paintChapterArt(q, chapter, body, candy.groundForWhite(caption.font))) {
                    // Held in the optional declared outside this block, the scope lasts until the
                    // face is finished; a local here would end before the first text is drawn.
                    overPicture.emplace([](QPainter&, const QRectF&, const QBrush&,
                                           const QFont&) { return QBrush(Qt::white); },
                                        QColor(Qt::white));
                }
                q.setClipping(false);
                paintNumberCircle(q, s, {inner.left() + s.px(19), inner.center().y()}, chapter + 1, color);
                kit::drawSymbol(q, open ? "chevron.up" : "chevron.down",
                                {inner.right() - chevronW / 2, inner.center().y()}, s.font(13) * 1.15,
                                Qt::white);
                kit::drawLine(q, QRectF(countLeft, inner.top(), countW, inner.height()), countText, count);
                kit::drawSymbol(q, "star.fill", {starLeft + starW / 2, inner.center().y()}, s.font(12) * 1.1,
                                starYellow());
                const qreal textH = lineHeight(name) + lineHeight(caption);
                const qreal top = inner.center().y() - textH / 2;
                kit::TextStyle fitName = name, fitCaption = caption;
                // Long names and captions may shrink to 0.55 of their size to fit the width left
                // over.
                fitName.minScale = fitCaption.minScale = 0.55;
                kit::drawLine(q, QRectF(left, top, textW, lineHeight(name)), nameText, fitName,
                              Qt::AlignLeft | Qt::AlignVCenter);
                kit::drawLine(q, QRectF(left, top + lineHeight(name), textW, lineHeight(caption)),
                              captionText, fitCaption, Qt::AlignLeft | Qt::AlignVCenter);
            });
        },
        faceKey("chapterHeader", s,
                {QString::number(chapter), QString::number(stars), QString::number(open)}),
        parent);
    header->setStretchWidth(true);
    header->setPressedScale(0.985);
    header->setObjectName(QStringLiteral("chapter%1").arg(chapter));
    header->setAccessibleName(nameText + QStringLiteral(", ") + captionText + QStringLiteral(", ") +
                              countText);
    return header;
}

FaceButton* levelCellButton(const Sizes& s, int level, const Progress& progress, const AppSettings& settings,
                            const LevelBank& bank, qreal width, QWidget* parent)
{
    const LevelCell cell = levelCell(level, progress, settings, bank);
    const kit::TextStyle number = withShadow(kit::roundedStyle(s.font(22), Weight::heavy), 0.3, 1, 1.5);
    const qreal starPts = s.font(10);
    // The number's line, a gap of 3 and the stars. The stars' centre line below is built from the
    // same terms, with 0.55 as half of 1.1, so the two have to change together.
    const qreal contentH = lineHeight(number) + s.px(3) + starPts * 1.1;
    // The room adds up to 6 across and 9 down. levelGrid takes these sums off its spacing, so a
    // change here needs one there.
    const QMarginsF room(s.px(3), s.px(2), s.px(3), s.px(7));
    // At least 62 high; larger text makes the cell grow, with 6 kept above and below the content.
    const qreal bodyH = std::max(s.px(62), contentH + s.px(12));
    // The cell's state is copied into the painting and the key, so a button goes on showing the
    // progress it was built with; newer progress needs a new button.
    auto* button = new KeptFaceButton(
        QSize(int(width), int(std::ceil(bodyH + room.top() + room.bottom()))),
        [=](QPainter& p, const QRectF& rect) {
            const QRectF body = rect.marginsRemoved(room);
            theme::Candy{cell.color, 16, false}.paint(p, body, [&](QPainter& q) {
                const qreal top = body.center().y() - contentH / 2;
                // A hard cell's flame sits in the top-right corner: the number keeps
                // clear of it, shrinking a little if it must.
                const qreal flameRoom = cell.hard ? s.px(4) + s.font(12) * 0.9 : 0;
                const QRectF numberBox(body.left(), top, body.width() - flameRoom, lineHeight(number));
                kit::TextStyle fitted = number;
                fitted.minScale = 0.75;
                if (cell.unlocked)
                    kit::drawLine(q, numberBox, QString::number(level), fitted);
                else
                    kit::drawSymbol(q, "lock.fill", numberBox.center(), s.font(19),
                                    kit::withAlpha(Qt::white, 0.8));
                const qreal starY = top + lineHeight(number) + s.px(3) + starPts * 0.55;
                for (int i = 0; i < 3; ++i) {
                    // The index less one gives -1, 0 and 1, which centres the middle star and sets
                    // the others evenly beside it.
                    const qreal x = body.center().x() + (i - 1) * (starPts * 1.1 + s.px(1));
                    kit::drawSymbol(q, "star.fill", {x, starY}, starPts * 1.15,
                                    i < cell.stars ? starYellow() : QColor(0, 0, 0, 71));
                }
            });
            // Drawn after the candy has finished and with the outer painter, so the flame lies on
            // top of the face. A locked cell shows no flame.
            if (cell.hard && cell.unlocked) {
                const qreal f = s.font(12);
                kit::drawSymbol(p, "flame.fill",
                                {body.right() - s.px(4) - f * 0.45, body.top() + s.px(4) + f * 0.45},
                                f * 0.95, starYellow());
            }
        },
        faceKey("levelCell", s,
                {QString::number(level), QString::number(cell.unlocked), QString::number(cell.stars),
                 QString::number(cell.hard), QString::number(cell.color.rgba(), 16)}),
        parent);
    button->setObjectName(QStringLiteral("level%1").arg(level));
    button->setAccessibleName(levelCellLabel(level, cell));
    // A disabled button sends no clicks, which is what keeps a locked level from reaching onPlay.
    button->setEnabled(cell.unlocked);
    button->setDisabledOpacity(0.7);
    if (!cell.unlocked)
        button->setCursor(Qt::ArrowCursor);
    return button;
}

GridColumns gridColumns(qreal width, qreal zoom)
{
    const qreal spacing = 10 * zoom;
    GridColumns cols;
    // Columns of 58 with 10 between them need one gap fewer than there are columns, so one gap is
    // added to the width before dividing: at zoom 1 a width of 360 gives 370 / 68, so 5 columns. A
    // row too narrow for one still gets one, so the count is never 0 in the divisions here and in
    // levelGrid.
    cols.count = std::max(1, int((width + spacing) / (58 * zoom + spacing)));
    // Shares out what the gaps leave: 360 less 40 over 5 columns gives 64 each. With a single
    // column in a width of 100 the limit of 84 applies.
    cols.width = std::min(84 * zoom, (width - spacing * (cols.count - 1)) / cols.count);
    return cols;
}

QWidget* levelGrid(const Sizes& s, int first, const Progress& progress, const AppSettings& settings,
                   const LevelBank& bank, qreal width, bool unroll, std::function<void(int)> onPlay,
                   QWidget* parent)
{
    auto* grid = new QWidget(parent);
    // toggleGrid finds the grid to roll up by this name, so both have to build it alike from the
    // first level.
    grid->setObjectName(QStringLiteral("grid%1").arg(first));
    // The margins and the shadow room the first and last cells keep outside their faces.
    const qreal inner = width - s.px(4) - s.px(6);
    const GridColumns cols = gridColumns(inner, s.zoom);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(int(s.px(2)), 0, int(s.px(2)), int(s.px(4)));
    // The cells' own shadow room makes up part of each gap: across, 3 + 4 + 3 puts the faces 10
    // apart, and down, 7 + 1 + 2 does the same.
    layout->setHorizontalSpacing(int(s.px(10) - s.px(6)));
    layout->setVerticalSpacing(int(s.px(10) - s.px(9)));
    layout->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (int i = 0; i < Progress::CHAPTER_SIZE; ++i) {
        const int level = first + i;
        auto* cell = levelCellButton(s, level, progress, settings, bank, cols.width + s.px(6), grid);
        // With the grid as context the connection ends with it. Each cell keeps its own copy of
        // onPlay and its level number.
        QObject::connect(cell, &QAbstractButton::clicked, grid, [onPlay, level] { onPlay(level); });
        // Fills row by row: with 5 columns the cell at i = 12 goes to row 2, column 2, both
        // counted from 0.
        layout->addWidget(cell, i / cols.count, i % cols.count);
    }
    // Comes after the cells are in the layout, as the reveal takes the grid's size hint as its
    // full height. The grid is the reveal's parent and owns it.
    if (unroll)
        new GridReveal(grid, true);
    return grid;
}

void toggleGrid(QWidget* home, int first, bool open, std::function<void(bool unroll)> change)
{
    // No reveal is made here, so the chapter flips at once, and false tells the rebuild not to
    // unroll the grid either.
    if (kit::reduceMotion()) {
        change(false);
        return;
    }
    // An opening chapter has no grid to animate until the page is rebuilt, so the change comes
    // first and true is handed on for the new grid.
    if (!open) {
        change(true);
        return;
    }
    // Closing goes the other way round: the grid on screen rolls up first and the change follows
    // from the reveal's done. Without a grid there is nothing to roll up, and the change runs
    // straight away.
    auto* grid = home->findChild<QWidget*>(QStringLiteral("grid%1").arg(first));
    if (!grid) {
        change(false);
        return;
    }
    // A second tap while it rolls up changes nothing more.
    if (GridReveal* running = GridReveal::of(grid); running && !running->opening())
        return;
    // The guard drops the change when the home screen is gone before it runs.
    new GridReveal(grid, false, [guard = QPointer<QWidget>(home), change = std::move(change)] {
        if (guard)
            change(false);
    });
}

// A reveal goes down with its grid, so the change still owed is queued for the event loop instead
// of running in the middle of that teardown. A reveal that has finished has run it already and
// queues nothing.
GridReveal::~GridReveal()
{
    // A page rebuilt under a grid rolling up must still see its chapter close.
    if (!m_finished && m_done)
        QMetaObject::invokeMethod(QCoreApplication::instance(), m_done, Qt::QueuedConnection);
}

GridReveal::GridReveal(QWidget* grid, bool opening, std::function<void()> done)
    : QObject(grid), m_grid(grid), m_opening(opening), m_done(std::move(done)), m_timeline(grid)
{
    setObjectName(QStringLiteral("gridReveal"));
    if (GridReveal* earlier = of(grid); earlier && earlier != this)
        earlier->deleteLater();
    // At least 1, since the current height is divided by it just below.
    m_fullHeight = std::max(1, grid->sizeHint().height());
    // A grid caught half way goes on from where it stands.
    const qreal from = opening ? 0 : std::clamp(qreal(grid->height()) / m_fullHeight, 0.0, 1.0);
    m_value.set(from);
    m_value.animateTo(opening ? 1 : 0, m_timeline.now(),
                      kit::Animation::timing(kit::Ease::easeInOut, SECONDS));
    connect(&m_timeline, &kit::Timeline::tick, this, &GridReveal::step);
    // Sets the first height at once instead of at the first tick, so an unrolling grid does not
    // show at full height for a frame.
    step();
}

// A finished reveal stays a child of the grid until its deferred deletion, so it is passed over
// here; null means that nothing is running.
GridReveal* GridReveal::of(const QWidget* grid)
{
    GridReveal* found = nullptr;
    for (GridReveal* r : grid->findChildren<GridReveal*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!r->m_finished)
            found = r;
    }
    return found;
}

qreal GridReveal::fraction() const
{
    return std::clamp(m_value.value(m_timeline.now()), 0.0, 1.0);
}

void GridReveal::step()
{
    // The grid can be gone before its reveal, and a step can still be called between the finish
    // and the deferred deletion; neither may touch the height or run done again.
    if (!m_grid || m_finished)
        return;
    const qreal f = fraction();
    const bool running = m_value.animating(m_timeline.now());
    // While running, the limit follows the fraction: a full height of 600 at 0.25 gives 150. Once
    // unrolled the limit is lifted altogether, so the grid can later grow past the height measured
    // at the start; once rolled up it stays at 0.
    m_grid->setMaximumHeight(running || !m_opening ? int(std::round(m_fullHeight * f)) : QWIDGETSIZE_MAX);
    if (running)
        return;
    m_timeline.setPaused(true);
    // Set before done is called, so that a step reached from inside it returns at once and the
    // destructor does not queue the change a second time.
    m_finished = true;
    if (m_done)
        m_done();
    deleteLater();
}

} // namespace home
