// Layout of the settings screen and what each control changes.
#include "ui/settings/settings_view.h"

#include "session/app_settings.h"
#include "session/bot_settings.h"
#include "session/localization.h"
#include "session/look.h"
#include "session/progress.h"
#include "ui/controls/card_button.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/button.h"
#include "ui/kit/face_button.h"
#include "ui/kit/gradient.h"
#include "ui/kit/look_size.h"
#include "ui/kit/overlay.h"
#include "ui/kit/segmented_control.h"
#include "ui/kit/shapes.h"
#include "ui/kit/symbols.h"
#include "ui/kit/tab_navigation.h"
#include "ui/kit/text_label.h"
#include "ui/kit/toggle_switch.h"
#include "ui/settings/app_version.h"
#include "ui/theme/backdrop.h"
#include "ui/theme/card_panel.h"
#include "ui/theme/palette.h"
#include "ui/theme/sizes.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

using kit::Weight;

// The erasing button's colour, darker than the reset row's so its white title reads well on it.
const QColor RESET_RED(186, 52, 40);

// The settings' pickers in the look's gold on its faint control fill.
void lookControl(SegmentedControl* control)
{
    control->setTint(theme::color::gold());
    control->setFill(theme::controlFillColor());
}

QString text(std::string_view key)
{
    // Looked up at every call and not kept between rebuilds, so a page built after a change of
    // language takes its wording from the new one.
    return l10n::qtr(key);
}

kit::TextStyle titleStyle()
{
    // Built afresh on each call because both the size and the colour come from the look; a style
    // kept in a static would hold on to the look it was first built under.
    return kit::plainStyle(kit::lookSize(14), Weight::semibold, theme::primaryTextColor());
}

kit::TextStyle noteStyle()
{
    return kit::plainStyle(kit::lookSize(12), Weight::regular, theme::secondaryTextColor());
}

kit::TextLabel* label(const QString& text, const kit::TextStyle& style, int maxLines, QWidget* parent)
{
    auto* l = new kit::TextLabel(text, style, parent);
    l->setMaxLines(maxLines);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

// A rounded card on the look's text panel colour with a thin gold border, around a column of rows.
QWidget* sectionCard(QWidget* parent, QVBoxLayout*& rows)
{
    auto* card = new PaintedBox(
        QSize(),
        [](QPainter& p, const QRectF& r) {
            p.fillPath(kit::continuousRoundedRect(r, 16), theme::textPanelColor());
            kit::strokeInside(p, r, 16, kit::outlinePen(kit::withAlpha(theme::color::gold(), 0.25), 1));
        },
        parent);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Handed back through the reference for the caller to fill. The layout belongs to the card and
    // goes with it.
    rows = new QVBoxLayout(card);
    rows->setContentsMargins(16, 16, 16, 16);
    rows->setSpacing(14);
    return card;
}

} // namespace

// The codes stored as the language setting, each with the language's own name in UTF-8. The order
// is the order of the menu, where languageCard puts the system's entry first, so entry n here is
// item n + 1 there. The array's size has to follow the list: with too few entries the rest would
// be filled with null names, which the menu would show as blank items.
const std::array<std::pair<std::string_view, const char*>, 11>& SettingsView::languages()
{
    static const std::array<std::pair<std::string_view, const char*>, 11> list = {{
        {"en", "English"},
        {"zh-Hans", "简体中文"},
        {"zh-Hant", "繁體中文"},
        {"es", "Español"},
        {"pt-BR", "Português (Brasil)"},
        {"fr", "Français"},
        {"de", "Deutsch"},
        {"it", "Italiano"},
        {"ja", "日本語"},
        {"ko", "한국어"},
        {"ru", "Русский"},
    }};
    return list;
}

// Turns a stored language setting into what the menu button shows: the translated system entry,
// the language's own name ("de" gives "Deutsch"), or the setting itself when the list doesn't know
// it.
QString SettingsView::languageLabel(const QString& setting)
{
    if (setting == QLatin1String(AppSettings::SYSTEM_LANGUAGE))
        return text("systemLang");
    for (const auto& [code, name] : languages()) {
        // A string_view promises no closing zero, so its length is passed along.
        if (setting == QLatin1String(code.data(), qsizetype(code.size())))
            return QString::fromUtf8(name);
    }
    return setting;
}

