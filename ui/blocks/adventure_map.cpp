// The Adventure map's level states, its level buttons, and the screen that
// lays them out in three chapter cards.
#include "ui/blocks/adventure_map.h"

#include "session/localization.h"
#include "session/look.h"
#include "session/progress.h"
#include "session/sound_engine.h"
#include "ui/controls/coin_pill.h"
#include "ui/controls/round_button.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/look_size.h"
#include "ui/kit/shapes.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text_label.h"
#include "ui/theme/backdrop.h"
#include "ui/theme/candy_button.h"
#include "ui/theme/palette.h"
#include "ui/theme/pictures.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace blocks {
namespace {

using kit::lookSize;
using kit::Weight;

// The arrays for the cards hold exactly three pointers, so this must not come out above 3: 30
// levels in chapters of ten give 3. Both divisions below and here drop remainders, so levels
// beyond the last full chapter would get no button.
constexpr int CHAPTERS = ADVENTURE_LEVELS / ADVENTURE_CHAPTER_SIZE;
constexpr qreal CARD_INSET = 14;
constexpr qreal CARD_SPACING = 16;
constexpr qreal GRID_SPACING = 10;
constexpr qreal TITLE_GAP = 8;
constexpr qreal LIST_BOTTOM = 20;

// The size goes through lookSize, so text drawn with this style changes with the look. A kept
// picture of such text needs the look in its key.
kit::TextStyle heavyStyle(qreal base, const QColor& color = Qt::white)
{
    return kit::roundedStyle(lookSize(base), Weight::heavy, color);
}

// Measured from a fixed sample with a tall letter and a descender instead of the title itself, so
// each card gets the same height whatever its text.
qreal chapterTitleHeight()
{
    return kit::lineSize(QStringLiteral("Ag"), heavyStyle(16)).height();
}

// Side of a level button in a card of `cardWidth`.
qreal cellSide(qreal cardWidth)
{
    // What the insets and the gaps between columns leave is shared out evenly. A 560 wide card
    // gives (560 - 28 - 40) / 5 = 98.4. The floor of 10 takes over below a width of 118, where the
    // share would shrink and finally turn negative.
    const int columns = AdventureMapView::COLUMNS;
    return std::max<qreal>(10, (cardWidth - 2 * CARD_INSET - (columns - 1) * GRID_SPACING) / columns);
}

// Follows from the width, because the cells are square. At 560 wide there are two rows of 98.4, so
// the height is 28 + 8 + 196.8 + 10 = 242.8 plus the title line. The chapter size has to be a
// multiple of COLUMNS, or the last, partly filled row gets no room.
qreal cardHeight(qreal cardWidth)
{
    const int rows = ADVENTURE_CHAPTER_SIZE / AdventureMapView::COLUMNS;
    const qreal cell = cellSide(cardWidth);
    return 2 * CARD_INSET + chapterTitleHeight() + TITLE_GAP + rows * cell + (rows - 1) * GRID_SPACING;
}

// One chapter's card: its title and the ten level buttons (children) on a
// dark rounded panel.
class ChapterCard : public QWidget {
  public:
    ChapterCard(int chapter, QWidget* parent)
        : QWidget(parent), m_title(l10n::qtr("chapterN", {chapter + 1})), m_heading(new QWidget(this))
    {
        // The title is painted; screen readers find it as a heading over the painted line, before the
        // buttons it heads.
        kit::setAccessibleRole(m_heading, QAccessible::Heading);
        m_heading->setAccessibleName(m_title);
        // The heading lies over the painted title only for screen readers, so it must not take the
        // mouse.
        m_heading->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Places the buttons in the card's own coordinates, so they must be its children. The cell
    // size comes from the card's current width, which means the card needs its geometry before
    // this is called.
    void arrange(const std::array<AdventureLevelButton*, ADVENTURE_CHAPTER_SIZE>& buttons)
    {
        const qreal cell = cellSide(width());
        const qreal top = CARD_INSET + chapterTitleHeight() + TITLE_GAP;
        m_heading->setGeometry(titleRect().toAlignedRect());
        for (int i = 0; i < ADVENTURE_CHAPTER_SIZE; ++i) {
            const int row = i / AdventureMapView::COLUMNS;
            const int col = i % AdventureMapView::COLUMNS;
            // With cells of 98.4, button 7 falls in row 1, column 2, and starts at x = 14 + 2 *
            // 108.4 = 230.8. The box is then widened outward to whole pixels.
            const QRectF box(CARD_INSET + col * (cell + GRID_SPACING), top + row * (cell + GRID_SPACING),
                             cell, cell);
            buttons[std::size_t(i)]->setGeometry(box.toAlignedRect());
        }
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(kit::continuousRoundedRect(QRectF(rect()), 22), QColor(0, 0, 0, 77));
        // The heavy title costs more than the card's ground on a dense screen: its picture is kept, as the
        // level buttons' are.
        const QRectF title = titleRect();
        // The key names the title and the look, since the style's size follows the look. Anything
        // else the drawing comes to depend on has to join the key.
        m_titleFace.paintAtRest(
            p, title,
            [&](QPainter& q) {
                kit::drawLine(q, title, m_title, heavyStyle(16).withMinScale(0.6),
                              Qt::AlignLeft | Qt::AlignVCenter);
            },
            QStringLiteral("advChapterTitle|%1|%2").arg(m_title).arg(int(currentLook())));
    }

  private:
    QRectF titleRect() const
    {
        return {CARD_INSET, CARD_INSET, width() - 2 * CARD_INSET, chapterTitleHeight()};
    }

    QString m_title;
    QWidget* m_heading;
    kit::FaceCache m_titleFace;
};

// The scrolled content: the three cards, at most LIST_MAX_WIDTH wide and
// centred, laid out again whenever the width changes.
class ChapterList : public QWidget {
  public:
    // Keeps references to the view's own arrays, which are still empty at this point. buildList
    // fills them before the list is put into a scroll area or layout, so the entries are there
    // when a resize arrives.
    ChapterList(QWidget* parent, std::array<QWidget*, 3>& cards,
                std::array<AdventureLevelButton*, ADVENTURE_LEVELS>& buttons)
        : QWidget(parent), m_cards(cards), m_buttons(buttons)
    {
        setAttribute(Qt::WA_TranslucentBackground);
    }

