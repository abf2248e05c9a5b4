// Dimmed, fading overlays with a centred card or a sliding sheet.
#include "ui/kit/overlay.h"

#include "ui/kit/accessibility.h"
#include "ui/kit/paint_bands.h"
#include "ui/kit/still_fade_effect.h"
#include "ui/kit/tab_navigation.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace kit {
namespace {

constexpr double FADE_SECONDS = 0.25;
constexpr qreal SHEET_TRAVEL = 40;

} // namespace

Overlay::Overlay(QWidget* host) : QWidget(host), m_host(host), m_timeline(this)
{
    setFocusPolicy(Qt::StrongFocus);
    ensureTabNavigation();
    m_timeline.setPaused(true);
    connect(&m_timeline, &Timeline::tick, this, &Overlay::onTick);
    if (host) {
        setLayerHost(host);
        host->installEventFilter(this);
        setGeometry(host->rect());
    }
    hide();
}

void Overlay::setDimColor(const QColor& color)
{
    m_dim = color;
    update();
}

void Overlay::setPanel(QWidget* panel, int maxWidth, int margin)
{
    m_panel = panel;
    m_fadingTold = false;
    m_maxWidth = maxWidth;
    m_margin = margin;
    if (panel) {
        panel->setParent(this);
        nameAsDialog(panel);
    }
    layoutPanel();
}

void Overlay::setSheetStyle(bool sheet)
{
    m_sheet = sheet;
    layoutPanel();
}

qreal Overlay::presence() const
{
    return std::clamp(m_presence.value(m_timeline.now()), 0.0, 1.0);
}

void Overlay::present()
{
    m_leaving = false;
    if (m_panel)
        m_panel->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    if (m_host)
        setGeometry(m_host->rect());
    m_keyboardReturn.remember(this);
    show();
    raise();
    setCovering(this, true);
    takeKeyboard();
    if (reduceMotion())
        m_presence.set(1);
    else
        m_presence.animateTo(1, m_timeline.now(), Animation::timing(Ease::easeOut, FADE_SECONDS));
    m_timeline.setPaused(false);
    onTick(m_timeline.now());
}

void Overlay::dismiss()
{
    m_leaving = true;
    setCovering(this, false);
    m_keyboardReturn.giveBack(this);
    // Presses land on the overlay itself, which swallows them.
    if (m_panel)
        m_panel->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    if (reduceMotion())
        m_presence.set(0);
    else
        m_presence.animateTo(0, m_timeline.now(), Animation::timing(Ease::easeIn, FADE_SECONDS));
    m_timeline.setPaused(false);
    onTick(m_timeline.now());
}

void Overlay::onTick(double now)
{
    layoutPanel();
    if (m_panel) {
        // The panel fades with the dimming, through an effect that keeps its picture while nothing
        // inside changes; the effect is dropped once opaque (even a disabled one makes every redraw
        // inside the panel repaint the screen under it).
        auto* effect = dynamic_cast<StillFadeEffect*>(m_panel->graphicsEffect());
        if (presence() >= 1.0) {
            if (effect)
                m_panel->setGraphicsEffect(nullptr);
        } else {
            if (!effect) {
                effect = new StillFadeEffect(m_panel);
                m_panel->setGraphicsEffect(effect);
            }
            effect->setOpacity(presence());
        }
        const bool fading = presence() < 1.0;
        if (fading != m_fading || !m_fadingTold) {
            m_fading = fading;
            m_fadingTold = true;
            Q_EMIT panelFading(fading);
        }
    }
    update();
    if (m_presence.animating(now))
        return;
    m_timeline.setPaused(true);
    if (m_leaving && isVisible()) {
        hide();
        Q_EMIT dismissed();
    }
}

void Overlay::takeKeyboard()
{
    if (QWidget* held = window()->focusWidget(); held && held != this && isAncestorOf(held))
        return; // a control of the panel has it already
    // A screen reader speaks the control that takes the keyboard, inside its named dialog; the ring
    // shows where the player was moving with the keyboard.
    if (QWidget* first = m_panel ? firstControl(m_panel) : nullptr)
        focusControl(first,
                     m_keyboardReturn.ringShown() ? Qt::OtherFocusReason : Qt::ActiveWindowFocusReason);
    else
        setFocus();
}

void Overlay::layoutPanel()
{
    if (!m_panel)
        return;
    const int w = std::min(m_maxWidth, width() - 2 * m_margin);
    const int h =
        std::min(m_panel->heightForWidth(w) > 0 ? m_panel->heightForWidth(w) : m_panel->sizeHint().height(),
                 height() - 2 * m_margin);
    const int x = (width() - w) / 2;
    int y = (height() - h) / 2;
    if (m_sheet)
        y = m_margin - int(SHEET_TRAVEL * (1 - presence()));
    // Setting even the same geometry marks the panel changed, and a fading panel then renders itself again.
    if (const QRect place(x, y, w, h); place != m_panel->geometry())
        m_panel->setGeometry(place);
}

bool Overlay::event(QEvent* event)
{
    // A shortcut override reaches the overlay from the focused widget inside it.
    // Keys with Ctrl, Alt or Meta stay free for the window's menu commands.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto held = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        if (!(key->modifiers() & held)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

bool Overlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize) {
        setGeometry(m_host->rect());
        layoutPanel();
    }
    return QWidget::eventFilter(watched, event);
}

void Overlay::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    QColor dim = m_dim;
    dim.setAlphaF(float(m_dim.alphaF() * presence()));
    // A translucent fill of the whole window at once would be shared out among the raster engine's
    // workers, and waiting for them costs more than the fill.
    paintInBands(painter, event->region(), [&] { painter.fillRect(rect(), dim); });
}

void Overlay::keyPressEvent(QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
    if (event->key() == Qt::Key_Escape || (plain && m_dismissKeys.contains(event->key())))
        Q_EMIT dismissRequested();
    // Nothing the panel left unhandled travels on to the screen behind.
    event->accept();
}

void Overlay::mousePressEvent(QMouseEvent* event)
{
    if (m_sheet && m_panel && !m_panel->geometry().contains(event->position().toPoint()))
        Q_EMIT dismissRequested();
    event->accept(); // nothing under the overlay takes the press
}

} // namespace kit