// Both settings objects are QObjects, which can't be copied: the view works on the caller's own,
// and they must outlive it. Nothing on the page is read from the progress, so none of its changes
// are listened to. An empty onClose leaves the Done button out.
SettingsView::SettingsView(AppSettings& settings, BotSettings& bot, Progress& progress,
                           std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_bot(bot), m_progress(progress), m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("settingsView"));
    setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
    m_scroll = new QScrollArea(this);
    styleScrollArea(m_scroll);
    // Every change of a setting, made here or elsewhere, redraws the screen.
    for (auto signal : {&AppSettings::soundChanged, &AppSettings::musicChanged, &AppSettings::relaxChanged,
                        &AppSettings::symbolsChanged, &AppSettings::openAllChanged, &AppSettings::calmChanged,
                        &AppSettings::wideAssistChanged})
        connect(&settings, signal, this, &SettingsView::scheduleRebuild);
    // The list above can only hold signals of one pointer type, so a signal with other parameters
    // needs a connect of its own.
    connect(&settings, &AppSettings::skillChanged, this, &SettingsView::scheduleRebuild);
    connect(&settings, &AppSettings::lookChanged, this, &SettingsView::scheduleRebuild);
    connect(&settings, &AppSettings::languageChanged, this, &SettingsView::scheduleRebuild);
    connect(&bot, &BotSettings::speedChanged, this, &SettingsView::scheduleRebuild);
    // Built directly, so the page is there as soon as the constructor returns.
    rebuild();
}

// Settings' signals come here and not straight to rebuild, because the control that changed the
// setting is often still in the middle of its own click handler, and the rebuild replaces that
// control.
void SettingsView::scheduleRebuild()
{
    m_rebuild.schedule();
}

void SettingsView::flush()
{
    m_rebuild.flush();
}

// Replaces the whole page with one built from the present settings, carrying over the scroll
// position and the keyboard's place. Controls are not updated one by one, so anything a control
// must remember has to live in the settings.
void SettingsView::rebuild()
{
    // The page built here already shows every change so far; a rebuild still waiting would only
    // build it again.
    m_rebuild.cancel();
    // The scroll position and the focus are read before the old page is taken out, as both are
    // lost with it.
    const int y = m_scroll->verticalScrollBar()->value();
    const kit::FocusPlace focused = kit::focusPlace(this);
    // Taken out first because setWidget deletes the page it replaces at once, and that page may
    // hold the control whose signal led here. deleteLater lets that handler finish. On the first
    // build there is no old page and this is null.
    QWidget* old = m_scroll->takeWidget();
    m_scroll->setWidget(buildColumn());
    if (old)
        old->deleteLater();
    // The scroll bar keeps the value within its range, so a position beyond the new page's end
    // stops at the end.
    m_scroll->verticalScrollBar()->setValue(y);
    // The keyboard stays on the control that changed; were it gone, the sheet keeps it.
    if (!focused.path.isEmpty() && !kit::restoreFocus(this, focused))
        keepKeyboardInSheet();
}

// Climbs from the view's parent to the nearest ancestor that accepts focus and gives it the
// keyboard. When none does, the focus is left as it is.
void SettingsView::keepKeyboardInSheet()
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (w->focusPolicy() != Qt::NoFocus) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void SettingsView::resizeEvent(QResizeEvent*)
{
    // The scroll area sits in no layout, so its size has to follow the view here.
    m_scroll->setGeometry(rect());
}

void SettingsView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    theme::paintLookBackdropCached(p, QRectF(rect()));
}

// Builds a fresh page from the settings as they are now. It is returned without a parent; rebuild
// hands it to the scroll area, which then owns it.
QWidget* SettingsView::buildColumn()
{
    auto* page = new QWidget;
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget(page);
    column->setObjectName(QStringLiteral("settingsColumn"));
    // In a wider window the layout centres the column: a page 800 wide leaves 120 on each side.
    column->setMaximumWidth(560);
    centre->addWidget(column);
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(20, 20, 20, 20);
    rows->setSpacing(14);
    rows->addWidget(headerRow(column));
    rows->addWidget(lookCard(column));
    rows->addWidget(soundCard(column));
    rows->addWidget(comfortCard(column));
    rows->addWidget(languageCard(column));
    rows->addWidget(resetButton(column));
    auto* version = new kit::TextLabel(QStringLiteral("Tumbleward ") + QString::fromLatin1(appinfo::VERSION),
                                       noteStyle(), column);
    version->setObjectName(QStringLiteral("version"));
    rows->addWidget(version);
    // Takes up the spare height, so on a tall window the cards stay together at the top and are
    // not spread apart.
    rows->addStretch(1);
    return page;
}