    // Works out the height without a live widget, so buildList can use it before the first layout.
    // At 560 wide it is three cards, two gaps of 16 and 20 below, rounded up so that the last card
    // is not cut.
    static int heightFor(int width)
    {
        const qreal card = std::min<qreal>(width, AdventureMapView::LIST_MAX_WIDTH);
        return int(std::ceil(CHAPTERS * cardHeight(card) + (CHAPTERS - 1) * CARD_SPACING + LIST_BOTTOM));
    }

  protected:
    void resizeEvent(QResizeEvent*) override
    {
        const qreal cardW = std::min<qreal>(width(), AdventureMapView::LIST_MAX_WIDTH);
        const qreal left = (width() - cardW) / 2;
        const qreal h = cardHeight(cardW);
        for (int c = 0; c < CHAPTERS; ++c) {
            // The array holds plain QWidget pointers because the header does not know ChapterCard.
            // The cast holds as long as buildList puts nothing but chapter cards into it.
            auto* card = static_cast<ChapterCard*>(m_cards[std::size_t(c)]);
            card->setGeometry(QRectF(left, c * (h + CARD_SPACING), cardW, h).toAlignedRect());
            std::array<AdventureLevelButton*, ADVENTURE_CHAPTER_SIZE> own{};
            for (int i = 0; i < ADVENTURE_CHAPTER_SIZE; ++i)
                own[std::size_t(i)] = m_buttons[std::size_t(c * ADVENTURE_CHAPTER_SIZE + i)];
            // Comes after setGeometry, because arrange reads the card's new width.
            card->arrange(own);
        }
        // A resizable scroll area does not shrink its content below this minimum, and that is what
        // makes it scroll. The value depends on the width alone, so a further resize at the same
        // width sets the same number and the layout settles.
        setMinimumHeight(heightFor(width()));
    }

