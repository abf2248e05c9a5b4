// The home screen's frame, header, mode switch, puzzle section and sheets.
#include "ui/home/home_view.h"

#include "engine/level_bank.h"
#include "session/app_settings.h"
#include "session/bot_settings.h"
#include "session/localization.h"
#include "session/progress.h"
#include "session/scheduler.h"
#include "session/sound_engine.h"
#include "ui/home/chapter_section.h"
#include "ui/home/column_ahead.h"
#include "ui/home/fading_picture.h"
#include "ui/home/garden_sheet.h"
#include "ui/home/home_blocks_section.h"
#include "ui/home/home_cards.h"
#include "ui/home/home_rules.h"
#include "ui/home/kept_face_button.h"
#include "ui/home/kept_text_label.h"
#include "ui/home/switch_ahead.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/draw_ahead.h"
#include "ui/kit/face_button.h"
#include "ui/kit/gradient.h"
#include "ui/kit/motion.h"
#include "ui/kit/overlay.h"
#include "ui/kit/tab_navigation.h"
#include "ui/kit/text_label.h"
#include "ui/picker/skill_picker.h"
#include "ui/theme/backdrop.h"
#include "ui/theme/candy_button.h"
#include "ui/theme/mascot_view.h"
#include "ui/theme/palette.h"
#include "ui/theme/pictures.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

using kit::Weight;

} // namespace

// Shows the home screen as a backdrop with one scrolling column that is replaced as a whole when
// something it shows changes. Data signals, the day check, resizes and taps on the switch all ask
// through scheduleRebuild(); rebuild() then notes scale, day and width, swaps the column and puts
// scroll position and keyboard focus back. Clicks that start a game set the bot's flag first and
// then hand the level to the onPlay link. Sheets lie over the column in overlays, which
// closeSheet() lets go of. What must outlive a column, such as the open chapters, is kept in
// members.
HomeView::HomeView(Services services, Links links, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_links(std::move(links)), m_sizes(Sizes::current())
{
    setObjectName(QStringLiteral("home"));
    setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
    kit::setLayerHost(this);
    // Created before the scroll area, so it lies beneath it: later siblings are stacked on top.
    m_backdrop = new theme::ArtBackdrop(this);
    m_backdrop->setImage(theme::backgroundImage(QStringLiteral("home")));
    m_backdrop->setBlur(4);
    m_backdrop->setDim(0.5);

    m_scroll = new QScrollArea(this);
    styleScrollArea(m_scroll);
    // A scrollbar that comes or goes changes the column's room without resizing the home.
    m_scroll->viewport()->installEventFilter(this);

    // Read once here; the picker itself waits for the first showEvent().
    m_pickSkill = !m_services.settings.lookChosen();
    m_switchAhead = new home::SwitchAhead(this);
    m_columnAhead = new home::ColumnAhead(this);

    connect(&m_services.progress, &Progress::dataChanged, this, &HomeView::scheduleRebuild);
    connect(&m_services.settings, &AppSettings::openAllChanged, this, &HomeView::scheduleRebuild);
    connect(&m_services.settings, &AppSettings::skillChanged, this, &HomeView::scheduleRebuild);
    // The daily cards belong to a day: a home left open over midnight shows the new day's.
    m_services.scheduler.repeat(this, DAY_CHECK_MS, [this] { checkDay(); });
    // Comes last because buildColumn() uses the scroll area and both ahead-drawing objects made
    // above.
    rebuild();
}

HomeView::~HomeView() = default;

// Null when no picker is open, and already null while one is closing, because closeSheet() clears
// the pointer first.
QWidget* HomeView::pickerSheet() const
{
    return m_picker ? m_picker->panel() : nullptr;
}

QWidget* HomeView::gardenSheet() const
{
    return m_garden ? m_garden->panel() : nullptr;
}

void HomeView::resizeEvent(QResizeEvent*)
{
    m_backdrop->setGeometry(rect());
    m_scroll->setGeometry(rect());
    const qreal zoom = home::columnScale(QSizeF(size()));
    // Both tests are needed. From 900 by 1100 to 900 by 952 the zoom falls from 1.5 to 1.4 at the
    // same width, while a narrow window can change its width with the zoom held at 1. The small
    // tolerance spares a rebuild for a change of scale nobody would see.
    if (std::abs(zoom - m_sizes.zoom) > 0.005 || m_scroll->viewport()->width() != int(m_builtWidth))
        scheduleRebuild();
}

bool HomeView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_scroll && watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        viewportResized();
    // The event goes on to the viewport, which still has to handle its own resize.
    return QWidget::eventFilter(watched, event);
}

