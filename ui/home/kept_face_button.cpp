// The home card that keeps its face.
#include "ui/home/kept_face_button.h"

#include "session/look.h"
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

// Only a face at rest on the device's pixels is kept (kit::FaceCache::paintAtRest): a pressed card is drawn
// straight as before. A faded card (a locked level) keeps its face drawn faded.
void KeptFaceButton::paintFace(QPainter& painter, const QRectF& rect)
{
    m_face.paintAtRest(
        painter, rect, [&](QPainter& p) { FaceButton::paintFace(p, rect); }, m_shared);
}

void KeptFaceButton::drawFaceAhead(qreal deviceRatio)
{
    const QRectF rect(this->rect());
    m_face.drawAtRestAhead(
        deviceRatio, faceOpacity(), rect, [&](QPainter& p) { FaceButton::paintFace(p, rect); }, m_shared);
}

} // namespace home
