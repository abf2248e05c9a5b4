// The centre of the game screen's top bar: the level's title on a blue pill
// and under it the hard badge and the chapter name (or today's date for a
// daily puzzle).
#pragma once

#include "ui/kit/face_cache.h"

#include <QWidget>

namespace puzzle {

class TitleBlock : public QWidget {
    Q_OBJECT

  public:
    explicit TitleBlock(QWidget* parent = nullptr);

    void setContent(const QString& title, bool hard, const QString& subtitle);
    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int faceRenders() const { return m_face.renders(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void paintBlock(QPainter& painter) const;
    qreal pillHeight() const;
    qreal subtitleHeight(qreal width) const;
    // Everything the block shows: a screen built again over the same level lays down the face drawn before.
    QString sharedKey() const;

    QString m_title;
    bool m_hard = false;
    QString m_subtitle;
    kit::FaceCache m_face;
};

} // namespace puzzle