// Keeps the scrollbar and the column from chasing each other. Say the column is built at 800,
// proves too tall and gets a scrollbar: the viewport shrinks to 785, 800 is remembered and the
// column is rebuilt. If it now fits, the bar goes and the viewport is 800 again; building for 800
// would bring the bar back, and so on without end. The second test stops there and leaves the
// column at 785. A negative built width means that there is no column yet to compare with.
void HomeView::viewportResized()
{
    const int width = m_scroll->viewport()->width();
    if (m_builtWidth < 0 || width == int(m_builtWidth))
        return;
    if (width == m_flipWidth && width > int(m_builtWidth))
        return; // the column fits only with the scrollbar's room taken: it stays as built
    m_flipWidth = int(m_builtWidth);
    // Tells rebuild() to keep the remembered width, which the next viewport resize is compared
    // with.
    m_rebuildForViewport = true;
    scheduleRebuild();
}

void HomeView::showEvent(QShowEvent*)
{
    // Runs at each showing, so a home that was hidden over midnight catches up at once; what
    // follows the check below belongs to the first showing.
    checkDay();
    if (m_appeared)
        return;
    m_appeared = true;
    expandCurrentChapter();
    if (m_pickSkill && !m_picker) {
        auto* picker = new SkillPicker(m_services.settings, [this] { skillPickerDone(); });
        m_picker = makeSheet(picker, 528, 16);
        connect(m_picker, &kit::Overlay::dismissRequested, this, [this] {
            // Closed without "let's play": nothing is stored and the picker comes back next time.
            m_pickSkill = false;
            closeSheet(m_picker);
        });
        m_picker->present();
    }
}

// Leaves the request with m_rebuild, so callers may still be inside a signal from a widget of the
// old column.
void HomeView::scheduleRebuild()
{
    m_rebuild.schedule();
}

void HomeView::checkDay()
{
    if (m_services.today() != m_builtDay)
        scheduleRebuild();
}

void HomeView::flush()
{
    m_rebuild.flush();
}

// Stops the drawing ahead for the column and for the switch. The next buildColumn() starts both
// again.
void HomeView::stopDrawingAhead()
{
    m_columnAhead->stop();
    kit::DrawAhead::shared().drop(m_switchAhead);
}

void HomeView::rebuild()
{
    // This build already covers whatever was asked for before, so a waiting request would just
    // repeat it.
    m_rebuild.cancel();
    // The scale comes from the home's own size, not the viewport's, so a scrollbar that comes or
    // goes leaves it alone.
    m_sizes = Sizes::current(home::columnScale(QSizeF(size())));
    m_builtDay = m_services.today();
    // A rebuild for any other reason forgets the remembered width: the content or the window may
    // have changed, and the larger width deserves a new try.
    if (!m_rebuildForViewport)
        m_flipWidth = -1;
    m_rebuildForViewport = false;
    // Read before the swap, because QScrollArea::setWidget() sets the scrollbars back to the
    // start. The value is put back below, where a shorter column limits it to its own end.
    const int scrollY = m_scroll->verticalScrollBar()->value();
    m_builtWidth = std::max(1, m_scroll->viewport()->width());
    const kit::FocusPlace focused = kit::focusPlace(this);
    // Taking the widget out first passes its ownership here. Otherwise setWidget() would delete it
    // on the spot, perhaps while one of its buttons is still emitting the signal that led to this
    // build; deleteLater() waits for the event loop.
    QWidget* old = m_scroll->takeWidget();
    m_column = buildColumn(m_builtWidth);
    m_scroll->setWidget(m_column);
    if (old)
        old->deleteLater();
    m_scroll->verticalScrollBar()->setValue(scrollY);
    // The control that had the keyboard keeps it in the new column.
    kit::restoreFocus(this, focused);
}

