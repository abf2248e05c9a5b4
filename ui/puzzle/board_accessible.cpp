// The board's accessible container and its door and block elements.
#include "ui/puzzle/board_accessible.h"

#include "session/localization.h"
#include "ui/puzzle/board_view.h"
#include "ui/puzzle/fixture_painter.h"

#include <QPointer>
#include <QWindow>

namespace puzzle {
namespace {

// Door keys stay below this; a block's key is this plus its index.
constexpr int DOOR_KEYS = 1 << 16;

QString blockLabel(const BlockDef& def)
{
    return FixturePainter::colorName(def.color) + QLatin1Char(' ') + l10n::qtr("blockLabel") +
           QLatin1Char(' ') + QString::number(def.cells.size());
}

// One door or block: no object of its own, it reads the board each time it is asked.
class BoardElement : public QAccessibleInterface {
  public:
    BoardElement(BoardView* board, int key) : m_board(board), m_key(key) {}

    bool isValid() const override { return m_board && m_board->session() && onBoard(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_board ? m_board->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_board.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !isValid() || !m_board->isVisible();
        return s;
    }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        const Level& level = m_board->session()->level();
        if (m_key < DOOR_KEYS)
            return FixturePainter::doorLabel(level.gates[std::size_t(m_key)]);
        return blockLabel(level.blocks[std::size_t(m_key - DOOR_KEYS)]);
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRectF local =
            m_key < DOOR_KEYS ? m_board->doorRect(m_key) : m_board->blockRect(m_key - DOOR_KEYS);
        return QRect(m_board->mapToGlobal(local.topLeft().toPoint()), local.size().toSize());
    }

  private:
    bool onBoard() const { return m_key < DOOR_KEYS || m_board->blockOnBoard(m_key - DOOR_KEYS); }

    QPointer<BoardView> m_board;
    int m_key;
};

QAccessibleInterface* boardFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("puzzle::BoardView") && object && object->isWidgetType())
        return new BoardAccessible(static_cast<BoardView*>(object));
    return nullptr;
}

} // namespace

BoardAccessible::BoardAccessible(BoardView* board) : QAccessibleWidget(board, QAccessible::Pane) {}

BoardAccessible::~BoardAccessible()
{
    for (QAccessible::Id id : std::as_const(m_ids))
        QAccessible::deleteAccessibleInterface(id);
}

void BoardAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(boardFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

BoardView* BoardAccessible::board() const
{
    return static_cast<BoardView*>(widget());
}

QList<int> BoardAccessible::keys() const
{
    QList<int> list;
    const GameSession* session = board()->session();
    if (!session)
        return list;
    const Level& level = session->level();
    for (std::size_t k = 0; k < level.gates.size(); ++k)
        list << int(k);
    for (std::size_t i = 0; i < level.blocks.size(); ++i) {
        if (board()->blockOnBoard(int(i)))
            list << DOOR_KEYS + int(i);
    }
    return list;
}

int BoardAccessible::childCount() const
{
    return int(keys().size());
}

QAccessibleInterface* BoardAccessible::child(int index) const
{
    const QList<int> list = keys();
    if (index < 0 || index >= list.size())
        return nullptr;
    return elementFor(list[index]);
}

QAccessibleInterface* BoardAccessible::elementFor(int key) const
{
    if (const auto found = m_ids.constFind(key); found != m_ids.cend())
        return QAccessible::accessibleInterface(*found);
    QAccessibleInterface* element = new BoardElement(board(), key);
    m_ids.insert(key, QAccessible::registerAccessibleInterface(element));
    return element;
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const QList<int> list = keys();
    for (int i = 0; i < list.size(); ++i) {
        const auto found = m_ids.constFind(list[i]);
        if (found != m_ids.cend() && QAccessible::accessibleInterface(*found) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const
{
    // Blocks lie over the floor and doors sit on the frame: the last hit is the top one.
    const QList<int> list = keys();
    for (auto key = list.crbegin(); key != list.crend(); ++key) {
        QAccessibleInterface* element = elementFor(*key);
        if (element->rect().contains(x, y))
            return element;
    }
    return nullptr;
}

} // namespace puzzle
