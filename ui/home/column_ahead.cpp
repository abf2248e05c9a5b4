// Drawing the column's faces ahead.
#include "ui/home/column_ahead.h"

#include "ui/home/kept_face_button.h"
#include "ui/home/kept_painted_box.h"
#include "ui/kit/draw_ahead.h"

#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <vector>

namespace home {
namespace {

// Gathers the kept cards and boxes of a column, measures how far each lies from the part in view
// and hands their drawing to a shared queue, nearest first. The column is laid out before anything
// is measured, as the distances rest on the positions the layout gives. Jobs are queued under the
// object that adds them, so stopping drops just its own, and a new round begins by doing so.
struct Face {
    int distance; // from the part of the column in view, in the column's pixels
    std::function<void()> draw;
};

int distanceFromView(const QWidget& face, const QWidget& column, int viewTop, int viewHeight)
{
    const int top = face.mapTo(&column, QPoint()).y();
    // A face touching the view scores 0. With the view from 100 to 500, a face at 620 scores 120
    // and a 50 high face at 20 scores 30.
    return std::max({0, viewTop - (top + face.height()), top - (viewTop + viewHeight)});
}

} // namespace

void layOut(QWidget& widget, qreal width)
{
    widget.resize(int(width), widget.sizeHint().height());
    widget.layout()->activate();
    for (QLayout* inner : widget.findChildren<QLayout*>())
        inner->activate();
}

ColumnAhead::ColumnAhead(QObject* parent) : QObject(parent) {}

void ColumnAhead::draw(QWidget* column, qreal width, int viewTop, int viewHeight, qreal deviceRatio)
{
    stop();
    layOut(*column, width);
    std::vector<Face> faces;
    // The column may be rebuilt before a job's turn comes; the guarded pointer is then null and
    // the job does nothing.
    for (KeptFaceButton* card : column->findChildren<KeptFaceButton*>())
        faces.push_back(
            {distanceFromView(*card, *column, viewTop, viewHeight), [card = QPointer(card), deviceRatio] {
                 if (card)
                     card->drawFaceAhead(deviceRatio);
             }});
    for (KeptPaintedBox* box : column->findChildren<KeptPaintedBox*>())
        faces.push_back(
            {distanceFromView(*box, *column, viewTop, viewHeight), [box = QPointer(box), deviceRatio] {
                 if (box)
                     box->drawFaceAhead(deviceRatio);
             }});
    // Stable, so faces at equal distance, such as those in view, keep the order they were gathered
    // in, cards before boxes.
    std::stable_sort(faces.begin(), faces.end(),
                     [](const Face& a, const Face& b) { return a.distance < b.distance; });
    for (Face& face : faces)
        kit::DrawAhead::shared().add(this, std::move(face.draw));
}

void ColumnAhead::stop()
{
    kit::DrawAhead::shared().drop(this);
}

} // namespace home
