// The garden widget: the scene fitted into its rectangle, named for assistive technology.
#include "ui/garden/garden_view.h"

#include "engine/garden_growth.h"
#include "session/localization.h"
#include "ui/kit/accessibility.h"
#include "ui/theme/garden_art.h"

#include <QPainter>
#include <cmath>

// Draws the garden for a given number of lit levels into the widget's rectangle. Layouts size it
// through heightForWidth, which divides the width by the aspect, so the aspect must not be zero.
// The accessible name is set once, in the constructor, from the same lit count that each paint
// uses.
GardenView::GardenView(int lit, qreal aspect, QWidget* parent) : QWidget(parent), m_lit(lit), m_aspect(aspect)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    const int stage = gardenGrowth(lit).stage;
    kit::setAccessibleRole(this, QAccessible::Graphic);
    setAccessibleName(l10n::qtr("gardenStage", {stage, garden::STAGES}));
}

int GardenView::heightForWidth(int width) const
{
    return int(std::lround(width / m_aspect));
}

QSize GardenView::sizeHint() const
{
    return QSize(480, heightForWidth(480));
}

void GardenView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    garden::paintFramed(p, QRectF(rect()), m_lit, m_aspect);
}