QWidget* HomeView::buildColumn(qreal width)
{
    const Sizes& s = m_sizes;
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("homeColumn"));
    // The width inside the margins, capped on wide windows. With a width of 1000, a zoom of 1.2
    // and a px(18) of 20 it is min(1000, 864) - 40 = 824, which leaves 88 on each side.
    const qreal inner = std::min(width, home::COLUMN_MAX_WIDTH * s.zoom) - 2 * s.px(18);
    const int side = int((width - inner) / 2);
    auto* layout = new QVBoxLayout(column);
    // The right margin is what remains after the left one and the content, so an odd pixel is not
    // lost: at a width of 1001 the margins are 88 and 89.
    layout->setContentsMargins(side, int(s.px(16)), int(width) - side - int(inner), int(s.px(16)));
    layout->setSpacing(int(s.px(12)));
    layout->addWidget(header(inner, column));
    const AppSettings& settings = m_services.settings;
    layout->addWidget(modeSwitch(column, settings.homeSide(), settings.blocksMode()));
    using Mode = AppSettings::BlocksMode;
    const bool blocks = settings.homeSide() == AppSettings::HomeSide::blocks;
    if (blocks)
        layout->addWidget(home::blocksSection(m_services, settings.blocksMode(), s, inner, m_links.onEndless,
                                              m_links.onAdventure, column));
    else
        addPuzzleSection(layout, inner, column);
    // Takes the spare height of a tall window, so the sections stay together at the top.
    layout->addStretch(1);
    // What a scroll brings in first, then what a tap on the switch shows.
    m_columnAhead->draw(column, width, m_scroll->verticalScrollBar()->value(), m_scroll->viewport()->height(),
                        devicePixelRatioF());
    // What a tap on the switch shows next: the Blocks side from the puzzle's, the other mode from a Blocks.
    const Mode next = !blocks                                  ? settings.blocksMode()
                      : settings.blocksMode() == Mode::endless ? Mode::adventure
                                                               : Mode::endless;
    // The switch handed over is built without a parent and shows the coming state; the unique_ptr
    // is its owner.
    m_switchAhead->draw(m_services, next, s, inner, devicePixelRatioF(),
                        std::unique_ptr<QWidget>(modeSwitch(nullptr, AppSettings::HomeSide::blocks, next)));
    return column;
}

