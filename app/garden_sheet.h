// The garden sheet the home screen opens from its garden card: the title, a
// close button, the garden picture large and the stage line, over the blurred
// home backdrop. It changes no data.
#pragma once

#include <QWidget>

#include <functional>

class GardenSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int MIN_WIDTH = 520;
    static constexpr int MIN_HEIGHT = 640;

    GardenSheet(int lit, std::function<void()> onClose, QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(MIN_WIDTH + 40, 760); }

  private:
    int m_lit;
};
