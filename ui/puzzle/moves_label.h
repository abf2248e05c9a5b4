// The move count (against the limit when there is one, reddish in the last
// two moves) and under it the level's par and block count.
#pragma once

#include "ui/kit/face_cache.h"

#include <QWidget>
#include <optional>

namespace puzzle {

class MovesLabel : public QWidget {
    Q_OBJECT

  public:
    explicit MovesLabel(QWidget* parent = nullptr);

    void setMoves(long long moves, std::optional<int> limit, long long par, int blocks);
    QString movesText() const { return m_moves; }
    QString parText() const { return m_par; }
    bool warning() const { return m_warning; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString m_moves;
    QString m_par;
    bool m_warning = false;
    kit::FaceCache m_face;
};

} // namespace puzzle
