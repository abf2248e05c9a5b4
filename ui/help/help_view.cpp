// The help screen's page: header, introduction, topic cards and the switch to every topic.
#include "ui/help/help_view.h"

#include "session/localization.h"
#include "session/look.h"
#include "ui/help/help_topic_card.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/button.h"
#include "ui/kit/desktop_settings.h"
#include "ui/kit/fonts.h"
#include "ui/kit/look_size.h"
#include "ui/kit/motion.h"
#include "ui/kit/text.h"
#include "ui/kit/text_label.h"
#include "ui/theme/backdrop.h"
#include "ui/theme/candy_button.h"
#include "ui/theme/palette.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QScrollArea>
#include <QVariantAnimation>

namespace help {

namespace {

// Builds the help page inside a scroll area and replaces it whole when the mode, the card
// arrangement or the symbol setting changes. Each setter ignores an unchanged value, stores a new
// one and then calls rebuild(), which reads the members through buildColumn() and buildHeader().
// The constructor's own rebuild comes last, since it needs the scroll area. Switching to every
// topic is one-way, and the new page fades in unless motion is reduced.
constexpr int COLUMN_PADDING = 20;
constexpr int COLUMN_SPACING = 16;
constexpr int FADE_MS = 350;

// A text-only button without chrome: the Done button of the header.
class PlainTextButton : public kit::Button {
  public:
    PlainTextButton(const QString& text, const kit::TextStyle& style, qreal padding, QWidget* parent)
        : kit::Button(parent), m_style(style), m_padding(padding)
    {
        setText(text);
        // Keeps a layout from stretching or squeezing the button away from its size hint.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QSizeF line = kit::lineSize(text(), m_style);
        return QSize(int(std::ceil(line.width() + 2 * m_padding)),
                     int(std::ceil(line.height() + 2 * m_padding)));
    }

  protected:
    void paintFace(QPainter& painter, const QRectF& rect) override
    {
        kit::drawLine(painter, rect, text(), m_style);
    }

