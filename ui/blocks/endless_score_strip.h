// The strip over the board of a classic or daily run: the score in large digits that roll to each new
// value, and beside it the best score and, while a combo runs, the combo on an orange tag. It shows what it
// is given.
#pragma once

#include "ui/kit/face_cache.h"
#include "ui/kit/motion.h"
#include "ui/kit/text.h"
#include "ui/kit/timeline.h"

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <array>

namespace blocks {

class EndlessScoreStrip : public QWidget {
    Q_OBJECT

  public:
    explicit EndlessScoreStrip(QWidget* parent = nullptr);

    // The best shown is max(stored best, score); the combo line shows while combo ≥ 2 and dry ≤ 2.
    void setState(long long score, long long storedBest, long long combo, long long dry);
    long long shownBest() const { return m_best; }
    bool comboShown() const { return m_comboOn; }
    // The score drawn at `now` while the digits roll.
    long long shownScore(double now) const;

    int heightHint() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Where the texts of the moment stand.
    struct Layout {
        QString scoreText, bestText, comboText;
        QSizeF scoreSize, bestSize, comboSize;
        double left = 0, sideLeft = 0, bestTop = 0;
        double presence = 0; // of the combo line
    };
    // A text's size as last measured.
    class Measured {
      public:
        QSizeF size(const QString& text, const kit::TextStyle& style);

      private:
        QString m_text;
        QFont m_font;
        QSizeF m_size;
    };
    Layout layout(double now) const;
    void paintScore(QPainter& painter, const Layout& layout) const;
    void paintSide(QPainter& painter, const Layout& layout) const;

    long long m_score = 0;
    long long m_best = 0;
    long long m_combo = 0;
    bool m_comboOn = false;
    bool m_first = true;
    kit::AnimatedValue m_rolled{0};
    kit::AnimatedValue m_comboPresence{0};
    kit::Timeline m_timeline;
    mutable std::array<Measured, 3> m_measured; // the score, best and combo lines
    kit::FaceCache m_scoreFace;
    kit::FaceCache m_sideFace;
};

} // namespace blocks
