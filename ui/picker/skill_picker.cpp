// Steps, cards and the apply order of the first-run picker.
#include "ui/picker/skill_picker.h"

#include "session/localization.h"
#include "session/look.h"
#include "ui/kit/face_button.h"
#include "ui/kit/face_cache.h"
#include "ui/kit/shapes.h"
#include "ui/kit/symbols.h"
#include "ui/kit/tab_navigation.h"
#include "ui/kit/text_label.h"
#include "ui/kit/text_observed.h"
#include "ui/theme/backdrop.h"
#include "ui/theme/candy.h"
#include "ui/theme/candy_button.h"
#include "ui/theme/palette.h"
#include "ui/theme/sizes.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

using kit::Weight;

// Runs a two-step choice, first a look and then a skill, and writes both to the settings when the
// player confirms. m_choice decides the step: while it is empty rebuild() makes the look cards,
// otherwise the skill cards with the play and back buttons. A choice changes the members and asks
// for a rebuild, which replaces the whole content widget and carries keyboard focus over. Nothing
// reaches the settings before apply(), so going back leaves them untouched.
QColor lookCardColor(Look look)
{
    switch (look) {
    case Look::children:
        return theme::color::accentOrange();
    case Look::young:
        return QColor(63, 124, 240);
    case Look::seniors:
        return QColor(28, 138, 60);
    }
    // Reached for a value outside the enumerators, which the switch does not catch; it gets the
    // same blue as the young look.
    return QColor(63, 124, 240);
}

std::string keyOf(std::string_view prefix, std::string_view raw, std::string_view suffix = {})
{
    return std::string(prefix) + std::string(raw) + std::string(suffix);
}

kit::TextLabel* wrapped(const QString& text, const kit::TextStyle& style, Qt::Alignment align,
                        QWidget* parent)
{
    auto* label = new kit::TextLabel(text, style, parent);
    // Zero means as many lines as needed, which also makes the label's height follow its width in
    // the column.
    label->setMaxLines(0);
    label->setAlignment(align);
    return label;
}

// A look or skill card that keeps the picture of its face: the sheet slides in over home with the cards,
// which are drawn from values fixed when the step is built. A pressed card (scaled) is drawn straight.
class PickerCard : public FaceButton {
  public:
    PickerCard(QSize size, FacePainter paint, QWidget* parent) : FaceButton(size, std::move(paint), parent) {}

  protected:
    void paintFace(QPainter& painter, const QRectF& rect) override
    {
        // While texts are observed the face is painted directly, so its texts are drawn in this
        // very pass. A translucent face, or a painter the cache does not fit, takes the same
        // direct way.
        if (kit::textsObserved() || faceOpacity() < 1 || !kit::FaceCache::fitsPixels(painter))
            return FaceButton::paintFace(painter, rect);
        // The base class is named outright in the callback; a plain paintFace() would call this
        // override again without end.
        m_face.paint(painter, rect, QString(), [&](QPainter& p) { FaceButton::paintFace(p, rect); });
    }

  private:
    kit::FaceCache m_face;
};