  private:
    kit::TextStyle m_style;
    qreal m_padding;
};

kit::TextLabel* label(const QString& text, const kit::TextStyle& style, int maxLines, QWidget* parent)
{
    auto* l = new kit::TextLabel(text, style, parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setMaxLines(maxLines);
    return l;
}

} // namespace

HelpView::HelpView(Action onClose, std::optional<std::vector<HelpTopic>> topics, QWidget* parent)
    : QWidget(parent), m_onClose(std::move(onClose)), m_topics(std::move(topics)), m_stacked(kit::largeText())
{
    setObjectName(QStringLiteral("helpView"));
    // The desktop's text size may arrive after the screen was built.
    connect(&kit::DesktopSettings::shared(), &kit::DesktopSettings::changed, this,
            [this] { setStackedCards(kit::largeText()); });
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Lets the page follow the viewport's width; otherwise it would keep its own size.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Neither the viewport nor the scroll area may fill its background, or it would cover the
    // backdrop drawn in paintEvent().
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    rebuild();
}

std::vector<HelpTopic> HelpView::shownTopics() const
{
    // showsList() has already checked that the list is present. An empty list still counts as one:
    // the page then has no cards, only the header and the button.
    if (showsList())
        return *m_topics;
    return {ALL_TOPICS.begin(), ALL_TOPICS.end()};
}

void HelpView::showAllTopics()
{
    if (m_showAll)
        return;
    // Set before rebuild(), which picks the title, introduction and cards by this flag.
    m_showAll = true;
    rebuild();
    // Title, introduction, cards and button change together, so the new page fades in as one.
    if (!kit::reduceMotion())
        fadeIn(m_scroll->widget());
}

void HelpView::fadeIn(QWidget* page)
{
    // The effect and the animation are both children of the page, so a rebuild during the fade
    // removes them together with it.
    auto* effect = new QGraphicsOpacityEffect(page);
    effect->setOpacity(0);
    page->setGraphicsEffect(effect);
    auto* fade = new QVariantAnimation(page);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setDuration(FADE_MS);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(fade, &QVariantAnimation::valueChanged, effect,
            [effect](const QVariant& v) { effect->setOpacity(v.toReal()); });
    // Taking the effect off also deletes it, and the page then paints directly again instead of
    // through an offscreen pixmap.
    connect(fade, &QVariantAnimation::finished, page, [page] { page->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void HelpView::setStackedCards(bool stacked)
{
    if (stacked == m_stacked)
        return;
    m_stacked = stacked;
    // A card takes its arrangement only in its constructor, so new cards are needed.
    rebuild();
}

void HelpView::setSymbols(bool on)
{
    if (on == m_symbols)
        return;
    m_symbols = on;
    rebuild();
}

void HelpView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    theme::paintLookBackdropCached(painter, QRectF(rect()));
    // The veil goes over the backdrop, so it must be painted second.
    painter.fillRect(rect(), theme::textBackdropVeil());
}

void HelpView::rebuild()
{
    // The page is rebuilt whole: title, introduction, cards and button all follow the mode.
    auto* page = new QWidget;
    // The column takes the width up to its maximum of 640 and the two empty stretches share the
    // rest: about 130 on each side in a viewport 900 wide.
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(0);
    row->addWidget(buildColumn(), 1);
    row->addStretch(0);
    // The old page may hold the button whose click got us here: delete it later.
    if (QWidget* old = m_scroll->takeWidget())
        old->deleteLater();
    // The old page has to be taken out by now, because setWidget() deletes a page still installed
    // on the spot. The scroll area owns the new page from here.
    m_scroll->setWidget(page);
    page->setAutoFillBackground(false); // setWidget turns it on; the backdrop shows through
}

QWidget* HelpView::buildColumn()
{
    // Created without a parent; the row layout in rebuild() puts it under the page.
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("helpColumn"));
    column->setMaximumWidth(MAX_COLUMN_WIDTH);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(COLUMN_PADDING, COLUMN_PADDING, COLUMN_PADDING, COLUMN_PADDING);
    layout->setSpacing(COLUMN_SPACING);
    layout->addWidget(buildHeader(column));
    if (!showsList()) {
        auto* intro = label(
            l10n::qtr("helpIntro"),
            kit::plainStyle(kit::lookSize(16), kit::Weight::regular, theme::primaryTextColor()), 0, column);
        intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        intro->setObjectName(QStringLiteral("helpIntro"));
        layout->addWidget(intro);
    }
    for (HelpTopic topic : shownTopics())
        layout->addWidget(new HelpTopicCard(topic, m_stacked, m_symbols, column));
    if (showsList()) {
        auto* all = new theme::CandyButton(column);
        all->setObjectName(QStringLiteral("helpAll"));
        all->setCandy(theme::Candy{theme::color::accentBlue(), 16, false});
        all->setTitle(l10n::qtr("helpAll"), kit::roundedStyle(kit::lookSize(16), kit::Weight::bold));
        all->setPadding(16, 12);
        all->setFullWidth(true);
        connect(all, &QAbstractButton::clicked, this, [this] { showAllTopics(); });
        layout->addWidget(all);
    }
    // Takes up spare height, so a short list stays at the top instead of spreading over the
    // viewport.
    layout->addStretch(1);
    return column;
}

QWidget* HelpView::buildHeader(QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    const char* titleKey = showsList() ? "helpNew" : "help";
    auto* title =
        label(l10n::qtr(titleKey),
              kit::roundedStyle(kit::lookSize(26), kit::Weight::bold, theme::primaryTextColor()), 0, header);
    title->setObjectName(QStringLiteral("helpTitle"));
    kit::setAccessibleRole(title, QAccessible::Heading);
    // The title takes all the spare width, which pushes the Done button to the far end.
    row->addWidget(title, 1);
    if (m_onClose) {
        const kit::TextStyle style =
            kit::roundedStyle(kit::lookSize(17), kit::Weight::semibold, theme::accentTextColor());
        auto* done = new PlainTextButton(l10n::qtr("done"), style, 8, header);
        done->setObjectName(QStringLiteral("helpDone"));
        connect(done, &QAbstractButton::clicked, this, [this] {
            if (m_onClose)
                m_onClose();
        });
        row->addWidget(done, 0, Qt::AlignVCenter);
    }
    return header;
}

} // namespace help