QWidget* SettingsView::headerRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title =
        label(text("settings"), kit::roundedStyle(kit::lookSize(26), Weight::bold, theme::primaryTextColor()),
              1, row);
    layout->addWidget(title, 1);
    if (m_onClose) {
        const kit::TextStyle style =
            kit::plainStyle(kit::lookSize(16), Weight::semibold, theme::accentTextColor());
        const QString doneText = text("done");
        // The button is sized from the translated word, with 10 to spare at each side and 5 above
        // and below. The painter captures the word and style by value, since it runs long after
        // this method has returned.
        auto* done = new FaceButton(
            QSize(int(kit::textAdvance(style.font, doneText) + 20), int(lineHeight(style) + 10)),
            [=](QPainter& p, const QRectF& r) { kit::drawLine(p, r, doneText, style); }, row);
        done->setObjectName(QStringLiteral("done"));
        done->setAccessibleName(doneText);
        connect(done, &QAbstractButton::clicked, this, [this] { m_onClose(); });
        layout->addWidget(done);
    }
    return row;
}

QWidget* SettingsView::lookCard(QWidget* parent)
{
    QVBoxLayout* rows = nullptr;
    QWidget* card = sectionCard(parent, rows);
    rows->setSpacing(8);
    rows->addWidget(label(text("whoPlays"), titleStyle(), 1, card));
    QStringList names;
    // Each look's name is found under "look_" followed by its raw value, so a new look needs a
    // text under that key.
    for (Look look : looks::ALL)
        names << text(std::string("look_") + std::string(looks::rawValue(look)));
    auto* picker = new SegmentedControl(names, kit::lookSize(14), card);
    lookControl(picker);
    picker->setObjectName(QStringLiteral("lookPicker"));
    picker->setAccessibleName(text("whoPlays"));
    // The look's number is used as its position here, while a pick is read back through
    // looks::ALL. The two agree only while the enum's values follow the order of that list.
    picker->setSelected(int(m_settings.look()));
    connect(picker, &SegmentedControl::picked, this,
            [this](int i) { m_settings.chooseLook(looks::ALL[std::size_t(i)]); });
    rows->addWidget(picker);
    rows->addWidget(label(text("lookSetsNote"), noteStyle(), 0, card));
    return card;
}

// A title and a switch on one line, with a wrapped note below when there is one. The title and
// note are keys into the translations, while name is the switch's object name and is not shown.
// The setter comes as a member pointer, so one connection serves every on/off setting.
QWidget* SettingsView::switchRow(const char* title, const char* note, bool value,
                                 void (AppSettings::*set)(bool), const char* name, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* stack = new QVBoxLayout(row);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(3);
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(label(text(title), titleStyle(), 1, row), 1);
    auto* toggle = new ToggleSwitch(row);
    toggle->setTint(theme::color::gold());
    toggle->setObjectName(QString::fromLatin1(name));
    toggle->setAccessibleName(text(title));
    // Set before the connection below is made: setChecked emits toggled when the state changes,
    // and a setting that is on would otherwise be written back during every build.
    toggle->setChecked(value);
    // Every way of flipping the switch (a click, a key, a screen reader's toggle) stores the value.
    connect(toggle, &QAbstractButton::toggled, this, [this, set](bool on) { (m_settings.*set)(on); });
    line->addWidget(toggle);
    stack->addLayout(line);
    if (note)
        stack->addWidget(label(text(note), noteStyle(), 0, row));
    return row;
}

QWidget* SettingsView::soundCard(QWidget* parent)
{
    QVBoxLayout* rows = nullptr;
    QWidget* card = sectionCard(parent, rows);
    rows->addWidget(switchRow("sound", nullptr, m_settings.sound(), &AppSettings::setSound, "sound", card));
    rows->addWidget(switchRow("music", nullptr, m_settings.music(), &AppSettings::setMusic, "music", card));
    return card;
}

