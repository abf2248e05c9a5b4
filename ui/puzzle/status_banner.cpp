// The status bubble.
#include "ui/puzzle/status_banner.h"

#include "session/localization.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_label.h"
#include "ui/puzzle/look_size.h"
#include "ui/puzzle/plain_button.h"

#include <QPainter>

namespace puzzle {
namespace {

constexpr int PAD = 14;
constexpr int PAD_TIP = 30;
constexpr int PAD_Y = 8;

}  // namespace

StatusBanner::StatusBanner(QWidget* parent) : QWidget(parent), m_label(new kit::TextLabel(this))
{
    kit::TextStyle style;
    style.font = kit::roundedFont(lookSize(14), kit::Weight::medium);
    m_label->setStyle(style);
    m_label->setMaxLines(0);
    m_close = new PlainButton("xmark.circle.fill", 18, kit::withAlpha(Qt::white, 0.78), 5, l10n::qtr("close"), this);
    connect(m_close, &QAbstractButton::clicked, this, &StatusBanner::closeClicked);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setContent({}, false, false);
}

QString StatusBanner::text() const { return m_label->text(); }

void StatusBanner::setContent(const QString& text, bool tipLayout, bool closable)
{
    const bool changed = text != m_label->text() || tipLayout != m_tipLayout;
    m_label->setText(text);
    m_tipLayout = tipLayout;
    m_close->setVisible(closable && !text.isEmpty());
    m_label->setVisible(!text.isEmpty());
    if (changed)
        updateGeometry();
    place();
    update();
}

int StatusBanner::heightForWidth(int width) const
{
    if (m_label->text().isEmpty())
        return 0;
    const int inner = width - PAD - (m_tipLayout ? PAD_TIP : PAD);
    return m_label->heightForWidth(std::max(40, inner)) + 2 * PAD_Y;
}

QSize StatusBanner::sizeHint() const { return {400, heightForWidth(400)}; }

void StatusBanner::place()
{
    const int right = m_tipLayout ? PAD_TIP : PAD;
    m_label->setGeometry(PAD, PAD_Y, std::max(0, width() - PAD - right), std::max(0, height() - 2 * PAD_Y));
    const QSize c = m_close->sizeHint();
    m_close->setGeometry(width() - c.width(), 0, c.width(), c.height());
}

void StatusBanner::resizeEvent(QResizeEvent*) { place(); }

void StatusBanner::paintEvent(QPaintEvent*)
{
    if (m_label->text().isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(kit::continuousRoundedRect(QRectF(rect()), 14), kit::withAlpha(Qt::black, 0.32));
}

}  // namespace puzzle