  private:
    std::array<QWidget*, 3>& m_cards;
    std::array<AdventureLevelButton*, ADVENTURE_LEVELS>& m_buttons;
};

void paintStars(QPainter& p, QPointF centre, int stars)
{
    const qreal size = lookSize(9);
    // Stars sit a little closer than their own size: at size 9 the step is 8.47, so the centres
    // lie at -8.47, 0 and +8.47 from the middle one.
    const qreal step = size * 0.83 + 1;
    for (int i = 1; i <= 3; ++i) {
        const QPointF at(centre.x() + (i - 2) * step, centre.y());
        if (i <= stars)
            kit::drawSymbol(p, "star.fill", at, size, QColor(255, 211, 90));
        else
            kit::drawSymbol(p, "star", at, size, kit::withAlpha(Qt::white, 0.45));
    }
}

} // namespace

AdventureLevelState adventureLevelState(const Progress& progress, int level)
{
    AdventureLevelState state;
    state.stars = int(progress.adventureStars(level));
    // Level 1 needs no star before it. With two stars on level 3 and none on level 4, level 4 is
    // open and next, while level 5 stays locked. A level of 0 or below is never open.
    state.open = level == 1 || (level > 1 && progress.adventureStars(level - 1) >= 1);
    state.next = state.open && state.stars == 0;
    return state;
}

QColor adventureLevelTint(const AdventureLevelState& state)
{
    // Locked is tested first, so stars recorded for a locked level do not colour it. An open level
    // without stars is the next one, which leaves blue for one or two stars and gold for three.
    if (!state.open)
        return QColor(91, 98, 130);
    if (state.next)
        return theme::color::accentGreen();
    return state.stars >= 3 ? QColor(232, 154, 30) : QColor(63, 124, 240);
}

QString adventureLevelLabel(int level, const AdventureLevelState& state)
{
    const QString text = l10n::qtr("levelN", {level});
    if (!state.open)
        return text;
    return text + QStringLiteral(", %1/3").arg(state.stars);
}

AdventureLevelButton::AdventureLevelButton(int level, QWidget* parent) : kit::Button(parent), m_level(level)
{
    setObjectName(QStringLiteral("advLevel%1").arg(level));
    setCursor(Qt::PointingHandCursor);
}

// The one place where a state enters the button, keeping its enabled flag, spoken name and face in
// step. A locked level is disabled and so takes no clicks.
void AdventureLevelButton::setState(const AdventureLevelState& state)
{
    m_state = state;
    setEnabled(state.open);
    setAccessibleName(adventureLevelLabel(m_level, state));
    update();
}

void AdventureLevelButton::paintFace(QPainter& painter, const QRectF& rect)
{
    // The wood grain multiplies onto what lies under it: a locked face, faded, drawn apart from the map
    // would show lighter than one drawn over it.
    if (painter.opacity() < 1 && currentLook() == Look::seniors) {
        drawFace(painter, rect);
        return;
    }
    // Everything the face shows: the level, its state and the look its sizes and inks follow.
    const QString shared = QStringLiteral("advLevel|%1|%2|%3|%4|%5")
                               .arg(m_level)
                               .arg(int(m_state.open))
                               .arg(m_state.stars)
                               .arg(int(m_state.next))
                               .arg(int(currentLook()));
    // An open level 4 with two stars has a key starting "advLevel|4|1|2|0|". Whatever drawFace
    // newly shows must be added to the key, or a kept picture of another state could be laid down
    // in its place.
    m_face.paintAtRest(
        painter, rect, [&](QPainter& p) { drawFace(p, rect); }, shared);
}

void AdventureLevelButton::drawFace(QPainter& p, const QRectF& rect) const
{
    p.setRenderHint(QPainter::Antialiasing);
    // Room for the body's drop shadow inside the grid cell.
    const QRectF body = rect.adjusted(2, 1, -2, -4);
    theme::Candy{adventureLevelTint(m_state), 14, false}.paint(p, body, [&](QPainter& q) {
        // A locked face shows the lock alone, without number or stars.
        if (!m_state.open) {
            kit::drawSymbol(q, "lock.fill", body.center(), lookSize(20), kit::withAlpha(Qt::white, 0.7));
            return;
        }
        kit::TextStyle number = heavyStyle(22);
        number.minScale = 0.6;
        number.shadows.push_back(kit::Shadow{QColor(0, 0, 0, 89), 1, QPointF(0, 1.5)});
        const qreal numberH = kit::lineSize(QStringLiteral("0"), number).height();
        const qreal starH = lookSize(9);
        // Number, a gap of 2 and the stars are centred as one block. With a number 26 high and
        // stars of 9 the block is 37, so it starts 18.5 above the middle. The star size here must
        // match the one in paintStars.
        const qreal top = body.center().y() - (numberH + 2 + starH) / 2;
        kit::drawLine(q, QRectF(body.left(), top, body.width(), numberH), QString::number(m_level), number);
        paintStars(q, QPointF(body.center().x(), top + numberH + 2 + starH / 2), m_state.stars);
    });
}

// Progress and sound are kept by reference and have to outlive the view. Either callback may be
// empty.
AdventureMapView::AdventureMapView(Progress& progress, SoundEngine& sound, std::function<void(int)> onPlay,
                                   std::function<void()> onClose, bool scrolls, QWidget* parent)
    : QWidget(parent), m_progress(progress), m_sound(sound), m_onPlay(std::move(onPlay)),
      m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("adventureMap"));
    setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
    // Created before the other children, so it starts beneath them. It is in no layout;
    // resizeEvent gives it its size.
    auto* backdrop = new theme::ArtBackdrop(this);
    backdrop->setImage(theme::backgroundImage(QStringLiteral("home")));
    backdrop->setBlur(5);
    backdrop->setDim(0.5);
    backdrop->setTextVeil(true);
    m_backdrop = backdrop;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(10);
    column->addWidget(buildHeader());
    m_stars = new kit::TextLabel(QString(), heavyStyle(15, theme::figureGoldColor()), this);
    m_stars->setObjectName(QStringLiteral("adventureStars"));
    column->addWidget(m_stars);
    QWidget* list = buildList();
    if (scrolls) {
        m_scroll = new QScrollArea(this);
        m_scroll->setFrameShape(QFrame::NoFrame);
        // The list follows the viewport's width, and its own minimum height decides how far it
        // scrolls.
        m_scroll->setWidgetResizable(true);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->viewport()->setAutoFillBackground(false);
        // QScrollArea turns on background filling for the widget it is given. The first rule keeps
        // the area and the list transparent, so the backdrop shows between the cards.
        m_scroll->setStyleSheet(QStringLiteral(
            "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
            "QScrollBar:vertical { background: transparent; width: 8px; margin: 4px 0 4px 0; }"
            "QScrollBar::handle:vertical { background: rgba(255, 255, 255, 90); border-radius: 4px; "
            "min-height: 40px; }"
            "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
            "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
        // The list was built without a parent, and the scroll area takes ownership of it here. In
        // the other branch the layout gives it this view as parent, and m_scroll stays null.
        m_scroll->setWidget(list);
        column->addWidget(m_scroll, 1);
    } else {
        column->addWidget(list, 1);
    }
    connect(&m_progress, &Progress::dataChanged, this, &AdventureMapView::refresh);
    // Needs the buttons, the stars line and the coin pill, so it runs after buildHeader and
    // buildList. Until then the buttons hold the default, locked state.
    refresh();
}

QWidget* AdventureMapView::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* close =
        new controls::RoundButton("chevron.left", l10n::qtr("home"), theme::color::accentBlue(), header);
    close->setObjectName(QStringLiteral("mapClose"));
    connect(close, &QAbstractButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    m_close = close;

    auto* title = new theme::CandyButton(header);
    title->setObjectName(QStringLiteral("mapTitle"));
    title->setTitle(l10n::qtr("modeAdventure"), heavyStyle(21).withMinScale(0.6));
    title->setCandy({QColor(47, 79, 184), 16, false});
    title->setPadding(18, 4);
    // The title borrows a button's looks only: it takes no mouse, no focus and no pointing hand.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    title->setFocusPolicy(Qt::NoFocus);
    title->setCursor(Qt::ArrowCursor);

    m_coins = new controls::CoinPill(header);
    row->addWidget(close);
    // Equal stretches centre the title between the close button and the coins, so it is in the
    // middle of the row only when those two are equally wide.
    row->addStretch(1);
    row->addWidget(title, 0, Qt::AlignCenter);
    row->addStretch(1);
    row->addWidget(m_coins);
    return header;
}

// Returns a widget without a parent, which the caller has to place in a scroll area or layout.
QWidget* AdventureMapView::buildList()
{
    m_list = new ChapterList(nullptr, m_cards, m_buttons);
    m_list->setObjectName(QStringLiteral("adventureChapters"));
    for (int c = 0; c < CHAPTERS; ++c) {
        auto* card = new ChapterCard(c, m_list);
        card->setObjectName(QStringLiteral("advChapter%1").arg(c));
        m_cards[std::size_t(c)] = card;
        for (int i = 1; i <= ADVENTURE_CHAPTER_SIZE; ++i) {
            // Levels count from 1 and the array from 0: chapter 1 with i = 3 is level 13, kept at
            // index 12. ChapterList finds it again as 1 * 10 + 2.
            const int level = c * ADVENTURE_CHAPTER_SIZE + i;
            auto* button = new AdventureLevelButton(level, card);
            connect(button, &QAbstractButton::clicked, this, [this, level] { playLevel(level); });
            m_buttons[std::size_t(level - 1)] = button;
        }
    }
    // A first minimum for the widest cards, which are also the tallest; the list replaces it when
    // it is resized.
    m_list->setMinimumHeight(ChapterList::heightFor(int(LIST_MAX_WIDTH)));
    return m_list;
}

// Runs on each change of the progress data and sets all levels again, since a star won on one
// level can also open the one after it.
void AdventureMapView::refresh()
{
    for (int level = 1; level <= ADVENTURE_LEVELS; ++level)
        m_buttons[std::size_t(level - 1)]->setState(adventureLevelState(m_progress, level));
    m_stars->setText(l10n::qtr("adventureStats", {m_progress.adventureStarsTotal(), ADVENTURE_MAX_STARS}));
    m_coins->setCoins(m_progress.data().coins);
}

void AdventureMapView::playLevel(int level)
{
    // Reads the progress afresh instead of trusting the button, because this can also be called
    // directly. The range is checked before any level is looked up.
    if (level < 1 || level > ADVENTURE_LEVELS || !adventureLevelState(m_progress, level).open)
        return;
    m_sound.play(SoundEffect::tap);
    if (m_onPlay)
        m_onPlay(level);
}

// Takes the level number from 1 and gives null outside the map, whereas chapterCard counts from 0.
AdventureLevelButton* AdventureMapView::levelButton(int level) const
{
    if (level < 1 || level > ADVENTURE_LEVELS)
        return nullptr;
    return m_buttons[std::size_t(level - 1)];
}

QString AdventureMapView::starsLine() const
{
    return m_stars->text();
}

QWidget* AdventureMapView::chapterCard(int chapter) const
{
    return chapter >= 0 && chapter < CHAPTERS ? m_cards[std::size_t(chapter)] : nullptr;
}

void AdventureMapView::resizeEvent(QResizeEvent*)
{
    m_backdrop->setGeometry(rect());
    // Keeps the backdrop beneath the header, the stars line and the cards.
    m_backdrop->lower();
}

} // namespace blocks
