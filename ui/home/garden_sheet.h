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

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    static constexpr qreal PICTURE_ASPECT = 0.95;
    static constexpr int CONTENT_MAX_WIDTH = 560;
    static constexpr int PADDING = 20;
    static constexpr int SPACING = 14;

    QWidget* m_backdrop = nullptr;
    QWidget* m_titleRow = nullptr;
    QWidget* m_picture = nullptr;
    QWidget* m_stageLine = nullptr;
};
