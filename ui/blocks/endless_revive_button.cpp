// The revive offer's button and note.
#include "ui/blocks/endless_revive_button.h"

#include "session/endless_session.h"
#include "session/localization.h"
#include "ui/blocks/endless_panel.h"
#include "ui/controls/card_button.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/look_size.h"
#include "ui/kit/text_label.h"

#include <QVBoxLayout>

namespace blocks {

// The button is created without a parent; adding it to the column below, whose layout belongs to
// this widget, makes this widget its owner.
EndlessReviveButton::EndlessReviveButton(bool affordable, std::function<void()> revive, QWidget* parent)
    : QWidget(parent),
      m_button(new controls::CardButton(l10n::qtr("reviveBtn", {EndlessSession::REVIVE_PRICE}), true))
{
    m_button->setObjectName(QStringLiteral("revive"));
    // The flag is tested at each press, so a later setAffordable takes effect without
    // reconnecting. An empty callback is skipped, because calling an empty std::function throws.
    connect(m_button, &QAbstractButton::clicked, this, [this, revive = std::move(revive)] {
        if (m_affordable && revive)
            revive();
    });
    auto* label =
        new kit::TextLabel(l10n::qtr("reviveNote"), kit::plainStyle(kit::lookSize(12), kit::Weight::regular,
                                                                    EndlessPanel::noteColor(0.7)));
    label->setMaxLines(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_button);
    column->addWidget(label);
    // Comes last because m_affordable starts false and the button's opacity has not been set yet.
    setAffordable(affordable);
}

// Changes flag and opacity together, so that the look agrees with what a press does.
void EndlessReviveButton::setAffordable(bool affordable)
{
    m_affordable = affordable;
    m_button->setContentOpacity(affordable ? 1.0 : UNAFFORDABLE_OPACITY);
}

bool EndlessReviveButton::affordable() const
{
    return m_affordable;
}

} // namespace blocks
