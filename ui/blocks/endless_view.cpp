// Building the block-placing screen, laying it out and turning the player's input into session operations.
#include "ui/blocks/endless_view.h"

#include "session/app_settings.h"
#include "session/endless_session.h"
#include "session/look.h"
#include "session/progress.h"
#include "ui/blocks/endless_board_view.h"
#include "ui/blocks/endless_booster_bar.h"
#include "ui/blocks/endless_bot_banner.h"
#include "ui/blocks/endless_float_layer.h"
#include "ui/blocks/endless_goal_strip.h"
#include "ui/blocks/endless_header.h"
#include "ui/blocks/endless_overlay.h"
#include "ui/blocks/endless_score_strip.h"
#include "ui/blocks/endless_tray_slot.h"
#include "ui/controls/round_button.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/still_blur_effect.h"
#include "ui/theme/backdrop.h"

#include <QGraphicsBlurEffect>
#include <QShortcut>
#include <cmath>

namespace blocks {
namespace {

// Used both by the effects and by the prepare call in placeParts: the pictures made ahead must
// have the radius the blurs ask for.
constexpr double BLUR_RADIUS = 3;

// Gives the widget a blur that stays off until someone enables it. The widget owns the effect, so
// the returned pointer must not be deleted, nor used once the widget is gone or has been given
// another effect.
QGraphicsBlurEffect* blurFor(QWidget* widget)
{
    auto* blur = new kit::StillBlurEffect(widget);
    blur->setBlurRadius(BLUR_RADIUS);
    blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
    blur->setEnabled(false);
    widget->setGraphicsEffect(blur);
    return blur;
}

} // namespace

// build comes first, since the wiring connects the parts it makes. No layout is done here: the
// metrics and frames are first worked out when the view is resized or shown.
EndlessView::EndlessView(EndlessSession& session, std::function<void()> onNext, Services services,
                         QWidget* parent)
    : QWidget(parent), m_session(&session), m_onNext(std::move(onNext)), m_services(services)
{
    setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
    setFocusPolicy(Qt::StrongFocus);
    kit::setLayerHost(this);
    build();
    // The screen's keyboard rests on the board, which screen readers name.
    setFocusProxy(m_board);
    wireInput();
    wireSession();
    refreshAll();
}

EndlessView::~EndlessView()
{
    if (!m_session)
        return;
    // The signals are cut before disappear(), so that nothing it emits reaches a view already
    // being destroyed.
    disconnect(m_session, nullptr, this, nullptr);
    if (m_appeared)
        m_session->disappear();
}

// Siblings made later stand above earlier ones, so the order here is the stacking order: the
// backdrop lowest, then the core, header and bars, the float layer above those, and the overlay
// and the bot's end banner on top.
void EndlessView::build()
{
    const auto& flavour = m_session->flavour();
    m_backdrop = new theme::ArtBackdrop(this);
    m_backdrop->setImageName(backdropName(flavour.daily, flavour.level));
    m_backdrop->setBlur(5);
    m_backdrop->setDim(0.5);
    m_backdrop->setTextVeil(true); // the score and best stand straight on it
    m_core = new QWidget(this);
    // Just one of the two strips is made. partSizes and placeParts test m_goalStrip to learn
    // which, so both must change if a third kind is added.
    if (flavour.level)
        m_goalStrip = new EndlessGoalStrip(m_core);
    else
        m_scoreStrip = new EndlessScoreStrip(m_core);
    m_board = new EndlessBoardView(m_core);
    for (int i = 0; i < 3; ++i)
        m_slots[std::size_t(i)] = new EndlessTraySlot(i, m_core);
    m_header = new EndlessHeader(this);
    m_boosters = new EndlessBoosterBar(this);
    m_botBanner = new EndlessBotBanner(m_services.bot, this);
    m_float = new EndlessFloatLayer(this);
    m_overlay = new EndlessOverlay(this);
    m_botEnd = new EndlessBotEndBanner(this);
    // The strip, board and slots are children of m_core and blur with it as one picture.
    m_blurs = {blurFor(m_core), blurFor(m_header), blurFor(m_boosters)};
}

void EndlessView::wireInput()
{
    EndlessSession* s = m_session;
    connect(m_header->homeButton(), &QAbstractButton::clicked, this, [s] { s->close(); });
    connect(m_header->helpButton(), &QAbstractButton::clicked, this, [s] { s->openHelp(); });
    connect(m_header, &EndlessHeader::botClicked, this, [s] { s->toggleBot(); });
    connect(m_botBanner, &EndlessBotBanner::stopClicked, this, [s] { s->stopBotAndRestore(); });
    connect(m_boosters, &EndlessBoosterBar::boosterClicked, this, [s](Booster b) { s->toggleBooster(b); });
    // The cell is read when the tap comes, not when the signal is connected, so a tap after a
    // resize uses the current size.
    connect(m_board, &EndlessBoardView::tapped, this,
            [this](QPointF local) { m_session->boardTapped(local, 8, m_metrics.cell); });
    for (EndlessTraySlot* slot : m_slots) {
        // Slot positions are turned into this view's coordinates, the space of the frames that
        // reportFrames gives the session.
        connect(slot, &EndlessTraySlot::dragMoved, this, [this, slot](int index, QPointF local) {
            m_session->dragChanged(index, toScreen(slot, local));
        });
        connect(slot, &EndlessTraySlot::dragReleased, this, [this, slot](int index, QPointF local) {
            m_session->dragEnded(index, toScreen(slot, local), m_metrics.cell);
        });
    }
    // Escape closes the help card and nothing else: an end card stays until one of its buttons acts.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut works while the keyboard is on this view or one of its descendants, not across
    // the whole window.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_session->showHelp())
            m_session->closeHelp();
    });
}