QWidget* HomeView::header(qreal width, QWidget* parent)
{
    const Sizes& s = m_sizes;
    auto* box = new QWidget(parent);
    auto* mascot = new theme::MascotView(Bubble::Pose::happy, s.px(64), true, box);
    kit::TextStyle titleStyle = withShadow(kit::roundedStyle(s.font(30), Weight::heavy), 0.3, 1, 2);
    titleStyle.minScale = 0.6;
    const QString titleText = QStringLiteral("Tumbleward");
    auto* title = new home::KeptTextLabel(titleText, titleStyle, Qt::AlignLeft | Qt::AlignVCenter,
                                          home::faceKey("title", s, {titleText}), box);
    title->setObjectName(QStringLiteral("homeTitle"));
    kit::TextStyle starStyle = kit::plainStyle(s.font(12), Weight::semibold, theme::subtitleColor(0.8));
    starStyle.minScale = 0.7;
    const auto stars = m_services.progress.totalStars();
    const auto onOffer = home::starsOnOffer(m_services.bank.levels().size());
    const QString starText = l10n::qtr("starsTotal", {stars, onOffer});
    auto* starLine = new home::KeptTextLabel(starText, starStyle, Qt::AlignLeft | Qt::AlignVCenter,
                                             home::faceKey("starsTotal", s, {starText}), box);
    starLine->setObjectName(QStringLiteral("starsTotal"));
    // With no levels installed the line would count stars out of 0, so it is hidden.
    starLine->setVisible(onOffer > 0);

    auto* titleGroup = new QHBoxLayout;
    titleGroup->setSpacing(int(s.px(12)));
    titleGroup->addWidget(mascot);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(title);
    texts->addWidget(starLine);
    titleGroup->addLayout(texts, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(int(s.px(10)));
    auto* coins = home::coinPill(s, m_services.progress.data().coins, box);
    buttons->addWidget(coins);
    // The help link is optional; without it there is no button for it.
    if (m_links.help) {
        auto* help = home::roundButton(s, "questionmark", l10n::qtr("help"), theme::color::accentBlue(), box);
        help->setObjectName(QStringLiteral("helpButton"));
        connect(help, &QAbstractButton::clicked, this, &HomeView::openHelp);
        buttons->addWidget(help);
    }
    auto* gear = home::roundButton(s, "gearshape.fill", l10n::qtr("settings"), QColor(124, 134, 174), box);
    gear->setObjectName(QStringLiteral("settingsButton"));
    connect(gear, &QAbstractButton::clicked, this, &HomeView::openSettings);
    buttons->addWidget(gear);

    // Uses the texts' full widths, before any shrinking. With a mascot of 64, a gap of 12 and a
    // text of 200 the title needs 276; another gap and buttons of 180 make 468, so a width of 500
    // gives one row and 460 stacks the two groups.
    const qreal titleW = mascot->sizeHint().width() + s.px(12) +
                         std::max(title->sizeHint().width(), starLine->sizeHint().width());
    const qreal buttonsW = buttons->sizeHint().width();
    if (titleW + s.px(12) + buttonsW <= width) {
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(int(s.px(12)));
        row->addLayout(titleGroup, 1);
        row->addLayout(buttons);
    } else {
        auto* stack = new QVBoxLayout(box);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(int(s.px(8)));
        stack->addLayout(titleGroup);
        // Pushes the buttons to the right edge. The single row does not need it, since its title
        // group already takes the spare width.
        buttons->insertStretch(0, 1);
        stack->addLayout(buttons);
    }
    return box;
}

// Takes side and mode as arguments instead of reading the settings, because buildColumn() also
// asks for the switch of a state that is not chosen yet.
QWidget* HomeView::modeSwitch(QWidget* parent, AppSettings::HomeSide side, AppSettings::BlocksMode mode)
{
    const Sizes& s = m_sizes;
    using HomeSide = AppSettings::HomeSide;
    using Mode = AppSettings::BlocksMode;
    const bool blocks = side == HomeSide::blocks;
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("modeSwitch"));
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(int(s.px(4)));
    // Each row is one choice: its segments are exclusive siblings, so a screen reader hears radio
    // buttons and only the selected one reads as checked.
    QHBoxLayout* line = nullptr;
    QWidget* row = nullptr;
    // Must run before the first segment of a row: segment() adds to whatever row and line point
    // to. A parent of its own for each row keeps Qt's exclusive groups apart; with a shared one,
    // checking a mode would uncheck the Blocks side.
    const auto startRow = [&] {
        row = new QWidget(box);
        line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(int(s.px(10)));
        rows->addWidget(row);
    };
    auto segment = [&](const QString& title, const char* symbol, qreal base, bool selected, const char* name,
                       std::function<void()> action) {
        auto* button = new theme::CandyButton(row);
        button->setObjectName(QString::fromLatin1(name));
        // White asked for; the face answers its own ink for the label and the icon alike.
        const QColor ink(Qt::white);
        kit::TextStyle style = kit::roundedStyle(s.font(base), Weight::heavy, ink);
        style.minScale = 0.6;
        button->setCandy({selected ? QColor(255, 197, 58) : QColor(47, 79, 184), 16, false});
        button->setTitle(title, style);
        button->setSymbol(symbol, s.font(base), ink);
        // The upper row, with a base of 17, gets px(11) above and below its text; the mode row,
        // with 14, gets px(8).
        button->setPadding(s.px(12), s.px(base > 16 ? 11 : 8));
        button->setFullWidth(true);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        // Set before the connection below, so the initial state does not count as a tap and run
        // the action.
        button->setChecked(selected);
        // A click, a key and a screen reader's toggle all check the segment; the choice follows that.
        connect(button, &QAbstractButton::toggled, this, [this, action](bool on) {
            // One choice toggles two segments, the old one off and the new one on; acting on both
            // would run the switch twice.
            if (on)
                switchTapped(action);
        });
        line->addWidget(button);
    };
    startRow();
    segment(QStringLiteral("Gates"), "square.grid.2x2.fill", 17, !blocks, "gatesSegment",
            [this] { m_services.settings.setHomeSide(HomeSide::gates); });
    segment(QStringLiteral("Blocks"), "square.grid.3x3.fill", 17, blocks, "blocksSegment",
            [this] { m_services.settings.setHomeSide(HomeSide::blocks); });
    // The mode row belongs to the Blocks side; the Gates side shows the upper row alone.
    if (blocks) {
        startRow();
        const Mode m = mode;
        segment(l10n::qtr("modeEndless"), "infinity", 14, m == Mode::endless, "endlessSegment",
                [this] { m_services.settings.setBlocksMode(Mode::endless); });
        segment(l10n::qtr("modeAdventure"), "map.fill", 14, m == Mode::adventure, "adventureSegment",
                [this] { m_services.settings.setBlocksMode(Mode::adventure); });
    }
    return box;
}

