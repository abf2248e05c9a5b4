// Layout and panel of a topic card.
#include "ui/help/help_topic_card.h"

#include "session/localization.h"
#include "session/look.h"
#include "ui/help/demo_view.h"
#include "ui/help/stars_demo.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/look_size.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text.h"
#include "ui/kit/text_label.h"
#include "ui/theme/palette.h"

#include <QBoxLayout>
#include <QPainter>

namespace help {

namespace {

// Builds a card from a demonstration widget and a column of two labels, and paints the panel
// behind them. The constructor makes both children before the layout, because the margins depend
// on whether there is a demo and how much bleed it keeps. The orientation is fixed at
// construction, so changing it takes a new card.
constexpr int PADDING = 12;
constexpr int ROW_SPACING = 14;
constexpr int STACK_SPACING = 10;
constexpr int TEXT_SPACING = 4;
constexpr qreal CORNER = 18;

kit::TextLabel* wrappedLabel(const QString& text, const kit::TextStyle& style, QWidget* parent)
{
    auto* label = new kit::TextLabel(text, style, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMaxLines(0);
    return label;
}

} // namespace

HelpTopicCard::HelpTopicCard(HelpTopic topic, bool stacked, bool symbols, QWidget* parent)
    : QWidget(parent), m_topic(topic), m_stacked(stacked)
{
    setObjectName(QStringLiteral("helpTopicCard"));
    // A string_view need not end in a null character, so the length is passed along.
    setProperty("topic", QString::fromLatin1(rawValue(topic).data(), qsizetype(rawValue(topic).size())));
    m_demo = makeDemo(symbols);
    m_texts = makeTexts();
    // A scene's widget keeps room around its card for the shadow; the margins
    // give that room back so the visible card keeps the card's padding.
    const auto* view = qobject_cast<DemoView*>(m_demo);
    // Zero for a StarsDemo and for no demo at all; qobject_cast accepts a null pointer.
    const int bleed = view ? view->bleed() : 0;
    QBoxLayout* layout = stacked ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                                 : static_cast<QBoxLayout*>(new QHBoxLayout(this));
    // With a bleed of 9 the margin is 12 - 9 = 3, and the visible card still starts 12 from the
    // edge. The right margin stays whole because the texts reach that side without a bleed.
    layout->setContentsMargins(PADDING - bleed, PADDING - bleed, PADDING, PADDING - bleed);
    layout->setSpacing(0);
    if (m_demo)
        layout->addWidget(m_demo, 0, stacked ? Qt::AlignLeft : Qt::AlignVCenter);
    // The layout's own spacing is 0, so this is the whole gap: with a bleed of 9, 14 - 9 = 5 side
    // by side or 10 - 9 = 1 stacked.
    const int gap = m_demo ? (stacked ? STACK_SPACING : ROW_SPACING) - bleed : 0;
    // Stacked, the left margin lines the texts up with the visible card. In both arrangements the
    // bottom margin restores what the layout's reduced margin took away.
    if (stacked)
        m_texts->layout()->setContentsMargins(bleed, gap, 0, bleed);
    else
        m_texts->layout()->setContentsMargins(gap, bleed, 0, bleed);
    layout->addWidget(m_texts, stacked ? 0 : 1, stacked ? Qt::Alignment() : Qt::AlignVCenter);
    // A group whose children speak for themselves: the title as a heading, the text, the demo. The
    // group takes no name of its own, which would read them all a second time.
    kit::setAccessibleRole(this, QAccessible::Grouping);
}

QWidget* HelpTopicCard::makeDemo(bool symbols)
{
    // This topic is settled before scene() is asked, as its demonstration is not a DemoScene.
    if (m_topic == HelpTopic::limit)
        return new StarsDemo(DEMO_CELL, this);
    std::optional<DemoScene> s = scene(m_topic);
    if (!s)
        return nullptr;
    auto* view = new DemoView(std::move(*s), DEMO_CELL, this);
    view->setSymbols(symbols);
    return view;
}

QWidget* HelpTopicCard::makeTexts()
{
    auto* texts = new QWidget(this);
    auto* column = new QVBoxLayout(texts);
    column->setSpacing(TEXT_SPACING);
    auto* title = wrappedLabel(
        l10n::qtr(titleKey(m_topic)),
        kit::roundedStyle(kit::lookSize(18), kit::Weight::bold, theme::primaryTextColor()), texts);
    title->setObjectName(QStringLiteral("topicTitle"));
    kit::setAccessibleRole(title, QAccessible::Heading);
    auto* text = wrappedLabel(
        l10n::qtr(textKey(m_topic)),
        kit::plainStyle(kit::lookSize(16), kit::Weight::regular, theme::secondaryTextColor()), texts);
    text->setObjectName(QStringLiteral("topicText"));
    kit::setAccessibleRole(text, QAccessible::StaticText);
    column->addWidget(title);
    column->addWidget(text);
    return texts;
}

void HelpTopicCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    painter.fillPath(kit::continuousRoundedRect(r, CORNER), theme::textPanelColor());
    kit::strokeInside(painter, r, CORNER, kit::outlinePen(kit::withAlpha(Qt::white, 0.12), 1));
}

} // namespace help