// A look card: symbol, name and description on the look's colour, as wide as the column.
FaceButton* lookCard(const Sizes& s, Look look, qreal width, QWidget* parent)
{
    const auto raw = looks::rawValue(look);
    const QString name = l10n::qtr(keyOf("look_", raw));
    const QString note = l10n::qtr(keyOf("look_", raw, "_note"));
    const kit::TextStyle nameStyle = kit::roundedStyle(s.font(19), Weight::heavy);
    const kit::TextStyle noteStyle =
        kit::plainStyle(s.font(13), Weight::regular, kit::withAlpha(Qt::white, 0.9));
    const QMarginsF room = candyShadowRoom(s);
    // Takes off the inner padding (14 on both sides), the 44-wide symbol column and the 14 gap
    // after it. A card 432 wide with 10 of shadow room in all leaves 336 for the text. The painter
    // below places the text by the same numbers, so change them together.
    const qreal textW = width - room.left() - room.right() - 28 - 44 - 14;
    const qreal textH = lineHeight(nameStyle) + 3 + kit::wrappedHeight(note, noteStyle, textW);
    // The symbol column's 44 is the least inner height: a text block of 40 still gives 44 + 28 =
    // 72 plus the shadow room, while one of 60 gives 88.
    const qreal h = std::max<qreal>(44, textH) + 28 + room.top() + room.bottom();
    // Held as a string of its own because the painter below copies its captures and runs long
    // after this function has returned.
    const std::string symbol(looks::symbol(look));
    auto* card = new PickerCard(
        QSize(int(width), int(std::ceil(h))),
        [=](QPainter& p, const QRectF& rect) {
            const QRectF body = rect.marginsRemoved(room);
            theme::Candy{lookCardColor(look), 20, false}.paint(p, body, [&](QPainter& q) {
                const QRectF inner = body.adjusted(14, 14, -14, -14);
                kit::drawSymbol(q, symbol, {inner.left() + 22, body.center().y()}, 26 * 1.15, Qt::white);
                const qreal left = inner.left() + 44 + 14;
                // Centres name and note as one block on the card's middle, level with the symbol,
                // also when the symbol's 44 sets the height.
                const qreal top = body.center().y() - textH / 2;
                kit::TextStyle fit = nameStyle;
                // A long translated name shrinks to fit its single line. The shrinking is set on a
                // copy, so the row keeps the full line height that textH was measured with.
                fit.minScale = 0.6;
                kit::drawLine(q, QRectF(left, top, textW, lineHeight(nameStyle)), name, fit,
                              Qt::AlignLeft | Qt::AlignVCenter);
                kit::drawWrapped(q, QRectF(left, top + lineHeight(nameStyle) + 3, textW, textH), note,
                                 noteStyle, Qt::AlignLeft | Qt::AlignTop);
            });
        },
        parent);
    card->setStretchWidth(true);
    card->setObjectName(QStringLiteral("look_") + QString::fromLatin1(raw.data(), qsizetype(raw.size())));
    card->setAccessibleName(name + QStringLiteral(", ") + note);
    return card;
}

FaceButton* skillCard(const Sizes& s, AppSettings::Skill skill, bool selected, QWidget* parent)
{
    const auto raw = AppSettings::rawValue(skill);
    const QString title = l10n::qtr(raw);
    const kit::TextStyle style = kit::roundedStyle(s.font(15), Weight::bold).withMinScale(0.7);
    const QMarginsF room = candyShadowRoom(s);
    const qreal h = lineHeight(style) + 20 + room.top() + room.bottom();
    auto* card = new PickerCard(
        QSize(120, int(std::ceil(h))),
        [=](QPainter& p, const QRectF& rect) {
            const QRectF body = rect.marginsRemoved(room);
            // `selected` is fixed when the card is built, so checking another card does not
            // recolour this one. The new colours and ring come from the rebuild that selectSkill()
            // asks for.
            theme::Candy{selected ? theme::color::accentGreen() : QColor(30, 58, 140), 14, false}.paint(
                p, body, [&](QPainter& q) { kit::drawLine(q, body.adjusted(6, 0, -6, 0), title, style); });
            if (selected)
                kit::strokeInside(p, body, 14, kit::outlinePen(Qt::white, 3));
        },
        parent);
    card->setStretchWidth(true);
    card->setCheckable(true);
    card->setAutoExclusive(true); // the three are one choice, and a screen reader hears them so
    // Set before buildSkillStep() connects toggled(), so the initial check is not taken for a
    // choice. Connected earlier, every rebuild would ask for the next one.
    card->setChecked(selected);
    card->setObjectName(QString::fromLatin1(raw.data(), qsizetype(raw.size())));
    card->setAccessibleName(title);
    return card;
}

} // namespace

