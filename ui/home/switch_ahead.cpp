// Drawing the next section's faces ahead.
#include "ui/home/switch_ahead.h"

#include "ui/home/home_blocks_section.h"
#include "ui/home/kept_face_button.h"
#include "ui/home/kept_painted_box.h"
#include "ui/kit/draw_ahead.h"

#include <QLayout>

namespace home {

SwitchAhead::SwitchAhead(QObject* parent) : QObject(parent) {}

SwitchAhead::~SwitchAhead() = default;

void SwitchAhead::draw(const HomeView::Services& services, AppSettings::BlocksMode mode, const Sizes& sizes,
                       qreal width, qreal deviceRatio)
{
    kit::DrawAhead& ahead = kit::DrawAhead::shared();
    ahead.drop(this);
    m_section.reset();
    ahead.add(this, [this, &services, mode, sizes, width, deviceRatio] {
        // Never shown: laid out at the column's width, it gives each card the size it will have there.
        m_section.reset(blocksSection(
            services, mode, sizes, width, [](bool) {}, [](int) {}, nullptr));
        m_section->resize(int(width), m_section->sizeHint().height());
        m_section->layout()->activate();
        drawFaces(deviceRatio);
    });
}

void SwitchAhead::drawFaces(qreal deviceRatio)
{
    kit::DrawAhead& ahead = kit::DrawAhead::shared();
    for (KeptFaceButton* card : m_section->findChildren<KeptFaceButton*>())
        ahead.add(this, [card, deviceRatio] { card->drawFaceAhead(deviceRatio); });
    for (KeptPaintedBox* box : m_section->findChildren<KeptPaintedBox*>())
        ahead.add(this, [box, deviceRatio] { box->drawFaceAhead(deviceRatio); });
    ahead.add(this, [this] { m_section.reset(); });
}

} // namespace home
