// The home card that keeps its face.
#include "ui/home/kept_face_button.h"

#include "session/look.h"
#include "ui/kit/text_observed.h"
#include "ui/theme/sizes.h"

#include <QPainter>

#include <QStringList>

namespace home {

QString faceKey(const char* kind, const Sizes& sizes, std::initializer_list<QString> values)
{
    QStringList parts{QString::fromLatin1(kind), QString::number(sizes.zoom), QString::number(sizes.look),
                      QString::number(int(currentLook()))};
    for (const QString& value : values)
        parts << value;
    return parts.join(QChar(0x1f));
}

KeptFaceButton::KeptFaceButton(QSize size, FacePainter paint, QString sharedKey, QWidget* parent)
    : FaceButton(size, std::move(paint), parent), m_shared(std::move(sharedKey))
{
}

// Only a face at rest on the device's pixels is kept: a pressed card (scaled) or one on a moved or scaled
// painter is drawn straight as before, and so is every face while a check of the screen's texts looks on,
// so it sees each text where it stands. A faded card (a locked level) keeps its face drawn faded part by
// part, as it was drawn straight, and lays that down whole.
void KeptFaceButton::paintFace(QPainter& painter, const QRectF& rect)
{
    if (kit::textsObserved() || !kit::FaceCache::fitsPixels(painter)) {
        FaceButton::paintFace(painter, rect);
        return;
    }
    const qreal opacity = painter.opacity();
    painter.save();
    painter.setOpacity(1);
    m_face.paint(
        painter, rect, QString::number(opacity), [&](QPainter& p) { drawFaded(p, rect, opacity); },
        sharedAt(opacity));
    painter.restore();
}

void KeptFaceButton::drawFaceAhead(qreal deviceRatio)
{
    const qreal opacity = faceOpacity();
    const QRectF rect(this->rect());
    if (!m_shared.isEmpty())
        kit::FaceCache::drawShared(deviceRatio, rect, sharedAt(opacity),
                                   [&](QPainter& p) { drawFaded(p, rect, opacity); });
}

void KeptFaceButton::drawFaded(QPainter& painter, const QRectF& rect, qreal opacity)
{
    painter.setOpacity(opacity);
    FaceButton::paintFace(painter, rect);
}

QString KeptFaceButton::sharedAt(qreal opacity) const
{
    return m_shared.isEmpty() ? QString() : m_shared + QChar(0x1f) + QString::number(opacity);
}

} // namespace home