SkillPicker::SkillPicker(AppSettings& settings, std::function<void()> onDone, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_onDone(std::move(onDone))
{
    setObjectName(QStringLiteral("skillPicker"));
    setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
    // The column keeps at most 480 of the sheet's width, centred.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Needs the layout created above, since rebuild() adds the content to it. Called directly, so
    // the first step exists as soon as the picker does.
    rebuild();
}

void SkillPicker::choose(Look look)
{
    m_choice = look;
    // Each look brings a starting skill, standard for young and gentle for the others. It replaces
    // a skill picked earlier, for instance before going back to the looks.
    m_skill = look == Look::young ? AppSettings::Skill::standard : AppSettings::Skill::gentle;
    // Requested here and not run directly, because this call comes from the clicked() signal of a
    // card that rebuild() discards.
    scheduleRebuild();
}

void SkillPicker::selectSkill(AppSettings::Skill skill)
{
    m_skill = skill;
    scheduleRebuild();
}

void SkillPicker::apply()
{
    // Without a look there is nothing to store, and onDone is not called either.
    if (!m_choice)
        return;
    // The skill is written after the look, so the player's own pick is the last value set. onDone
    // follows both and finds the settings complete.
    m_settings.chooseLook(*m_choice);
    m_settings.setSkill(m_skill);
    if (m_onDone)
        m_onDone();
}

void SkillPicker::restart()
{
    // Emptying the choice is what leads back to the look step. m_skill keeps its value until
    // choose() sets it again.
    m_choice.reset();
    scheduleRebuild();
}

void SkillPicker::showEvent(QShowEvent*)
{
    // A sheet shown again begins with the looks. With no choice made it is already on that step
    // and needs no rebuild.
    if (m_choice)
        restart();
}

void SkillPicker::scheduleRebuild()
{
    m_rebuild.schedule();
}

void SkillPicker::rebuild()
{
    // Drops a request still waiting, as this run already covers it.
    m_rebuild.cancel();
    kit::FocusPlace focused;
    if (m_content) {
        // Read before the old content is hidden, because hiding a widget takes the keyboard focus
        // away from its controls.
        focused = kit::focusPlace(m_content);
        m_content->hide();
        // Deleted later because a control inside may still be handling an event. Until then it
        // stays hidden, and the layout gives a hidden widget no space beside the new content.
        m_content->deleteLater();
    }
    m_content = new QWidget(this);
    m_content->setMaximumWidth(480);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(14);
    // Together with the equal stretch after the step, this centres the content vertically.
    column->addStretch(1);
    if (m_choice)
        buildSkillStep(column, m_content);
    else
        buildLookStep(column, m_content);
    column->addStretch(1);
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The cast relies on the constructor having installed a QHBoxLayout; another kind of layout
    // there would break it.
    static_cast<QHBoxLayout*>(layout())->addWidget(m_content);
    // Shown before keepFocus(), so the control chosen there can take the focus at once.
    m_content->show();
    keepFocus(focused);
}

void SkillPicker::keepFocus(const kit::FocusPlace& place)
{
    // The same control keeps the keyboard; after a step changes, the first control of the new step takes it.
    if (!place.fromKeyboard || kit::restoreFocus(m_content, place))
        return;
    const QList<QWidget*> chain = kit::tabChain(m_content);
    if (!chain.isEmpty())
        chain.first()->setFocus(Qt::OtherFocusReason);
}

void SkillPicker::buildLookStep(QVBoxLayout* column, QWidget* parent)
{
    const Sizes s = Sizes::current();
    column->addWidget(wrapped(l10n::qtr("whoPlays"), kit::roundedStyle(s.font(26), Weight::heavy),
                              Qt::AlignHCenter, parent));
    column->addWidget(wrapped(l10n::qtr("whoPlaysNote"),
                              kit::plainStyle(s.font(14), Weight::regular, theme::subtitleColor(0.8)),
                              Qt::AlignHCenter, parent));
    // The cards' heights are worked out from this width, so it must match the column: at most 480,
    // less the two margins of 24. A sheet 700 wide gives 432. MIN_WIDTH is the floor for a build
    // that happens before the sheet has its final size.
    const qreal width = std::min(480, std::max(MIN_WIDTH, this->width())) - 48;
    for (Look look : looks::ALL) {
        auto* card = lookCard(s, look, width, parent);
        connect(card, &QAbstractButton::clicked, this, [this, look] { choose(look); });
        column->addWidget(card);
    }
}

void SkillPicker::buildSkillStep(QVBoxLayout* column, QWidget* parent)
{
    const Sizes s = Sizes::current();
    column->addWidget(wrapped(l10n::qtr("skillTitle"), kit::roundedStyle(s.font(24), Weight::bold),
                              Qt::AlignHCenter, parent));
    column->addWidget(wrapped(l10n::qtr("skillNote"),
                              kit::plainStyle(s.font(14), Weight::regular, theme::subtitleColor(0.8)),
                              Qt::AlignHCenter, parent));
    auto* row = new QHBoxLayout;
    row->setSpacing(0); // the cards keep room for their shadows, which spaces them
    for (auto skill : AppSettings::ALL_SKILLS) {
        auto* card = skillCard(s, skill, skill == m_skill, parent);
        // A click, a key or a screen reader's toggle all check the card; the choice follows that.
        connect(card, &QAbstractButton::toggled, this, [this, skill](bool on) {
            // Checking one card unchecks its neighbour, which emits toggled(false); that signal is
            // ignored so one choice leads to one request.
            if (on)
                selectSkill(skill);
        });
        row->addWidget(card, 1);
    }
    column->addLayout(row);
    // The note describes the skill selected now and changes with the rebuild that follows a new
    // selection.
    const auto raw = AppSettings::rawValue(m_skill);
    auto* note = wrapped(l10n::qtr(std::string(raw) + "Note"),
                         kit::plainStyle(s.font(13), Weight::regular, theme::subtitleColor(0.85)),
                         Qt::AlignHCenter, parent);
    note->setObjectName(QStringLiteral("skillDescription"));
    column->addWidget(note);
    column->addSpacing(6);
    auto* play = new theme::CandyButton(parent);
    play->setObjectName(QStringLiteral("letsPlay"));
    play->setCandy({theme::color::accentGreen(), 22, false});
    play->setTitle(l10n::qtr("letsPlay"), kit::roundedStyle(s.font(20), Weight::heavy));
    play->setPadding(16, 14);
    play->setFullWidth(true);
    connect(play, &QAbstractButton::clicked, this, &SkillPicker::apply);
    column->addWidget(play);
    // The label and the point size are fixed at build time, while the subtitle colour is asked for
    // again at every paint.
    auto* back = new FaceButton(
        QSize(160, int(lineHeight(kit::plainStyle(s.font(14), Weight::semibold)) + 12)),
        [label = l10n::qtr("back"), pts = s.font(14)](QPainter& p, const QRectF& r) {
            kit::drawLine(p, r, label, kit::plainStyle(pts, Weight::semibold, theme::subtitleColor(0.85)));
        },
        parent);
    back->setObjectName(QStringLiteral("back"));
    back->setAccessibleName(l10n::qtr("back"));
    connect(back, &QAbstractButton::clicked, this, &SkillPicker::restart);
    column->addWidget(back, 0, Qt::AlignHCenter);
}

// The sheet's ground is kept: it slides in over home and stays while the player chooses, and a clipped
// backdrop under a veil costs much on a high-density screen.
void SkillPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    // One routine serves both ways of painting below, so the kept picture and the direct drawing
    // look the same.
    const auto draw = [&box](QPainter& p) {
        p.setClipPath(kit::continuousRoundedRect(box, 24));
        theme::paintLookBackdropCached(p, box);
        p.fillRect(box, theme::textBackdropVeil());
        // The clip is lifted before the outline is drawn, so the rounded clip edge does not cut
        // into the stroke that runs along it.
        p.setClipping(false);
        kit::strokeInside(p, box, 24, kit::outlinePen(QColor(255, 255, 255, 50), 1.5));
    };
    // When the cache does not fit this painter, the ground is drawn in full on every paint instead
    // of being kept.
    if (!kit::FaceCache::fitsPixels(painter)) {
        draw(painter);
        return;
    }
    m_ground.paint(painter, box, QString(), draw);
}