// A title with a button that shows the present value and opens a list of the choices. The value is
// passed apart from the items because it may not be among them: a language setting the list
// doesn't know is shown by its code, with current at -1 and no item checked. A pick calls choose
// with the item's position.
QWidget* SettingsView::menuRow(const char* title, const QString& value, const QStringList& items, int current,
                               const std::function<void(int)>& choose, const char* name, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(label(text(title), titleStyle(), 0, row), 1);
    kit::TextStyle valueStyle = kit::plainStyle(kit::lookSize(15), Weight::semibold);
    const qreal chevron = kit::lookSize(11);
    // Text, gap, chevron, the 12-point paddings and the half-point border inset on each side.
    const qreal w = kit::textAdvance(valueStyle.font, value) + 6 + chevron * 1.4 + 24 + 1;
    // The painter below takes the same parts off again, so the value fits unshrunk. With a value
    // 80 wide and a chevron of 11 the width is 80 + 6 + 15.4 + 24 + 1 = 126.4, made 127, which
    // leaves the text 80.6.
    auto* button = new FaceButton(
        QSize(int(std::ceil(w)), int(std::ceil(lineHeight(valueStyle) + 14))),
        [=](QPainter& p, const QRectF& r) {
            const QRectF box = r.adjusted(0.5, 0.5, -0.5, -0.5);
            p.fillPath(kit::continuousRoundedRect(box, 10), theme::controlFillColor());
            kit::strokeInside(p, box, 10, kit::outlinePen(kit::withAlpha(theme::color::gold(), 0.5), 1));
            const QRectF inner = box.adjusted(12, 0, -12, 0);
            kit::drawLine(
                p, QRectF(inner.left(), inner.top(), inner.width() - chevron * 1.4 - 6, inner.height()),
                value, valueStyle, Qt::AlignLeft | Qt::AlignVCenter);
            // The chevron's slot is 1.4 times its size wide, so its centre stands 0.7 in from the
            // trailing edge.
            kit::drawSymbol(p, "chevron.up.chevron.down", {inner.right() - chevron * 0.7, inner.center().y()},
                            chevron * 1.3, theme::accentTextColor());
        },
        row);
    button->setObjectName(QString::fromLatin1(name));
    // The value is only painted, so it is spoken as part of the name, in the form "title: value".
    button->setAccessibleName(text(title) + QStringLiteral(": ") + value);
    QMenu* menu = choiceMenu(items, current, choose, button);
    menu->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
    // value() gives null for a position outside the list, so a current of -1 marks nothing.
    QAction* marked = menu->actions().value(current);
    // The captured pointers stay good because the menu is the button's child and the actions are
    // the menu's: they all go together when a rebuild drops the page.
    connect(button, &QAbstractButton::clicked, button, [button, menu, marked] {
        // popup returns at once, unlike exec, so the lines after it run while the list is open.
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
        // The list opens on the choice in force: the keys move on from it and a screen reader hears it.
        if (marked)
            menu->setActiveAction(marked);
    });
    line->addWidget(button);
    return row;
}

// The list a menu button opens: one checkable item per choice, the one in force checked. It is the
// button's child, which is where a screen reader finds it.
QMenu* SettingsView::choiceMenu(const QStringList& items, int current, const std::function<void(int)>& choose,
                                QWidget* button)
{
    auto* menu = new QMenu(button);
    // A group is exclusive by default, so checking one item clears the one checked before.
    auto* group = new QActionGroup(menu);
    for (int i = 0; i < int(items.size()); ++i) {
        QAction* item = menu->addAction(items[i]);
        item->setCheckable(true);
        item->setChecked(i == current);
        group->addAction(item);
        // triggered answers to a user's pick and not to setChecked, so checking the current item
        // above stores nothing. choose is copied into the connection, as the caller's own is gone
        // by the time a pick comes.
        connect(item, &QAction::triggered, this, [choose, i] { choose(i); });
    }
    // A screen reader's press on an item closes the list, as a click does.
    connect(menu, &QMenu::triggered, menu, &QMenu::close);
    return menu;
}

