#pragma once

#include <QCursor>
#include <QHash>

// The program's own cursors, kept under numbers so that every control asking for a number
// shows the same cursor. Registering a number again replaces its cursor. The table is the one
// in the running TApplication's context; without a TApplication nothing is kept.
class TCursorTable {
public:
    // The pointing hand of the link labels.
    static constexpr int Hand = 5;

    static void registerCursor(int number, const QCursor& cursor);
    static bool contains(int number);
    // The registered cursor, or the arrow when the number is free.
    static QCursor cursor(int number);

    // The monochrome 32 x 32 hand, index finger up, hot spot at the fingertip.
    static QCursor loadHand();

private:
    static TCursorTable* running();

    QHash<int, QCursor> m_cursors;
};
