// The speech bubble under the board: the session's own message, a booster's
// instruction, the bot's state or the level's tutorial tip — or nothing, and
// then it takes no room. A tip carries a close mark.
#pragma once

#include <QWidget>

namespace kit {
class TextLabel;
}

namespace puzzle {

class PlainButton;

class StatusBanner : public QWidget {
    Q_OBJECT

public:
    explicit StatusBanner(QWidget* parent = nullptr);

    // An empty text hides the bubble. `tipLayout` keeps room for the close mark.
    void setContent(const QString& text, bool tipLayout, bool closable);
    QString text() const;
    PlainButton* closeButton() const { return m_close; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void closeClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    kit::TextLabel* m_label;
    PlainButton* m_close;
    bool m_tipLayout = false;
};

}  // namespace puzzle