QWidget* SettingsView::comfortCard(QWidget* parent)
{
    QVBoxLayout* rows = nullptr;
    QWidget* card = sectionCard(parent, rows);
    QStringList skills;
    // The position is noted before the name is added: for the third skill the list holds two
    // names, which gives 2. It stays -1 if the setting matches none, and no item is then checked.
    int current = -1;
    for (auto skill : AppSettings::ALL_SKILLS) {
        if (skill == m_settings.skill())
            current = int(skills.size());
        skills << text(AppSettings::rawValue(skill));
    }
    rows->addWidget(menuRow(
        "skillTitle", text(AppSettings::rawValue(m_settings.skill())), skills, current,
        [this](int i) { chooseSkill(i); }, "skillMenu", card));
    rows->addWidget(
        switchRow("relax", "relaxNote", m_settings.relax(), &AppSettings::setRelax, "relax", card));
    rows->addWidget(
        switchRow("symbols", "symbolsNote", m_settings.symbols(), &AppSettings::setSymbols, "symbols", card));
    rows->addWidget(
        switchRow("calmEffects", "calmEffectsNote", m_settings.calm(), &AppSettings::setCalm, "calm", card));
    rows->addWidget(switchRow("wideAssist", "wideAssistNote", m_settings.wideAssist(),
                              &AppSettings::setWideAssist, "wideAssist", card));
    rows->addWidget(
        switchRow("openAll", "openAllNote", m_settings.openAll(), &AppSettings::setOpenAll, "openAll", card));
    return card;
}

QWidget* SettingsView::languageCard(QWidget* parent)
{
    QVBoxLayout* rows = nullptr;
    QWidget* card = sectionCard(parent, rows);
    // The system's language first, then each language by its own name.
    QStringList items{text("systemLang")};
    // Runs in step with items, so one position serves both: item 1 is English and code 1 is "en".
    // Whatever is added to one has to be added to the other at the same place.
    QStringList codes{QString::fromLatin1(AppSettings::SYSTEM_LANGUAGE)};
    for (const auto& [code, name] : languages()) {
        items << QString::fromUtf8(name);
        codes << QString::fromLatin1(code.data(), qsizetype(code.size()));
    }
    // The codes are captured by value because the menu calls this after the method has returned.
    const auto choose = [this, codes](int i) {
        if (i == 0)
            chooseSystemLanguage();
        else
            chooseLanguage(codes[i]);
    };
    rows->addWidget(menuRow("language", languageLabel(m_settings.language()), items,
                            int(codes.indexOf(m_settings.language())), choose, "languageMenu", card));

    auto* speedRow = new QWidget(card);
    auto* line = new QHBoxLayout(speedRow);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(label(text("botSpeed"), titleStyle(), 0, speedRow), 1);
    QStringList speeds;
    for (auto speed : BotSettings::ALL_SPEEDS)
        speeds << text(BotSettings::rawValue(speed));
    auto* picker = new SegmentedControl(speeds, kit::lookSize(13), speedRow);
    lookControl(picker);
    picker->setObjectName(QStringLiteral("botSpeedPicker"));
    picker->setAccessibleName(text("botSpeed"));
    picker->setMaximumWidth(220);
    // As with the looks, the speed's number serves as its position, so the enum has to keep the
    // order of ALL_SPEEDS.
    picker->setSelected(int(m_bot.speed()));
    // Connected after the present speed is selected, so filling in the picker can't store a speed.
    connect(picker, &SegmentedControl::picked, this,
            [this](int i) { m_bot.setSpeed(BotSettings::ALL_SPEEDS[std::size_t(i)]); });
    line->addWidget(picker, 1);
    rows->addWidget(speedRow);
    return card;
}

QWidget* SettingsView::resetButton(QWidget* parent)
{
    const kit::TextStyle style = kit::plainStyle(kit::lookSize(14), Weight::semibold, QColor(255, 170, 158));
    const QString title = text("resetProgress");
    auto* button = new FaceButton(
        QSize(400, int(std::ceil(lineHeight(style) + 24))),
        [=](QPainter& p, const QRectF& r) {
            p.fillPath(kit::continuousRoundedRect(r, 12), QColor(122, 42, 34, 224));
            kit::drawLine(p, r, title, style);
        },
        parent);
    button->setStretchWidth(true);
    button->setObjectName(QStringLiteral("resetProgress"));
    button->setAccessibleName(title);
    // A press only asks; the progress is touched after the card's own erase button is pressed.
    connect(button, &QAbstractButton::clicked, this, &SettingsView::askReset);
    return button;
}

