// Layout of the garden sheet.
#include "ui/home/garden_sheet.h"

#include "engine/garden_growth.h"
#include "session/localization.h"
#include "ui/garden/garden_view.h"
#include "ui/home/home_cards.h"
#include "ui/kit/text_label.h"
#include "ui/theme/backdrop.h"
#include "ui/theme/candy_button.h"
#include "ui/theme/palette.h"
#include "ui/theme/pictures.h"
#include "ui/theme/sizes.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

GardenSheet::GardenSheet(int lit, std::function<void()> onClose, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("gardenSheet"));
    setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
    const Sizes s = Sizes::current();
    auto* backdrop = new theme::ArtBackdrop(this);
    backdrop->setImage(theme::backgroundImage(QStringLiteral("home")));
    backdrop->setBlur(6);
    backdrop->setDim(0.5);
    // The backdrop lets the pointer through, and so would everything inside it:
    // the content is its sibling, laid over it, so the close button takes clicks.
    m_backdrop = backdrop;
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(this);
    content->setMaximumWidth(CONTENT_MAX_WIDTH);
    stack->addWidget(content);
    // Centred both ways: the picture keeps its own proportions, so the rows sit
    // 14 apart and the room left over goes around the whole stack.
    stack->setAlignment(content, Qt::AlignCenter);

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(PADDING, PADDING, PADDING, PADDING);
    column->setSpacing(SPACING);
    m_titleRow = new QWidget(content);
    auto* titleRow = new QHBoxLayout(m_titleRow);
    titleRow->setContentsMargins(0, 0, 0, 0);
    auto* title = new kit::TextLabel(l10n::qtr("gardenTitle"),
                                     withShadow(kit::roundedStyle(s.font(26), kit::Weight::heavy), 0.4, 2, 2),
                                     m_titleRow);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleRow->addWidget(title, 1);
    auto* close = home::roundButton(s, "xmark", l10n::qtr("close"), theme::color::accentPink(), m_titleRow);
    close->setObjectName(QStringLiteral("gardenClose"));
    connect(close, &QAbstractButton::clicked, this, [onClose] { onClose(); });
    titleRow->addWidget(close);
    column->addWidget(m_titleRow);
    m_picture = new GardenView(lit, PICTURE_ASPECT, content);
    m_picture->setObjectName(QStringLiteral("gardenPicture"));
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    const int stage = gardenGrowth(lit).stage;
    auto* stageLine =
        new kit::TextLabel(l10n::qtr("gardenStage", {stage, garden::STAGES}),
                           kit::roundedStyle(s.font(17), kit::Weight::heavy, QColor(255, 226, 122)), content);
    stageLine->setObjectName(QStringLiteral("gardenStageLine"));
    // The picture already tells a screen reader the stage; the line under it would say it again.
    stageLine->setAccessibleName(QString());
    column->addWidget(stageLine);
    m_stageLine = stageLine;
}

void GardenSheet::resizeEvent(QResizeEvent* event)
{
    // The largest picture of its own proportions that the rows leave room for.
    const int rows =
        m_titleRow->sizeHint().height() + m_stageLine->sizeHint().height() + 2 * SPACING + 2 * PADDING;
    const int roomW = std::min(width(), CONTENT_MAX_WIDTH) - 2 * PADDING;
    const int roomH = std::max(1, height() - rows);
    const int w = std::max(1, std::min(roomW, int(roomH * PICTURE_ASPECT)));
    m_picture->setFixedSize(w, m_picture->heightForWidth(w));
    m_backdrop->setGeometry(rect());
    m_backdrop->lower();
    QWidget::resizeEvent(event);
}
