// Layout of the garden sheet.
#include "app/garden_sheet.h"

#include "app/garden_view.h"
#include "app/home_cards.h"
#include "app/home_style.h"
#include "session/localization.h"
#include "ui/kit/text_label.h"
#include "ui/theme/backdrop.h"
#include "ui/theme/candy_button.h"
#include "ui/theme/palette.h"
#include "ui/theme/pictures.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

GardenSheet::GardenSheet(int lit, std::function<void()> onClose, QWidget* parent) : QWidget(parent), m_lit(lit)
{
    setObjectName(QStringLiteral("gardenSheet"));
    setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
    const Sizes s = Sizes::current();
    auto* backdrop = new theme::ArtBackdrop(this);
    // Without a home picture the backdrop gets no image here, and the blur and dim below are set
    // all the same.
    if (auto picture = theme::backgroundImage(QStringLiteral("home"))) {
        backdrop->setImage(picture);
        backdrop->setPictureShown(true);
    }
    backdrop->setBlur(6);
    backdrop->setDim(0.5);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(this);
    // The width limit and the centring below work together: on a wide sheet the column stays at
    // most 560 wide, in the middle.
    content->setMaximumWidth(560);
    stack->addWidget(backdrop);
    // The layout has to be on the backdrop before content is added, because adding it then makes
    // content a child of the backdrop and so places it above the picture.
    backdrop->setLayout(new QVBoxLayout);
    backdrop->layout()->setContentsMargins(0, 0, 0, 0);
    backdrop->layout()->addWidget(content);
    // The alignment can only be set once content is in the layout, which looks the widget up.
    backdrop->layout()->setAlignment(content, Qt::AlignHCenter);

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    auto* titleRow = new QHBoxLayout;
    auto* title = new kit::TextLabel(l10n::qtr("gardenTitle"),
                                     withShadow(roundedStyle(s.font(26), kit::Weight::heavy), 0.4, 2, 2), content);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The stretch of 1 gives the title all the spare width and so pushes the close button to the
    // right edge.
    titleRow->addWidget(title, 1);
    auto* close = home::roundButton(s, "xmark", l10n::qtr("close"), theme::color::accentPink(), content);
    close->setObjectName(QStringLiteral("gardenClose"));
    // The callback is captured by value, as clicks come long after the constructor has returned.
    // It must hold a function, since calling an empty std::function throws.
    connect(close, &QAbstractButton::clicked, this, [onClose] { onClose(); });
    titleRow->addWidget(close);
    column->addLayout(titleRow);
    // Only this row has a stretch, so the garden picture takes the height the title and stage line
    // leave.
    column->addWidget(new GardenView(lit, 0.95, content), 1);
    const int stage = garden::growthOf(lit).stage;
    auto* stageLine = new kit::TextLabel(l10n::qtr("gardenStage", {stage, garden::STAGES}),
                                         roundedStyle(s.font(17), kit::Weight::heavy, QColor(255, 226, 122)), content);
    stageLine->setObjectName(QStringLiteral("gardenStageLine"));
    column->addWidget(stageLine);
}