// Takes a position in ALL_SKILLS, which is the order comfortCard lists the skills in. The
// setting's signal then brings the new page.
void SettingsView::chooseSkill(int skill)
{
    m_settings.setSkill(AppSettings::ALL_SKILLS[std::size_t(skill)]);
}

void SettingsView::chooseSystemLanguage()
{
    m_settings.setLanguage(QString::fromLatin1(AppSettings::SYSTEM_LANGUAGE));
}

void SettingsView::chooseLanguage(const QString& code)
{
    m_settings.setLanguage(code);
}

// The question comes as the game's own card over the settings, with the game's buttons and focus ring;
// the keyboard waits on Cancel, with its ring when it was the keyboard that asked.
void SettingsView::askReset()
{
    // One question at a time: m_confirm is set from here until closeReset clears it.
    if (m_confirm)
        return;
    // The button is found by the object name that resetButton gives it. Its ring has to be read
    // now, before the focus moves to Cancel at the end.
    const auto* asked = findChild<kit::Button*>(QStringLiteral("resetProgress"));
    const bool fromKeyboard = asked && asked->showsFocusRing();
    auto* card = new theme::CardPanel;
    card->setObjectName(QStringLiteral("resetDialog"));
    kit::setAccessibleRole(card, QAccessible::Dialog);
    card->setAccessibleName(text("resetAsk"));
    auto* question = new kit::TextLabel(
        text("resetAsk"), kit::roundedStyle(kit::lookSize(20), Weight::heavy).withMinScale(0.7), card);
    question->setMaxLines(0);
    question->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    card->column()->addWidget(question);
    auto* erase = new controls::CardButton(text("resetProgress"), false, card);
    erase->setObjectName(QStringLiteral("confirmReset"));
    erase->setCandy({RESET_RED, 18, false});
    auto* cancel = new controls::CardButton(text("cancel"), false, card);
    cancel->setObjectName(QStringLiteral("cancelReset"));
    card->column()->addWidget(erase);
    card->column()->addWidget(cancel);
    connect(erase, &QAbstractButton::clicked, this, [this] { closeReset(true); });
    connect(cancel, &QAbstractButton::clicked, this, [this] { closeReset(false); });

    m_confirm = new kit::Overlay(this);
    m_confirm->setDimColor(QColor(0, 0, 0, 128));
    // The width is the widest content plus the card's padding and outer margin, counted once for
    // each side.
    m_confirm->setPanel(card, theme::CardPanel::MAX_CONTENT_WIDTH +
                                  2 * (theme::CardPanel::OUTER + theme::CardPanel::PADDING));
    connect(m_confirm, &kit::Overlay::panelFading, card, [card](bool fading) { card->setSolid(!fading); });
    // Dismissing the overlay by its own means counts as Cancel and erases nothing.
    connect(m_confirm, &kit::Overlay::dismissRequested, this, [this] { closeReset(false); });
    m_confirm->present();
    cancel->setFocus(fromKeyboard ? Qt::OtherFocusReason : Qt::ActiveWindowFocusReason);
}

// The one way out of the question, for both buttons and for the overlay's own dismissal. The
// overlay is told to leave first, and the progress is erased only when confirmed.
void SettingsView::closeReset(bool confirmed)
{
    if (!m_confirm)
        return;
    // The member is cleared before the overlay starts to leave, so a second press during its exit
    // finds null and returns, and the erasing can't run twice for one question.
    kit::Overlay* leaving = m_confirm;
    m_confirm = nullptr;
    // Connected before dismiss is called, so the signal is caught even if it comes at once.
    connect(leaving, &kit::Overlay::dismissed, leaving, &QObject::deleteLater);
    leaving->dismiss();
    if (confirmed)
        resetProgress();
}

// Replaces the whole record with a default-built one. It is reached only from closeReset with the
// question confirmed, and the page needs no rebuild since it shows nothing of the progress.
void SettingsView::resetProgress()
{
    // Only the player's record goes; settings and the saved block-game runs stay.
    m_progress.setData(ProgressData{});
}