// The order matters: the picture has to be taken while the old column still stands. The rebuild is
// asked for here because the constructor connects no signal for the side or the mode.
void HomeView::switchTapped(const std::function<void()>& action)
{
    fadeOutColumn();
    action();
    m_services.sound.play(SoundEffect::tap);
    scheduleRebuild();
}

// A fade left from an earlier tap is deleted first, so quick taps do not pile up pictures.
void HomeView::fadeOutColumn()
{
    // The column is rebuilt after this event; a picture of the old one over it
    // fades out, so the new section cross-fades in.
    delete m_switchFade.data();
    // With reduced motion, a hidden home or no column the new section simply appears.
    if (kit::reduceMotion() || !isVisible() || !m_column)
        return;
    QWidget* viewport = m_scroll->viewport();
    // The picture takes the pointer while it lies over the new section, so a
    // click lands on nothing rather than on a card the player cannot see yet.
    auto* fade = new home::FadingPicture(viewport->grab(), this);
    fade->setObjectName(QStringLiteral("modeSwitchFade"));
    // The picture is a child of the home, not of the viewport, so its place has to be mapped;
    // swapping the column leaves it untouched.
    fade->setGeometry(QRect(viewport->mapTo(this, QPoint()), viewport->size()));
    fade->show();
    // Owned by the picture, so deleting the picture early also ends the animation.
    auto* animation = new QVariantAnimation(fade);
    animation->setDuration(SWITCH_FADE_MS);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation, &QVariantAnimation::valueChanged, fade,
            [fade](const QVariant& v) { fade->setOpacity(v.toDouble()); });
    connect(animation, &QVariantAnimation::finished, fade, &QObject::deleteLater);
    animation->start();
    m_switchFade = fade;
}

// Takes the same path as a click on the segment, fade and sound included; the segment itself shows
// the choice once the column is rebuilt.
void HomeView::tapGates()
{
    switchTapped([this] { m_services.settings.setHomeSide(AppSettings::HomeSide::gates); });
}

void HomeView::tapBlocks()
{
    switchTapped([this] { m_services.settings.setHomeSide(AppSettings::HomeSide::blocks); });
}

void HomeView::tapBlocksMode(AppSettings::BlocksMode mode)
{
    switchTapped([this, mode] { m_services.settings.setBlocksMode(mode); });
}