void EndlessView::wireSession()
{
    EndlessSession* s = m_session;
    connect(s, &EndlessSession::gameChanged, this, &EndlessView::refreshGame);
    connect(s, &EndlessSession::dragStateChanged, this, &EndlessView::refreshDrag);
    connect(s, &EndlessSession::armedChanged, this, [this] {
        refreshBottomBar();
        refreshInert();
    });
    connect(s, &EndlessSession::burstChanged, this, &EndlessView::refreshBurst);
    connect(s, &EndlessSession::popupChanged, this, &EndlessView::refreshPopup);
    connect(s, &EndlessSession::shakeChanged, this, [this] { m_board->setShake(m_session->shake()); });
    connect(s, &EndlessSession::showHelpChanged, this, [this] {
        refreshHelpCard();
        refreshInert();
    });
    connect(s, &EndlessSession::overShownChanged, this, [this] {
        refreshEndCard();
        refreshBotEnd();
    });
    connect(s, &EndlessSession::wonChanged, this, &EndlessView::refreshEndCard);
    connect(s, &EndlessSession::botOnChanged, this, [this] {
        refreshBottomBar();
        refreshHud();
        refreshInert();
        refreshEndCard();
        refreshBotEnd();
    });
    connect(&m_services.progress, &Progress::dataChanged, this, [this] {
        refreshHud();
        refreshBottomBar();
        refreshEndCard();
    });
    AppSettings* settings = &m_services.settings;
    connect(settings, &AppSettings::symbolsChanged, this, &EndlessView::refreshAll);
    connect(settings, &AppSettings::calmChanged, this, &EndlessView::refreshAll);
    // The look's scale enters the metrics, so the layout is worked out anew before the contents
    // are refreshed.
    connect(settings, &AppSettings::lookChanged, this, [this] {
        m_header->refreshLook();
        relayout();
        refreshAll();
    });
}

// relayout runs before appear(), so the session already has its board and slot frames when the run
// starts. Later shows lay out again but do not repeat appear(). Without a card to take it, the
// keyboard goes to the board through the focus proxy.
void EndlessView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    relayout();
    if (!m_appeared) {
        m_appeared = true;
        m_session->appear();
        refreshAll();
    }
    // A card standing as the screen comes keeps the keyboard.
    if (!m_overlay->takeKeyboard())
        setFocus();
}

void EndlessView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Reads m_metrics, so relayout must set that first. In the wide form the bar's room is the larger
// of two widths: with a bar scale of 1, a cell of 50 gives max(180, 220) = 220, and a cell of 70
// gives 252.
PartSizes EndlessView::partSizes() const
{
    PartSizes parts;
    parts.header = m_header->heightHint();
    parts.strip = m_goalStrip ? m_goalStrip->heightHint() : m_scoreStrip->heightHint();
    // Two columns: the bar stands beside the board and may be as wide as the standing tray is, or a bit more.
    const double room = m_metrics.wide ? std::max(3.6 * m_metrics.cell, 220.0 * m_metrics.barScale)
                                       : width() - 2 * PLAY_PADDING;
    // Only the bar in use is measured, so the arrangement depends on whether the bot is on.
    parts.bottomBar = m_session->botOn() ? m_botBanner->sizeFor(room) : m_boosters->sizeFor(room);
    return parts;
}

