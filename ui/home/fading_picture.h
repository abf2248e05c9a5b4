// A still picture laid over part of the home screen at an opacity: the old section as the mode switch
// cross-fades to the new one. It draws its picture at the opacity itself; an opacity effect would render
// it into a picture of its own first, on every frame once that picture is too large for Qt's pixmap cache,
// as the column's picture is on a high-density screen.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace home {

class FadingPicture : public QWidget {
    Q_OBJECT
  public:
    FadingPicture(QPixmap picture, QWidget* parent = nullptr);
    void setOpacity(qreal opacity);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap m_picture;
    qreal m_opacity = 1;
};

} // namespace home