void HomeView::addPuzzleSection(QVBoxLayout* layout, qreal width, QWidget* parent)
{
    const Sizes& s = m_sizes;
    const int n = home::continueLevel(m_services.progress, m_services.settings);
    const auto levelCount = m_services.bank.levels().size();
    auto* next = home::continueCard(s, n, home::anyLevelWon(m_services.progress.data()), parent);
    // The continue level can lie past the end of a short bank: with 100 levels installed and n at
    // 101 the card stays visible but cannot be pressed.
    next->setEnabled(n >= 1 && std::size_t(n) <= levelCount);
    connect(next, &QAbstractButton::clicked, this, &HomeView::playContinue);
    layout->addWidget(next);
    if (levelCount == 0) {
        kit::TextStyle style = kit::plainStyle(s.font(13), Weight::semibold, QColor(255, 226, 122));
        auto* note = new kit::TextLabel(l10n::qtr("noLevels"), style, parent);
        note->setObjectName(QStringLiteral("noLevelsNote"));
        note->setMaxLines(0);
        layout->addWidget(note);
    }
    auto* garden = home::gardenCard(s, home::gardenProgress(m_services.progress.data()), parent);
    connect(garden, &QAbstractButton::clicked, this, &HomeView::openGarden);
    layout->addWidget(garden);
    // Asked once, so that the done mark, the streak and the puzzle belong to the same day even if
    // midnight falls in between.
    const auto day = m_services.today();
    auto* daily = home::dailyCard(s, m_services.progress.dailyDone(day), m_services.progress.streak(day),
                                  m_services.bank.daily(day).has_value(), parent);
    connect(daily, &QAbstractButton::clicked, this, &HomeView::playDaily);
    layout->addWidget(daily);
    layout->addWidget(home::botCard(
        s, width, m_services.bot, [this] { watchBotPlay(); }, parent));
    for (int chapter = 0; chapter < home::CHAPTERS; ++chapter)
        addChapter(layout, chapter, width, parent);
    kit::TextStyle tagStyle = kit::plainStyle(s.font(12), Weight::regular, kit::withAlpha(Qt::white, 0.75));
    auto* tagline = new kit::TextLabel(l10n::qtr("tagline"), tagStyle, parent);
    tagline->setMaxLines(0);
    tagline->setContentsMargins(0, int(s.px(8)), 0, 0);
    layout->addWidget(tagline);
}

void HomeView::addChapter(QVBoxLayout* layout, int chapter, qreal width, QWidget* parent)
{
    const bool open = m_expanded.count(chapter) > 0;
    auto* header = home::chapterHeader(m_sizes, chapter,
                                       home::chapterStars(m_services.progress.data(), chapter), open, parent);
    connect(header, &QAbstractButton::clicked, this, [this, chapter] { toggleChapter(chapter); });
    layout->addWidget(header);
    if (!open)
        return;
    // The mark is good for one build: it is cleared as it is used, so a later rebuild shows the
    // open grid at once instead of rolling it out again.
    const bool unroll = m_unrolling == chapter;
    if (unroll)
        m_unrolling = NO_CHAPTER;
    // The grid starts at the chapter's first level: chapter 2 begins at 2 * 30 + 1 = 61.
    layout->addWidget(home::levelGrid(
        m_sizes, chapter * Progress::CHAPTER_SIZE + 1, m_services.progress, m_services.settings,
        m_services.bank, width, unroll, [this](int n) { playLevel(n); }, parent));
}

// Hands toggleGrid() the chapter's present state and the change itself as a callback; the set of
// open chapters changes when that callback runs.
void HomeView::toggleChapter(int chapter)
{
    // The grid rolls open or closed around the change (chapter_section).
    home::toggleGrid(this, chapter * Progress::CHAPTER_SIZE + 1, m_expanded.count(chapter) > 0,
                     [this, chapter](bool unroll) {
                         // erase() returns how many entries it removed, so 0 means that the
                         // chapter was closed and is now to be opened.
                         if (!m_expanded.erase(chapter))
                             m_expanded.insert(chapter);
                         if (unroll)
                             m_unrolling = chapter;
                         scheduleRebuild();
                     });
}

int HomeView::currentChapter() const
{
    return home::chapterOf(home::continueLevel(m_services.progress, m_services.settings));
}

// Opens the continue level's chapter when none is open; a chapter the player has already opened is
// left as it is.
void HomeView::expandCurrentChapter()
{
    if (!m_expanded.empty())
        return;
    m_expanded.insert(currentChapter());
    scheduleRebuild();
}

