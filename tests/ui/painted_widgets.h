// Counts the paint events widgets receive while it stands: those of one window's widgets, or of every
// widget (a card drawn inside a scene stands in a window of its own).
#pragma once

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QWidget>

namespace uitest {

class PaintedWidgets : public QObject {
  public:
    explicit PaintedWidgets(const QWidget* window = nullptr) : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~PaintedWidgets() override { qApp->removeEventFilter(this); }
    QHash<const QWidget*, int> paints;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            (!m_window || static_cast<QWidget*>(watched)->window() == m_window))
            ++paints[static_cast<QWidget*>(watched)];
        return false;
    }

  private:
    const QWidget* m_window;
};

} // namespace uitest
