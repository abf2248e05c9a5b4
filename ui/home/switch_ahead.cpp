// Drawing the next section's faces ahead.
#include "ui/home/switch_ahead.h"

#include "ui/home/column_ahead.h"
#include "ui/home/home_blocks_section.h"
#include "ui/home/kept_face_button.h"
#include "ui/home/kept_painted_box.h"
#include "ui/kit/draw_ahead.h"
#include "ui/theme/candy_button.h"

#include <QImage>
#include <QPainter>

namespace home {

SwitchAhead::SwitchAhead(QObject* parent) : QObject(parent) {}

SwitchAhead::~SwitchAhead() = default;

void SwitchAhead::draw(const HomeView::Services& services, AppSettings::BlocksMode mode, const Sizes& sizes,
                       qreal width, qreal deviceRatio, std::unique_ptr<QWidget> modeSwitch)
{
    kit::DrawAhead& ahead = kit::DrawAhead::shared();
    ahead.drop(this);
    m_section.reset();
    m_switch = std::move(modeSwitch);
    ahead.add(this, [this, &services, mode, sizes, width, deviceRatio] {
        // Never shown: laid out at the column's width, it gives each card the size it will have there.
        m_section.reset(blocksSection(
            services, mode, sizes, width, [](bool) {}, [](int) {}, nullptr));
        layOut(*m_section, width);
        drawFaces(deviceRatio);
        drawSegments(width, deviceRatio);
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

// A segment keeps its face in the pictures buttons share as it paints: rendered once where nothing shows,
// at the size it will have, it leaves that picture for the switch's first frame.
void SwitchAhead::drawSegments(qreal width, qreal deviceRatio)
{
    if (!m_switch)
        return;
    layOut(*m_switch, width);
    kit::DrawAhead& ahead = kit::DrawAhead::shared();
    for (theme::CandyButton* segment : m_switch->findChildren<theme::CandyButton*>()) {
        ahead.add(this, [segment, deviceRatio] {
            QImage scratch(segment->size() * deviceRatio, QImage::Format_ARGB32_Premultiplied);
            scratch.setDevicePixelRatio(deviceRatio);
            QPainter painter(&scratch);
            segment->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        });
    }
    ahead.add(this, [this] { m_switch.reset(); });
}

} // namespace home