void HomeView::openSettings()
{
    m_services.settings.setShowSettings(true);
}

// Leaves the sheet unpresented, so the caller can connect its dismissRequested signal first.
kit::Overlay* HomeView::makeSheet(QWidget* panel, int maxWidth, int margin)
{
    auto* sheet = new kit::Overlay(this);
    sheet->setSheetStyle(true);
    sheet->setDimColor(QColor(0, 0, 0, 140));
    sheet->setPanel(panel, maxWidth, margin);
    return sheet;
}

// Takes the pointer by reference and clears it before the overlay starts to close. A second call
// during the closing then finds null and returns, and a new sheet can be stored in the meantime.
void HomeView::closeSheet(kit::Overlay*& sheet)
{
    if (!sheet)
        return;
    kit::Overlay* closing = sheet;
    sheet = nullptr;
    // Connected before dismiss(), so the overlay is deleted even if it reports its end at once.
    connect(closing, &kit::Overlay::dismissed, closing, &QObject::deleteLater);
    closing->dismiss();
}

// The flag keeps a second press from laying another sheet over the first. The sheet's own callback
// and the overlay's dismiss request both end in closeHelp().
void HomeView::openHelp()
{
    if (m_showHelp || !m_links.help)
        return;
    m_showHelp = true;
    QWidget* help = m_links.help([this] { closeHelp(); });
    m_help = makeSheet(help, 900, 12);
    connect(m_help, &kit::Overlay::dismissRequested, this, &HomeView::closeHelp);
    m_help->present();
}

void HomeView::closeHelp()
{
    m_showHelp = false;
    closeSheet(m_help);
}

void HomeView::openGarden()
{
    if (m_showGarden)
        return;
    m_showGarden = true;
    // The sheet receives the count of lit levels as it is now; it is made anew at each opening.
    auto* sheet =
        new GardenSheet(home::gardenProgress(m_services.progress.data()).lit, [this] { closeGarden(); });
    m_garden = makeSheet(sheet, 600, 16);
    connect(m_garden, &kit::Overlay::dismissRequested, this, &HomeView::closeGarden);
    m_garden->present();
}

void HomeView::closeGarden()
{
    m_showGarden = false;
    closeSheet(m_garden);
}

void HomeView::skillPickerDone()
{
    m_pickSkill = false;
    closeSheet(m_picker);
    // Replaces the open chapters instead of adding to them, with the continue level worked out
    // again after the picker is done.
    m_expanded = {currentChapter()};
    scheduleRebuild();
}

// The level counts from 1 and the bank's list from 0, so level 1 is entry 0. Numbers outside the
// bank are ignored before the bot's flag is touched.
void HomeView::playLevel(int level)
{
    const auto& levels = m_services.bank.levels();
    if (level < 1 || std::size_t(level) > levels.size())
        return;
    // Set before the link is called, so a game the player starts does not begin with the bot still
    // on from an earlier watch.
    m_services.bot.setOn(false);
    m_links.onPlay(levels[std::size_t(level - 1)], level, false);
}

void HomeView::playContinue()
{
    playLevel(home::continueLevel(m_services.progress, m_services.settings));
}

void HomeView::playDaily()
{
    const auto day = m_services.today();
    // Looked up again at the click instead of being kept from the build, since the card may have
    // been built the day before. The day takes the place of the level number in the call, and true
    // marks the daily puzzle.
    const auto level = m_services.bank.daily(day);
    if (!level)
        return;
    m_services.bot.setOn(false);
    m_links.onPlay(*level, day, true);
}

// Starts the continue level with the bot on. It cannot go through playLevel(), which turns the bot
// off.
void HomeView::watchBotPlay()
{
    const int n = home::continueLevel(m_services.progress, m_services.settings);
    const auto& levels = m_services.bank.levels();
    // With nothing to start the flag would wait for the player's next game.
    if (n < 1 || std::size_t(n) > levels.size())
        return;
    m_services.bot.setOn(true);
    m_links.onPlay(levels[std::size_t(n - 1)], n, false);
}
