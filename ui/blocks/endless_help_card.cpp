// The help card's content.
#include "ui/blocks/endless_help_card.h"

#include "session/localization.h"
#include "ui/blocks/endless_panel.h"
#include "ui/controls/card_button.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/look_size.h"
#include "ui/kit/text.h"
#include "ui/kit/text_label.h"
#include "ui/theme/mascot_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <string>

namespace blocks {
namespace {

using kit::lookSize;

// The step's number on a yellow disc.
class StepBadge : public QWidget {
  public:
    static constexpr int SIDE = 22;

    // Created without a parent; the badge gets one when the layout holding it is installed on a
    // widget. The side is fixed, while the digit's font follows the look's size.
    explicit StepBadge(int number) : m_number(number)
    {
        setFixedSize(SIDE, SIDE);
        setObjectName(QStringLiteral("badge%1").arg(number));
    }
    int number() const { return m_number; }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 211, 90));
        p.drawEllipse(QRectF(rect()));
        kit::drawLine(p, QRectF(rect()), QString::number(m_number),
                      kit::roundedStyle(lookSize(12), kit::Weight::heavy, QColor(58, 40, 16)));
    }

  private:
    int m_number;
};

// Joins prefix and number into the text's key, so "advHelp" and 2 look up "advHelp2". The row is
// returned without a parent, and the caller must add it to a layout that will own it.
QLayout* step(const std::string& prefix, int number)
{
    auto* text =
        new kit::TextLabel(l10n::qtr(prefix + std::to_string(number)), kit::plainStyle(lookSize(14)));
    text->setMaxLines(0);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setObjectName(QStringLiteral("step%1").arg(number));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new StepBadge(number), 0, Qt::AlignTop);
    // The stretch of 1 gives the text all the width the badge leaves.
    row->addWidget(text, 1);
    return row;
}

} // namespace

// Fills the panel's own column from top to bottom, so the order of the calls is the order on the
// card. The panel is created without a parent, and the caller takes charge of it.
EndlessPanel* EndlessHelpCard::build(bool adventure, std::function<void()> gotIt)
{
    auto* card = new EndlessPanel;
    auto* column = card->column();
    column->addWidget(new theme::MascotView(Bubble::Pose::happy, 72, true), 0, Qt::AlignHCenter);
    auto* heading = new kit::TextLabel(l10n::qtr(adventure ? "advHelpTitle" : "endlessHelpTitle"),
                                       kit::roundedStyle(lookSize(24), kit::Weight::heavy));
    heading->setMaxLines(0);
    column->addWidget(heading);
    auto* steps = new QVBoxLayout;
    steps->setSpacing(10);
    // Counts from 1 because the number is both the badge's digit and the key's ending; raising a
    // step count needs a text for each new number.
    for (int i = 1; i <= EndlessHelpCard::steps(adventure); ++i)
        steps->addLayout(step(adventure ? "advHelp" : "endlessHelp", i));
    column->addLayout(steps);
    // gotIt is moved into the button here and must not be used afterwards.
    auto* done = card->button(l10n::qtr("gotIt"), true, std::move(gotIt));
    done->setObjectName(QStringLiteral("gotIt"));
    column->addWidget(done);
    return card;
}

} // namespace blocks
