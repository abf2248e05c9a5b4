// The faces of home's column that lie out of sight, drawn ahead while home rests: a card or a chapter's
// header scrolled into view for the first time draws its glossy body, its texts and its picture in that
// frame, tens of milliseconds on a high-density screen, where laying down a kept picture costs a fraction of
// one. The faces nearest the part in view go first, as a scroll brings them in that order.
#pragma once

#include <QObject>

class QWidget;

namespace home {

class ColumnAhead : public QObject {
    Q_OBJECT
  public:
    explicit ColumnAhead(QObject* parent = nullptr);

    // Lays `column` out `width` wide and draws its kept faces ahead for a screen of `deviceRatio`, a face an
    // event-loop turn, those nearest the part in view (`viewHeight` from `viewTop` down) first. A call again,
    // for the column built anew, starts over.
    void draw(QWidget* column, qreal width, int viewTop, int viewHeight, qreal deviceRatio);
    // Drops the faces not drawn yet: home is leaving, and the frames of the screen sliding over it should
    // not wait on drawings it will never show.
    void stop();
};

// Lays a widget not shown yet out `width` wide, its inner layouts with it, so its parts have the sizes they
// will show at.
void layOut(QWidget& widget, qreal width);

} // namespace home