// Each step feeds the next: metrics, then the bars' form, which is set before partSizes asks for
// their sizes, then the arrangement, the widgets' places and the session's frames.
void EndlessView::relayout()
{
    m_metrics = metricsFor(QSizeF(size()), looks::scale(currentLook()));
    m_boosters->setStacked(m_metrics.wide, m_metrics.barScale);
    m_botBanner->setStacked(m_metrics.wide, m_metrics.barScale);
    m_overlay->setScale(m_metrics.overlayScale);
    m_arrangement = arrange(m_metrics, partSizes());
    placeParts();
    reportFrames();
    m_float->setCell(m_metrics.cell); // a piece held while the window is resized follows at once
    refreshTray();
    refreshPreview();
}

void EndlessView::placeParts()
{
    const Arrangement& a = m_arrangement;
    m_backdrop->setGeometry(rect());
    // The core covers the whole view, so its children can take the arrangement's rectangles
    // unchanged.
    m_core->setGeometry(rect());
    m_float->setGeometry(rect());
    m_overlay->setGeometry(rect());
    m_header->setGeometry(a.header.toAlignedRect());
    // The cast gives both arms of the choice one pointer type.
    QWidget* strip = m_goalStrip ? static_cast<QWidget*>(m_goalStrip) : m_scoreStrip;
    strip->setGeometry(a.strip.toAlignedRect());
    const double frame = FRAME_CELLS * m_metrics.cell + EndlessBoardView::SHADOW_ROOM;
    const QRect boardRect = a.grid.adjusted(-frame, -frame, frame, frame).toAlignedRect();
    m_board->setGeometry(boardRect);
    // The widget's rectangle is rounded out to whole pixels, so the grid's exact offset inside it
    // is passed along. A grid starting at 100.5 with a frame of 20 puts the widget at 80 and the
    // grid at 20.5 within it.
    m_board->setCell(m_metrics.cell, a.grid.topLeft() - QPointF(boardRect.topLeft()));
    for (std::size_t i = 0; i < 3; ++i)
        m_slots[i]->setGeometry(a.slots[i].toAlignedRect());
    // Both bars get the same rectangle, whichever of them it was measured for.
    const QRect bar = a.bottomBar.toAlignedRect();
    m_boosters->setGeometry(bar);
    m_botBanner->setGeometry(bar);
    placeBotEnd();
    // The pictures the blurs of the end of a run will need are made ready off the GUI thread.
    if (isVisible())
        for (QWidget* part : {m_core, static_cast<QWidget*>(m_header), static_cast<QWidget*>(m_boosters)})
            kit::StillBlurEffect::prepare(part->size(), part->devicePixelRatioF(), BLUR_RADIUS,
                                          QGraphicsBlurEffect::QualityHint);
}

// The bot's end banner stands at its natural size in the middle of the screen.
void EndlessView::placeBotEnd()
{
    // An empty or invalid size hint becomes at least one pixel each way. An odd remainder leaves
    // the spare pixel on the right or bottom: 801 across with a banner of 300 leaves 250 and 251.
    const QSize end = m_botEnd->sizeHint().expandedTo(QSize(1, 1));
    m_botEnd->setGeometry((width() - end.width()) / 2, (height() - end.height()) / 2, end.width(),
                          end.height());
}

// The frames are the layout's rectangles, so a shake (a paint offset) never moves them.
void EndlessView::reportFrames()
{
    // The session gets the exact rectangles, not the widgets' rounded ones.
    m_session->setBoardFrame(m_arrangement.grid);
    for (int i = 0; i < 3; ++i)
        m_session->setSlotFrame(i, m_arrangement.slots[std::size_t(i)]);
}

QPointF EndlessView::toScreen(const QWidget* widget, QPointF local) const
{
    // The widget must be a descendant of this view. Only its whole-pixel origin is mapped, so the
    // pointer's fraction survives: (12.5, 8) in a slot at (40, 600) gives (52.5, 608).
    return local + QPointF(widget->mapTo(this, QPoint(0, 0)));
}

} // namespace blocks
